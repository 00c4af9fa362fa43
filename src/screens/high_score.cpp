/*
 * Keeps one mission's high score table in the shared HighScores, reads and writes it as a fixed
 * record file named by the mission number, and runs the screen where a new score's name is typed.
 * OpenHighScore loads two pictures, reads the file and ranks EvaluationPoints; a ranking score
 * shifts the lower rows down and opens typing on its row, whose edit buffer holds the typed
 * characters followed by a caret. OnHighScoreChar edits that buffer, and Enter ends it through
 * CloseHighScore, which writes the typed name into the row, saves the file and moves on to the
 * next campaign mission or the end picture. DrawHighScore redraws the whole table every frame, the
 * typed row in red.
 */
#include "screens/high_score.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_mode.h"
#include "core/main_window.h"
#include "core/mission_state.h"
#include "gfx/blitters.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/mission_start.h"
#include "platform/data_folders.h"
#include "platform/files.h"
#include "platform/text.h"
#include "screens/end_picture.h"
#include "screens/screen_blits.h"
#include "screens/screen_picture.h"

namespace kv {

// The one table that reading, ranking, typing, drawing and writing all share.
HighScoreTable HighScores;

namespace {

constexpr std::uint32_t kModeHighScore = 17;
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kCaret = '_';

// Back to the type's defaults: every name, point value and the entry state are dropped.
void ClearTable() {
    HighScores = HighScoreTable{};
}

// The new row's typing starts with the caret alone.
void StartEntry(std::uint8_t row) {
    HighScores.entryRow = row;
    HighScores.edit.fill(0);
    HighScores.edit[0] = kCaret;
    HighScores.caret = 0;
}

// The length stops at the first zero or at the buffer's end, so a full name without an end mark
// still gives a bounded view.
std::string_view NameOf(const std::array<char, kHighScoreNameBytes>& name) {
    return {name.data(), strnlen(name.data(), name.size())};
}

// Measured in the large font that DrawHighScore writes with, so the width limit matches what is
// shown.
int TextWidth(std::string_view text) {
    TextContext measure;
    measure.selectFont(FontLarge);
    return measure.textExtent(text).cx;
}

}  // namespace

// Mission 3 gives "data\high3.dat"; callers pass it through ReadBackPath or WritePath.
std::string HighScorePath(int mission) {
    return "data\\high" + std::to_string(mission) + ".dat";
}

// The table is cleared first, so a wrong version returns false with every row empty.
bool ReadHighScoreBytes(std::span<const std::uint8_t> file) {
    ClearTable();
    ByteReader in(file);
    const HighScoreFile f = ReadRecord<HighScoreFile>(in);
    // A version word of 100 means the file holds at least those two bytes.
    if (f.version != kHighScoreVersion) return false;
    // A short file holds the rows that lie whole in it; the others stay empty.
    const std::size_t held = std::min<std::size_t>(
        (file.size() - sizeof f.version) / kHighScoreRowBytes, kHighScoreRows);
    // A file of the version word, three whole rows and a few stray bytes gives held = 3.
    for (std::size_t i = 0; i < held; ++i) {
        HighScores.names[i] = f.rows[i].name;
        // The buffer stays as the file held it, but a name always ends within it.
        if (NameOf(f.rows[i].name).size() == kHighScoreNameBytes)
            HighScores.names[i][kHighScoreNameMax] = '\0';
        HighScores.points[i] = f.rows[i].points;
    }
    return true;
}

// Every row is written, empty ones included, in the same HighScoreFile record that
// ReadHighScoreBytes reads, points as 16 bits.
std::vector<std::uint8_t> HighScoreBytes() {
    HighScoreFile f;
    for (std::size_t i = 0; i < kHighScoreRows; ++i) {
        f.rows[i].name = HighScores.names[i];
        f.rows[i].points = static_cast<std::uint16_t>(HighScores.points[i]);
    }
    ByteWriter out;
    WriteRecord(out, f);
    return out.take();
}

// Returns the row the score took, or kNoEntryRow when it does not rank.
std::uint8_t EnterHighScore(std::int32_t points) {
    // The table holds what the file can; comparing the kept value keeps an equal old row above.
    const std::int32_t kept = std::clamp<std::int32_t>(points, 0, kHighScoreMaxPoints);
    auto& rows = HighScores.points;
    // A score equal to the last row does not enter.
    if (kept <= rows[kHighScoreRows - 1]) return kNoEntryRow;
    // The row rises while the one above holds strictly less: with rows 50, 40, 40, 30, 20 and 40
    // kept, r goes from 4 to 3 and stops under the old 40s.
    int r = kHighScoreRows - 1;
    while (r > 0 && rows[static_cast<std::size_t>(r - 1)] < kept) --r;
    // Each row from the bottom up takes the one above it; the old last row falls out.
    for (int i = kHighScoreRows - 1; i > r; --i) {
        HighScores.names[static_cast<std::size_t>(i)] =
            HighScores.names[static_cast<std::size_t>(i - 1)];
        rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i - 1)];
    }
    // The name stays empty until WriteHighScoreFile copies the typed text into it.
    HighScores.names[static_cast<std::size_t>(r)].fill(0);
    rows[static_cast<std::size_t>(r)] = kept;
    StartEntry(static_cast<std::uint8_t>(r));
    return static_cast<std::uint8_t>(r);
}

// The caret counts the typed characters, so the view takes them and the caret mark: caret 2 gives
// "AB_".
std::string_view HighScoreEditText() {
    return {HighScores.edit.data(), static_cast<std::size_t>(HighScores.caret) + 1};
}

void ResetHighScore() {
    FreeScreenPicture();
    FreeScreenBoxPicture();
    ClearTable();
}

// A missing file leaves an empty table and returns false.
bool ReadHighScoreFile() {
    const auto bytes = ReadFileBytes(ReadBackPath(HighScorePath(MissionNummer)));
    if (!bytes) {
        ClearTable();
        return false;
    }
    return ReadHighScoreBytes(*bytes);
}

bool WriteHighScoreFile() {
    // Only the typed characters, not the caret mark, and at most kHighScoreNameMax of them.
    if (HighScores.entryRow < kHighScoreRows) {
        auto& name = HighScores.names[HighScores.entryRow];
        name.fill(0);
        std::memcpy(name.data(), HighScores.edit.data(),
                    std::min<std::size_t>(HighScores.caret, kHighScoreNameMax));
    }
    // Typing ends before the redraw, so the last picture shows the saved name in black.
    HighScores.entryRow = kNoEntryRow;
    DrawHighScore();
    const std::string path = WritePath(HighScorePath(MissionNummer));
    // A failed write is only reported; the caller goes on either way.
    if (WriteFileAtomic(path, HighScoreBytes())) return true;
    std::fprintf(stderr, "kestrivon: the high scores could not be written to %s\n", path.c_str());
    return false;
}

// If either picture fails to load, the mode stays unchanged and no score is entered.
void OpenHighScore() {
    ResetHighScore();
    if (!LoadScreenPicture(ScreenBoxPicture, kHighBackPath, "file not found: HIGHBACK")) return;
    if (!LoadScreenPicture(ScreenPicture, kHighAniPath, "file not found: HIGHANI")) return;
    ReadHighScoreFile();
    EnterHighScore(EvaluationPoints);
    // The click that left the evaluation must not also leave this screen.
    PumpMessages();
    GameMode = kModeHighScore;
}

void DrawHighScore() {
    if (!BeginFrame()) return;
    CopyWorkBuffer();
    DrawScreenFrame(ScreenPicture, 0, kHighAniX, kHighAniY, true);
    DrawScreenFrame(ScreenBoxPicture, 0, kHighBackX, kHighBackY, true);
    // The pictures go in while the frame is locked; the text is written afterwards through a
    // device context on the back surface.
    UnlockFrame();
    {
        DisplayDC dc(SurfaceId::Back);
        if (dc) {
            dc->setBkMode(TRANSPARENT);
            dc->selectFont(FontLarge);
            dc->setTextAlign(TA_LEFT | TA_TOP);
            for (int i = 0; i < kHighScoreRows; ++i) {
                const auto row = static_cast<std::size_t>(i);
                const bool typed = HighScores.entryRow == i;
                const int y = kHighScoreFirstRowY + kHighScoreRowStep * i;
                dc->setTextColor(typed ? Rgb(255, 0, 0) : Rgb(0, 0, 0));
                dc->textOut(kHighScoreNameX, y,
                            typed ? HighScoreEditText() : NameOf(HighScores.names[row]));
                char number[16];
                // Two columns keep the ranks aligned: " 1." and "10.".
                std::snprintf(number, sizeof number, "%2d.", i + 1);
                dc->textOut(kHighScoreNumberX, y, number);
                dc->textOut(kHighScorePointsX, y, std::to_string(HighScores.points[row]));
            }
        }
    }
    FlipFrame();
}

void RunHighScoreFrame() {
    DrawHighScore();
}

void OnHighScoreLButtonDown() {
    // While a name is typed, only Enter leaves.
    if (HighScores.entryRow == kNoEntryRow) CloseHighScore();
}

// While no row is typed, any character leaves the screen.
void OnHighScoreChar(std::uint32_t code) {
    if (HighScores.entryRow == kNoEntryRow) {
        CloseHighScore();
        return;
    }
    const auto ch = static_cast<char>(code);
    auto& caret = HighScores.caret;
    auto& edit = HighScores.edit;
    if (ch == kBackspace) {
        // Nothing typed, nothing to delete.
        if (caret == 0) return;
        --caret;
        // The caret mark steps back over the last character: "AB_" with caret 2 becomes "A_" with
        // caret 1.
        edit[caret] = kCaret;
        edit[caret + 1u] = '\0';
        return;
    }
    if (ch == kEnter) {
        CloseHighScore();
        return;
    }
    // Both the character count and the drawn width, measured with the caret, must have room before
    // a character is added.
    if (caret >= kHighScoreNameMax || TextWidth(HighScoreEditText()) >= kHighScoreNameWidth) return;
    edit[caret] = ch;
    ++caret;
    edit[caret] = kCaret;
    edit[caret + 1u] = '\0';
}

void CloseHighScore() {
    // The file is written only while a name is being typed, so leaving an unranked score saves
    // nothing.
    if (HighScores.entryRow != kNoEntryRow) WriteHighScoreFile();
    ResetHighScore();
    ShutdownMission(0);
    // The next campaign position; past the last one the end picture is shown instead of a mission.
    ++CampaignPosition;
    if (CampaignPosition >= kCampaignLength) {
        ShowEndPicture();
        return;
    }
    StartMission(kNewMission);
}

}  // namespace kv
