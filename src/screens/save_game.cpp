/*
 * Writes and reads the twelve save slots and drives a load. A save is built in memory from the
 * running mission's sections, given a trailer (marker, length, CRC-32) and written atomically. A
 * load runs in order: ReadSaveHeader checks the whole file, keeps the running game as an in-memory
 * save file and puts the header's mission and part into the globals; LoadSavedGame then shuts the
 * mission down and starts the rebuilt one, and ReadSaveGame stages the file against that mission
 * and applies it. A refusal there sets g_loadRefused, which LoadSavedGame reads after StartMission
 * to rebuild the kept game from its file through g_keptFile.
 */
#include "screens/save_game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_hooks.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "core/refused_file.h"
#include "gfx/frame_buffer.h"
#include "gfx/palette.h"
#include "gfx/primitives.h"
#include "mission/campaign_tables.h"
#include "mission/mission_start.h"
#include "mission/screen_calls.h"
#include "persons/personen.h"
#include "platform/crc32.h"
#include "platform/data_folders.h"
#include "platform/files.h"
#include "screens/basis.h"
#include "screens/basis_screen.h"
#include "screens/heli_basis.h"
#include "screens/karte.h"
#include "screens/lflug_basis.h"
#include "screens/mission_end.h"
#include "screens/options.h"
#include "screens/save_screens.h"
#include "screens/save_sections.h"
#include "screens/schiff_basis.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeuge.h"

namespace kv {

// 255 means no slot is chosen; WriteSaveGame puts it back to 255 before writing, so each choice is
// used once.
std::uint8_t SaveChosenSlot = 255;
std::array<char, kSaveNameBytes> SaveEditName{};
SaveSlotInfo LastSaveSlotInfo;
std::string LastSaveRefusal;

namespace {

constexpr char kCaret = '_';
// How long the message line shows the load-failed text.
constexpr std::uint16_t kLoadFailedFrames = 100;

// Game mode values ReopenKeptScreen switches on; kModeLoad means the load began on the load
// screen, so the kept returnMode names the screen under it.
constexpr std::uint32_t kModeMission = 2;
constexpr std::uint32_t kModeMissionFailed = 4;
constexpr std::uint32_t kModeLoad = 7;
constexpr std::uint32_t kModeKarte = 10;
constexpr std::uint32_t kModeLflugBasis = 13;
constexpr std::uint32_t kModeHeliBasis = 14;
constexpr std::uint32_t kModeSchiffBasis = 15;

// The game that ran when a load began, written by the save writer, and what of it the file
// does not hold: a load refused after the rebuild puts it back.
struct KeptGame {
    // Set only when a mission ran at KeepRunningGame; without it a refused load restores nothing.
    bool held = false;
    // The running game's full save image, trailer included, so it passes CheckSaveFile like a slot
    // file.
    std::vector<std::uint8_t> file;
    std::uint8_t mission = 0;
    std::uint8_t partTwo = 0;
    std::uint8_t campaignPosition = 0;
    // Put back after the restart, so the restart's own draws from the generator do not move it.
    std::uint32_t seed = 0;
    std::uint32_t gameMode = 0;
    std::uint8_t returnMode = 0;  // under the options, when the load screen was open
    std::int16_t base = 0;
};
// Cleared at each KeepRunningGame and at the end of each LoadSavedGame.
KeptGame g_kept;
// While the kept game is put back, the file read instead of the slot's.
const std::vector<std::uint8_t>* g_keptFile = nullptr;
// Whether the last ReadSaveGame refused its file after the rebuild.
bool g_loadRefused = false;

// A mission runs while its level is built.
bool MissionRuns() {
    // Mission 0 or one above kMissionCount, or an empty map, counts as no mission: the menu before
    // any mission is built.
    return MissionNummer >= 1 && MissionNummer <= kMissionCount && !MapCells.empty();
}

void KeepRunningGame() {
    g_kept = {};
    if (!MissionRuns()) return;
    g_kept.held = true;
    // The empty name still gets the name mark, so the kept file carries its traffic path count
    // like any slot file.
    g_kept.file = BuildSaveFile("");
    g_kept.mission = MissionNummer;
    g_kept.partTwo = PartTwo;
    g_kept.campaignPosition = CampaignPosition;
    g_kept.seed = RandomSeed();
    g_kept.gameMode = GameMode;
    g_kept.returnMode = ReturnGameMode;
    g_kept.base = BasisScreen.base;
}

// The screen the kept game was in: the mission view, its failed screen, the campaign map or a
// base; the load screen over the options over it, when the load began there.
void ReopenKeptScreen() {
    const bool fromLoadScreen = g_kept.gameMode == kModeLoad;
    const std::uint32_t screen = fromLoadScreen ? g_kept.returnMode : g_kept.gameMode;
    switch (screen) {
        case kModeMissionFailed:
            GameMode = kModeMissionFailed;
            BuildMissionFailedPicture();
            break;
        case kModeKarte:
            OpenKarte();
            break;
        case kGameModeBasis:
            OpenBasis(g_kept.base);
            break;
        case kModeLflugBasis:
            OpenLflugBasis(g_kept.base);
            break;
        case kModeHeliBasis:
            OpenHeliBasis(g_kept.base);
            break;
        case kModeSchiffBasis:
            OpenSchiffBasis(g_kept.base);
            break;
        default:
            GameMode = kModeMission;
            break;
    }
    // Options and load screen go back on top only when the load began there and reopening raised
    // no fatal error.
    if (!fromLoadScreen || FatalErrorRaised()) return;
    OpenOptionsScreen();
    OpenLoadGame();
}

// The rebuilt mission goes and the kept game comes back, to the checksum.
void RestoreKeptGame() {
    // Copied because the restart reads the kept file through ReadCheckedSlot, which clears
    // LastSaveRefusal; the first refusal's reason is what stays.
    const std::string refusal = LastSaveRefusal;
    ShutdownMission(1);
    MissionNummer = g_kept.mission;
    PartTwo = g_kept.partTwo;
    // While set, ReadCheckedSlot reads this image, so slot 0's path passed below never reaches the
    // disk.
    g_keptFile = &g_kept.file;
    StartMission(0);
    g_keptFile = nullptr;
    CampaignPosition = g_kept.campaignPosition;
    SeedRandom(g_kept.seed);
    if (!FatalErrorRaised()) ReopenKeptScreen();
    LastSaveRefusal = refusal;
    SetMessageLine("Spielstand konnte nicht geladen werden!", kLoadFailedFrames);
}

// Little-endian: bytes 0x10 0x00 0x00 0x00 give 16. The caller keeps at + 4 within the span.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The slot's header and sections, checked on their own and the trailer taken off; the header
// read.
std::optional<std::vector<std::uint8_t>> ReadCheckedSlot(int slot, SaveHeader& header) {
    // Cleared first so a missing file leaves it empty; ReadSaveGame tells a missing file from a
    // refused one by that.
    LastSaveRefusal.clear();
    const std::string path = ReadBackPath(SaveSlotPath(slot));
    auto bytes = g_keptFile != nullptr ? std::optional(*g_keptFile) : ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    ReadFault why;
    const auto sections = CheckSaveFile(*bytes, why);
    if (!sections) {
        ReportRefusedFile(path, why);
        LastSaveRefusal = why.what;
        return std::nullopt;
    }
    // The sections are the file's start.
    bytes->resize(sections->size());
    ByteReader in(*bytes);
    ReadRecord(in, header);
    return bytes;
}

void KeepSlotInfo(const SaveHeader& header) {
    std::memcpy(LastSaveSlotInfo.name.data(), header.name.data(), kSaveNameBytes);
    // Zeroed so the name ends even when all 50 bytes hold characters.
    LastSaveSlotInfo.name.back() = 0;
    LastSaveSlotInfo.preview = header.preview;
}

}  // namespace

std::string SaveSlotPath(int slot) {
    // Slot 0 gives "1.sav", slot 11 "12.sav".
    return std::to_string(slot + 1) + ".sav";
}

std::optional<std::span<const std::uint8_t>> CheckSaveFile(std::span<const std::uint8_t> file,
                                                           ReadFault& why) {
    const auto refuse = [&why](std::size_t at, std::string what) {
        why = ReadFault{at, std::move(what)};
        return std::nullopt;
    };
    if (file.size() < kSaveHeaderBytes) return refuse(file.size(), "the header is cut short");
    std::span<const std::uint8_t> sections = file;
    // For a 5000-byte file the trailer starts at 4988: marker 4988..4991, length at 4992, CRC at
    // 4996. The header check above keeps this from wrapping.
    const std::size_t trailerAt = file.size() - kSaveTrailerBytes;
    const bool marked = file.size() >= kSaveHeaderBytes + kSaveTrailerBytes &&
                        std::equal(kSaveTrailerMarker.begin(), kSaveTrailerMarker.end(),
                                   file.begin() + static_cast<std::ptrdiff_t>(trailerAt));
    if (marked) {
        // The length field must equal the trailer's own offset, the byte count of everything
        // before it.
        if (ReadU32(file, trailerAt + 4) != trailerAt)
            return refuse(trailerAt + 4, "the trailer's length is not the file's");
        sections = file.first(trailerAt);
        if (ReadU32(file, trailerAt + 8) != Crc32(sections))
            return refuse(trailerAt + 8, "the trailer's check does not match");
    } else if (HasNameMark(file.data() + FieldOffset<SaveHeader>("name"))) {
        return refuse(file.size(), "the trailer is missing: the file is cut short");
    }
    ByteReader in(sections);
    const SaveHeader header = ReadRecord<SaveHeader>(in);
    if (header.version != kSaveVersion)
        return refuse(0, "version " + std::to_string(header.version) + ", not 190");
    if (header.mission < 1 || header.mission > kMissionCount)
        return refuse(FieldOffset<SaveHeader>("mission"),
                      "mission " + std::to_string(header.mission));
    if (header.partTwo > 1)
        return refuse(FieldOffset<SaveHeader>("partTwo"),
                      "part two flag " + std::to_string(header.partTwo));
    // A second part's level exists only for the missions that have one.
    if (const MissionHooks* row = MissionHookRow(header.mission);
        header.partTwo == 1 && row != nullptr && row->InitLevel != nullptr &&
        row->StartPhase2 == nullptr)
        return refuse(FieldOffset<SaveHeader>("partTwo"),
                      "mission " + std::to_string(header.mission) + " has no second part");
    // The header's part decides which level is rebuilt; the globals' part is the one played.
    const std::size_t partTwoAt = kSaveHeaderBytes + FieldOffset<SaveGlobals>("partTwo");
    // Checked only when the sections reach that byte; a shorter file is left to the staging to
    // refuse.
    if (sections.size() > partTwoAt && sections[partTwoAt] != header.partTwo)
        return refuse(partTwoAt, "the part two flag is not the header's");
    return sections;
}

std::vector<std::uint8_t> BuildSaveFile(std::string_view name) {
    SaveHeader header;
    // At most kNameMarkAt - 1 = 45 bytes, so byte 45 stays zero and HasNameMark finds the name's
    // end before the mark.
    const std::size_t length = std::min(name.size(), kNameMarkAt - 1);
    std::memcpy(header.name.data(), name.data(), length);
    std::copy(kSaveNameMarkPathCount.begin(), kSaveNameMarkPathCount.end(),
              header.name.begin() + kNameMarkAt);
    header.preview = SavePreview;
    header.mission = MissionNummer;
    header.partTwo = PartTwo;
    std::vector<std::uint8_t> file = BuildSaveSections(header);
    // The length and CRC cover only the sections, matching CheckSaveFile's trailerAt test.
    const auto length32 = static_cast<std::uint32_t>(file.size());
    const std::uint32_t crc = Crc32(file);
    ByteWriter trailer;
    trailer.bytes(kSaveTrailerMarker);
    trailer.u32(length32);
    trailer.u32(crc);
    file.insert(file.end(), trailer.data().begin(), trailer.data().end());
    return file;
}

bool WriteSaveSlot(int slot, std::string_view name) {
    if (slot < 0 || slot >= kSaveSlotCount) return false;
    const std::vector<std::uint8_t> file = BuildSaveFile(name);
    const std::string path = WritePath(SaveSlotPath(slot));
    RemoveStaleTemporaries(path);
    return WriteFileAtomic(path, file);
}

bool WriteSaveGame() {
    const int slot = SaveChosenSlot;
    SaveChosenSlot = 255;
    std::string name(SaveEditName.data(), strnlen(SaveEditName.data(), kSaveNameBytes));
    // Only a caret in the last place is the editor's cursor; one inside the name is kept.
    if (const auto caret = name.rfind(kCaret);
        caret != std::string::npos && caret + 1 == name.size())
        name.pop_back();
    // The screen shows the slot under its new name while the file is written.
    NameSaveSlot(slot, name);
    DrawSaveGame();
    ShowStatusText("Daten werden gesichert...", nullptr);
    const bool written = WriteSaveSlot(slot, name);
    // The status text's screen is cleared and the game palette set again, whether or not the write
    // succeeded.
    BlankScreen();
    SetPalette(Palette);
    return written;
}

bool ReadSaveSlotInfo(int slot) {
    SaveHeader header;
    if (!ReadCheckedSlot(slot, header)) return false;
    KeepSlotInfo(header);
    return true;
}

bool ReadSaveHeader(int slot) {
    SaveHeader header;
    if (!ReadCheckedSlot(slot, header)) return false;
    // Kept only after the file passed its checks, so a refused header leaves the running game
    // untouched.
    KeepRunningGame();
    ShowStatusText("Spielstand wird geladen...", nullptr);
    KeepSlotInfo(header);
    SavePreview = header.preview;
    MissionNummer = header.mission;
    PartTwo = header.partTwo;
    return true;
}

bool ReadSaveGame(int slot) {
    g_loadRefused = false;
    SaveHeader header;
    const auto sections = ReadCheckedSlot(slot, header);
    if (!sections) {
        // A missing file has no reason, so it sets no refusal and LoadSavedGame restores nothing.
        g_loadRefused = !LastSaveRefusal.empty();
        return false;
    }
    ByteReader in(*sections);
    StagedSave save;
    bool staged = StageSaveFile(in, CurrentSaveShape(), save);
    // The rebuilt level came from the header's mission and part; a staged file naming another
    // would not fit it.
    if (staged && (save.header.mission != MissionNummer || save.header.partTwo != PartTwo))
        staged = in.refuseAt(FieldOffset<SaveHeader>("mission"), "not the mission started");
    if (!staged) {
        ReportRefusedFile(ReadBackPath(SaveSlotPath(slot)), in.fault());
        LastSaveRefusal = in.fault().what;
        SetMessageLine("Spielstand konnte nicht geladen werden!", kLoadFailedFrames);
        g_loadRefused = true;
        return false;
    }
    ApplySaveGame(save);
    return true;
}

bool LoadSavedGame(int slot) {
    ShutdownMission(1);
    StartMission(slot);
    // Read and cleared at once so a later load starts without it.
    const bool refused = g_loadRefused;
    g_loadRefused = false;
    // A fatal error in the failed start skips the restore, since another rebuild would run on top
    // of it.
    if (refused && g_kept.held && !FatalErrorRaised()) RestoreKeptGame();
    g_kept = {};
    return !refused;
}

void MakeSavePreview() {
    if (WorkBuffer == nullptr) return;
    constexpr int kViewLeft = 10;
    constexpr int kViewTop = 10;
    // 78 × 8 = 624 columns and 58 × 8 = 464 rows, from 10 pixels in and down in the work buffer.
    ShrinkBy8(WorkBuffer + kViewTop * kScreenWidth + kViewLeft, kScreenWidth, kSavePreviewWidth * 8,
              kSavePreviewHeight * 8, SavePreview.data());
}

// The running mission's sizes and vehicle types a staged file is checked against; a file written
// for another level fails there.
SaveShape CurrentSaveShape() {
    SaveShape s;
    s.pontonPunkte = PontonPunkte.size();
    s.zfWege = ZFWege.size();
    for (const House& h : Houses) s.houseFloors.push_back(h.floors.size());
    s.cells = MapCells.size();
    s.mapWidth = MapWidth;
    s.mapHeight = MapHeight;
    s.roadNodes = RoadNodes.size();
    s.personen = Personen.size();
    s.fahrzeuge = Fahrzeuge.size();
    s.sonderObjs = SonderObjs.size();
    s.sonderObjTypen = SonderObjTypen.size();
    s.houseObjs = HouseObjs.size();
    for (std::size_t t = 0; t < kFahrzeugTypCount; ++t) {
        const auto type = static_cast<std::int16_t>(t);
        // The seat byte is read as signed, so 200 becomes -56 and is clamped to 0; a type not
        // loaded gets kUnknownSeats instead.
        const int seats = static_cast<std::int8_t>(FahrzeugTypen[t].seats);
        s.seats[t] = !FahrzeugTypLoaded(type) ? kUnknownSeats
                                              : static_cast<std::uint8_t>(std::max(seats, 0));
        s.cannon[t] = FahrzeugTypHasKanone(type);
    }
    return s;
}

}  // namespace kv
