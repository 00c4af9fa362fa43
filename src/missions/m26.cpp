// Mission 26: an earthquake is announced for the prison quarter. The player leads the residents
// out and shuts the gas off at the two gas houses; past tick 12000 the quake strikes, its video
// plays, and the second part starts on the damaged quarter: fallen houses, fires (more where the
// gas still flows), the injured, and three shaken persons roaming the streets.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "core/view.h"
#include "media/sound_slots.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/input/selected_unit.h"
#include "mission/mission_start.h"
#include "missions/chain_walk.h"
#include "missions/gas_valve.h"
#include "missions/mission_checks.h"
#include "missions/mission_houses.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/mission_traffic.h"
#include "missions/mission_vehicles.h"
#include "missions/part_two.h"
#include "missions/quake_tables.h"
#include "missions/quarter_tables.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/person_evade.h"
#include "persons/person_houses.h"
#include "persons/person_injury.h"
#include "persons/person_lead.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand.h"
#include "world/brand_cells.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

constexpr int kMission = 26;
constexpr std::uint16_t kNoIndex = 65535;

// The mission's words: which gas houses are shut off (bit 0 and bit 1), and the first of the
// three shaken persons of the second part.
std::uint16_t& GasOffMask() {
    return MissionScratch.S0;
}
std::int16_t& FirstShaken() {
    return SignedWord(MissionScratch.S1);
}

bool InPartTwo() {
    return PartTwo != 0;
}

constexpr std::int16_t kGasOffTyp = 19;
constexpr std::int16_t kGasHouses = quake::kGasHouses;  // slots 0 and 1
constexpr std::int8_t kShakenTyp = 32;
constexpr int kShakenCount = 3;

void InitLevelM26() {
    quarter::SetUpView();
    ViewOrigin = {1125, 850};
    Money += 30000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 160;
    BriefingBox.y = 100;
    FirstShaken() = -1;
    GasOffMask() = 0;
}

// ---- the quarter before and after ---------------------------------------------------------

void InitHousesM26() {
    if (InPartTwo()) {
        PlaceHouses(quake::kDamagedHouses);
        return;
    }
    PlaceHouses(quarter::kHouses);
}

// The cell of the house standing on map cell (column, row), on the storey; nothing where no
// house stands or it has no such storey.
void IgniteHouseCellM26(int column, int row, int storey) {
    if (!CellInMap(column, row)) return;
    const auto cell = static_cast<std::size_t>(CellIndex(column, row));
    if (cell >= MapCells.size()) return;
    const HouseLinkTarget t = DecodeHouseLink(MapCells[cell].tile);
    if (t.house < 0) return;
    const brand::HouseCellRef c = brand::FindHouseCell(t.house, storey - 1, t.i, t.j);
    if (!c) return;
    c.state().burning = 1;
}

void InitBrandM26() {
    if (!InPartTwo()) return;
    for (const quake::HouseFire& f : quake::kFiresAlways)
        IgniteHouseCellM26(f.column, f.row, f.storey);
    for (std::size_t g = 0; g < quake::kFiresByGas.size(); ++g) {
        if ((GasOffMask() & (1u << g)) != 0) continue;
        for (const quake::HouseFire& f : quake::kFiresByGas[g])
            IgniteHouseCellM26(f.column, f.row, f.storey);
    }
}

constexpr auto kZFTypen0M26 =
    std::to_array<ZFWegTyp>({{27, 100}, {28, 50}, {29, 70}, {30, 20}, {31, 70}, {32, 20}});
constexpr auto kZFTypen1M26 =
    std::to_array<ZFWegTyp>({{27, 70}, {28, 20}, {29, 100}, {30, 50}, {31, 70}, {32, 20}});

// The through road along the top, both ways; the quake closes it.
void InitZFWegeM26() {
    if (InPartTwo()) return;
    ZFWegCount = 2;
    AllocZFWege();
    const auto xr = static_cast<std::int16_t>(32 * MapWidth - 16 * MapHeight + 100);
    SetStreetFromRight(ZFWege[0], xr, 83, 139, 500, kZFTypen0M26);
    SetStreet(ZFWege[1], xr, 139, 83, 400, kZFTypen1M26);
}

void InitPassantenWegeM26() {
    if (InPartTwo()) return;
    quarter::SetUpPassantenWege();
}

void InitPontonPunkteM26() {
    if (!InPartTwo()) return;
    PontonPunktCount = static_cast<std::int16_t>(quake::kPontonPunkte.size());
    AllocPontonPunkte();
    for (const quake::PontonRow& r : quake::kPontonPunkte)
        AddPontonPunkt(r.x, r.y, r.a, r.b, r.mode);
}

// The gas houses and the gate; a second part's objects come from its set-up or its save game.
void InitSonderObjM26() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = static_cast<std::int16_t>(quarter::kFixedObjects.size());
    AllocSonderObj();
    if (!LoadMissionSonderObjTypen(kMission) || InPartTwo()) return;
    quarter::PlaceFixedObjects();
}

constexpr std::array<MissionPassant, 8> kPassantenM26 = {{
    {27, 0, 0},
    {28, 1, 0},
    {27, 2, 0},
    {29, 3, 0},
    {28, 4, 0},
    {30, 5, 0},
    {30, 4, 4},
    {27, 5, 3},
}};
// The residents at home, upstairs.
constexpr std::array<MissionStoreyGaffer, 34> kResidentsM26 = {{
    {27, 1045, 1521, 2, 7},  {28, 1380, 1507, 1, 9}, {29, 2790, 1515, 3, 11},
    {30, 2895, 1790, 1, 1},  {31, 2912, 841, 3, 3},  {27, 2945, 535, 1, 5},
    {28, 1770, 261, 2, 7},   {29, 1280, 525, 3, 9},  {30, 825, 280, 1, 11},
    {31, 355, 1065, 2, 1},   {27, 266, 254, 2, 2},   {28, 544, 262, 3, 7},
    {29, 1463, 251, 1, 10},  {30, 2914, 547, 3, 4},  {31, 2775, 817, 1, 5},
    {27, 2752, 836, 2, 7},   {28, 3003, 800, 1, 8},  {29, 2782, 1065, 1, 6},
    {30, 2661, 1095, 1, 7},  {31, 2682, 1102, 3, 6}, {27, 2271, 1118, 2, 4},
    {28, 2098, 1100, 1, 8},  {29, 2143, 1107, 3, 5}, {30, 2735, 2070, 1, 6},
    {31, 1715, 1803, 3, 11}, {27, 1364, 2090, 2, 2}, {28, 1602, 2091, 1, 0},
    {29, 1516, 1812, 2, 5},  {30, 1699, 1522, 1, 6}, {31, 998, 1914, 1, 7},
    {27, 872, 1248, 3, 8},   {28, 1043, 977, 2, 4},  {29, 1136, 807, 1, 1},
    {30, 190, 1337, 2, 11},
}};

void InitPersonenM26() {
    PersonCount = 100;
    AllocPersonen();
    LoadPersonTyp(kShakenTyp);
    if (InPartTwo()) return;
    PlacePassanten(kPassantenM26);
    PlaceGaffers(kResidentsM26);
}

constexpr std::array<MissionCar, 11> kCarsM26 = {{
    {36, 1569, 997, 3},
    {37, 2066, 1194, 9},
    {38, 1918, 1800, 7},
    {39, 1069, 1617, 9},
    {40, 1505, 430, 3},
    {41, 2989, 244, 1},
    {42, 2718, 1191, 9},
    {43, 2756, 1786, 1},
    {36, 1859, 2074, 1},
    {37, 107, 921, 9},
    {38, 553, 1425, 9},
}};

// A second part's cars come from its save game: the parked ones that survived the quake need
// their types.
void InitFahrzeugeM26() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
    if (InPartTwo()) {
        for (const MissionCar& c : kCarsM26) LoadFahrzeugTyp(c.type);
        return;
    }
    PlaceCars(kCarsM26);
}

void InitGafferZieleM26() {}

// ---- shutting the gas off -----------------------------------------------------------------

// A gas house still on under the mouse, with a fire-fighter (type 0..3) selected; null otherwise.
SonderObj* HoveredGasHouse() {
    if (HoverKind != kHoverSonderObj) return nullptr;
    const int slot = HoverIds[0];
    if (slot < 0 || slot >= kGasHouses || (GasOffMask() & (1u << slot)) != 0) return nullptr;
    const std::int16_t mode = SignedSelectionMode();
    if (mode < PersonSelection(0) || mode > PersonSelection(3)) return nullptr;
    SonderObj* o = SonderObjAt(slot);
    return o != nullptr && o->type != -1 ? o : nullptr;
}

std::uint8_t CursorOnSonderObjM26() {
    if (HoveredGasHouse() == nullptr) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnSonderObjM26() {
    const SonderObj* gas = HoveredGasHouse();
    if (gas == nullptr) return 0;
    const SelectedUnit s = CurrentSelection();
    if (s.person == nullptr) return 0;
    SendToGasValve(*s.person, *gas, kOpShutOffGas, static_cast<std::int16_t>(HoverIds[0]));
    return 1;
}

// Order 217 (x, y, direction, slot): standing exactly there, facing so, the fire-fighter shuts
// the gas house's valve. Its bit is set, not added, so that a second fire-fighter finishing at the
// same house shuts nothing else. The orders end either way, and in any other mission at once.
void ShutOffGas(std::int16_t index) {
    Person* p = UsedPersonAt(index);
    if (p == nullptr || p->orders == nullptr) return;
    const Befehl& order = *p->orders;
    const std::int32_t slot = order.dInt();
    if (MissionNummer == kMission && slot >= 0 && slot < kGasHouses &&
        StandsAtGasValve(*p, order)) {
        GasOffMask() = static_cast<std::uint16_t>(GasOffMask() | (1u << slot));
        if (SonderObj* gas = SonderObjAt(slot); gas != nullptr && gas->type != -1)
            gas->type = kGasOffTyp;
    }
    ClearBefehle(*p);
}

// ---- the tick script ------------------------------------------------------------------------

constexpr std::uint16_t kMessageFrames = 100;
constexpr int kWarningSound = 82;
constexpr std::uint32_t kQuakeAfter = 12000;

struct Warning {
    std::uint32_t tick;
    const char* text;
    bool sound;
};
constexpr std::array<Warning, 3> kWarningsPartOne = {{
    {3600, W("Erdbebenwarnung wird bestätigt!"), false},
    {7200, W("Warnung: Das Erdbeben steht bevor!"), false},
    {9600, W("Warnung: Das Erdbeben steht unmittelbar bevor!"), true},
}};
constexpr std::array<Warning, 7> kWarningsPartTwo = {{
    {24000, W("Achtung: Nachbeben möglich!"), false},
    {30000, W("Achtung: Nachbeben möglich!"), false},
    {36000, W("Achtung: Nachbeben möglich!"), false},
    {42000, W("Warnung: Evakuieren Sie vor dem Nachbeben die Bevölkerung!"), false},
    {45600, W("Warnung: Evakuieren Sie vor dem Nachbeben die Bevölkerung!"), false},
    {49200, W("Warnung: Evakuieren Sie vor dem Nachbeben die Bevölkerung!"), false},
    {51600, W("Warnung: Das Nachbeben steht unmittelbar bevor!"), true},
}};

void Warn(std::span<const Warning> warnings) {
    for (const Warning& w : warnings) {
        if (TickCounter != w.tick) continue;
        SetMessageLine(w.text, kMessageFrames);
        if (w.sound) PlaySoundFx(kWarningSound, kOwnerNone, -1, 0, 0, 0, kSoundDepth);
    }
}

constexpr int kShiftLeast = 10;
constexpr int kShiftSpread = 10;
constexpr int kPauseLeast = 100;
constexpr int kPauseStep = 20;
constexpr int kPauseSteps = 10;
constexpr std::int32_t kSilent = -1;

std::int32_t Pause() {
    return kPauseLeast + kPauseStep * (Rand() % kPauseSteps);
}

// From the nearest point at least 101 px away to the end of the round, each point shifted by the
// person's place among the three, with a pause before and after each walk.
void WalkShakenRound(Person& p, int k) {
    const Point16 at{Clamp16(TruncInt(p.x)), Clamp16(TruncInt(p.y))};
    std::int32_t best = kFarPointBound;
    const int found = NearestFarPoint(quake::kShakenRoute, at, best);
    const std::size_t start = found < 0 ? 0 : static_cast<std::size_t>(found);
    const int sign = k == 1 ? -1 : 1;
    bool first = true;
    for (std::size_t n = start; n < quake::kShakenRoute.size(); ++n) {
        int x = quake::kShakenRoute[n].x;
        int y = quake::kShakenRoute[n].y;
        if (k != 0) {
            const int dx = kShiftLeast + Rand() % kShiftSpread;
            const int dy = kShiftLeast + Rand() % kShiftSpread;
            x += sign * dx;
            y += sign * dy;
        }
        const std::int32_t before = Pause();
        const std::int32_t after = Pause();
        if (first)
            GiveOrder(p, PersonTypOf(p), kOpWait, kSilent, before);
        else
            ThenOrder(p, kOpWait, before);
        first = false;
        ThenOrder(p, kOpMove, x, y);
        ThenOrder(p, kOpWait, after);
    }
}

void DriveShaken() {
    const std::int16_t first = FirstShaken();
    if (first < 0) return;
    for (int k = 0; k < kShakenCount; ++k) {
        const auto index = static_cast<std::int16_t>(first + k);
        Person* p = UsedPersonAt(index);
        if (p == nullptr || p->orders != nullptr || !IsPersonEvadeIdle(index) ||
            (p->controlFlags & kPersonRival) == 0)
            continue;
        WalkShakenRound(*p, k);
    }
}

void UpdateMissionM26() {
    if (!InPartTwo()) {
        Warn(kWarningsPartOne);
        // The script runs before the tick counter rises: the quake comes on the tick after 12000.
        if (TickCounter > kQuakeAfter) ClearBefehleSignal = 1;
        return;
    }
    Warn(kWarningsPartTwo);
    DriveShaken();
}

// ---- the checks ---------------------------------------------------------------------------

constexpr std::uint32_t kTimeOut = 54000;
constexpr std::uint32_t kMaxDead = 6;
constexpr int kMostLeft = 8;

bool EveryoneOut() {
    for (const Person& p : Personen)
        if (p.type != -1 && (p.controlFlags & kPersonController) != 0) return false;
    return true;
}

// Nobody hurt, no shaken person left, and fewer than eight persons on the map's slots.
bool QuarterCleared() {
    int used = 0;
    for (const Person& p : Personen) {
        if (p.type == -1) continue;
        if (p.casualty != 0 || (p.controlFlags & kPersonRival) != 0) return false;
        ++used;
    }
    return used < kMostLeft;
}

void CheckMissionM26() {
    if (!InPartTwo()) {
        if (EveryoneOut())
            ShowWellDone();
        else if (ClearBefehleSignal != 0)
            PlayPhase2Video();
        return;
    }
    if (TickCounter >= kTimeOut) {
        ShowMissionFailed(kFailNow, W("Einsatz nicht schnell genug durchgeführt!"));
        return;
    }
    if (ToteCount >= kMaxDead) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (QuarterCleared()) ShowWellDone();
}

// ---- the quake ----------------------------------------------------------------------------

constexpr std::int32_t kHurtEnergy = 333333;
constexpr std::int32_t kHurtSpread = 333333;
constexpr std::uint8_t kPushEverywhereM26 = 15;

// Traffic cars leave: their lanes are gone.
void DriveOffTraffic() {
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        const Fahrzeug& v = Fahrzeuge[i];
        if (v.type != -1 && v.orders != nullptr && v.orders->opcode == kOpTraffic)
            RemoveFahrzeug(static_cast<std::int16_t>(i), kRemoveDrivenOff);
    }
}

// The pedestrians lose their paths and stand about as onlookers, whom the staff may lead away.
void StopPedestrians() {
    for (Person& p : Personen) {
        if (p.type == -1 || (p.controlFlags & kPersonPedestrian) == 0) continue;
        ClearBefehle(p);
        p.controlFlags = kPersonController | kPersonOnlooker;
        p.link2 = kNoLink;
    }
}

// The house standing on the person's cell now; -1 for none.
int HouseUnder(const Person& p) {
    const CellPos c = CellFromPixel(TruncInt(p.x), TruncInt(p.y));
    if (!CellInMap(c.column, c.row)) return -1;
    const auto cell = static_cast<std::size_t>(CellIndex(c.column, c.row));
    return cell < MapCells.size() ? DecodeHouseLink(MapCells[cell].tile).house : -1;
}

// Whether a figure at (x, y) is covered by a house in the two rows in front of it: the ground
// storey's walls and ceiling stand over it even with the house opened, so no click reaches it.
bool BehindHouse(float x, float y) {
    constexpr int kReachX = 24;
    const CellPos c = CellFromPixel(TruncInt(x), TruncInt(y));
    for (int row = c.row + 1; row <= c.row + 2; ++row) {
        const int left = (TruncInt(x) - kReachX + 16 * row) / kCellWidth;
        const int right = (TruncInt(x) + kReachX + 16 * row) / kCellWidth;
        for (int column = left; column <= right; ++column) {
            if (!CellInMap(column, row)) continue;
            const auto cell = static_cast<std::size_t>(CellIndex(column, row));
            if (cell < MapCells.size() && DecodeHouseLink(MapCells[cell].tile).house >= 0)
                return true;
        }
    }
    return false;
}

// A person the quake fells behind a house is thrown clear to the nearest free spot in sight, so
// that the rescuers can find it; it stays where it lies when there is none near.
void ThrowClear(Person& p) {
    if (!BehindHouse(p.x, p.y)) return;
    constexpr int kStep = 4;
    constexpr int kReach = 40;  // in steps
    const PersonTyp& type = PersonTypOf(p);
    const auto direction = static_cast<std::uint8_t>(p.direction);
    const auto anim = static_cast<std::uint8_t>(p.anim);
    for (int ring = 1; ring <= kReach; ++ring) {
        int best = -1;
        float bx = 0;
        float by = 0;
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int d2 = dx * dx + dy * dy;
                if (best >= 0 && d2 >= best) continue;
                const float x = p.x + static_cast<float>(kStep * dx);
                const float y = p.y + static_cast<float>(kStep * dy);
                if (!FootprintOnMap(type, x, y, direction, anim) || BehindHouse(x, y) ||
                    TestCollision(kCollideSkipMoving, p, type, x, y, direction, 0, anim, nullptr) !=
                        0)
                    continue;
                best = d2;
                bx = x;
                by = y;
            }
        if (best < 0) continue;
        p.x = bx;
        p.y = by;
        UpdatePersonDrawPos(p);
        return;
    }
}

// A casualty stays as it lies; its death is counted once. Its mark on the ground goes where it
// comes to lie.
void Hurt(std::int16_t index, const Person& p) {
    if (p.casualty != 0) return;
    const std::int32_t r = Rand();
    InjurePerson(index, kHurtEnergy + r % kHurtSpread, kPushEverywhereM26, kInjureNoObject);
    ThrowClear(Personen[static_cast<std::size_t>(index)]);
    AddPersonSonderObj(index);
}

// Whether the person's storey stands in the house now on its cell; it then belongs to that house.
bool Relink(Person& p) {
    const int house = HouseUnder(p);
    const House* h = PlacedHouse(house);
    if (h == nullptr || p.storey < 1 || static_cast<std::size_t>(p.storey) > h->floors.size())
        return false;
    p.house = static_cast<std::uint16_t>(house);
    return true;
}

// The persons' count of each storey anew, as the walks through the houses keep it: the staff
// and whoever they lead.
void RecountFloors() {
    for (House& h : Houses)
        for (HouseFloor& f : h.floors) f.personCount = 0;
    for (const Person& p : Personen) {
        if (!PersonInWorld(p) || p.house == kNoIndex || p.storey < 1) continue;
        if ((p.controlFlags & kPersonScriptMarked) != 0) continue;
        if ((p.controlFlags & kPersonController) != 0 && LeaderOf(p) == nullptr) continue;
        RaiseFloorCount(p.house, p.storey);
    }
}

// Inside a house still standing a person stays on its storey; out of a fallen one it lies hurt
// in the rubble, as does one outside whom the new map buries.
void ShakePersonen() {
    for (std::size_t n = 0; n < Personen.size(); ++n) {
        Person& p = Personen[n];
        const auto i = static_cast<std::int16_t>(n);
        if (!PersonInWorld(p)) continue;
        if (QueueNamesHouse(p)) ClearBefehle(p);
        if (p.house != kNoIndex) {
            if (Relink(p)) continue;
            p.house = kNoIndex;
            p.storey = 0;
            Hurt(i, p);
            continue;
        }
        if (CollidesWithMap(p, PersonTypOf(p), nullptr) != 0) Hurt(i, p);
    }
    RecountFloors();
}

void WreckFahrzeuge() {
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        const Fahrzeug& v = Fahrzeuge[i];
        if (!FahrzeugInWorld(v) || v.storey != 0) continue;
        if (CollidesWithMap(v, FahrzeugTypOf(v), nullptr) != 0)
            RemoveFahrzeug(static_cast<std::int16_t>(i), kRemoveDestroyed);
    }
}

// The first of count free person slots in a row; -1 when there is no such run.
int FirstFreeRun(int count) {
    int run = 0;
    for (std::size_t n = 0; n < Personen.size(); ++n) {
        run = Personen[n].type == -1 ? run + 1 : 0;
        if (run == count) return static_cast<int>(n) - count + 1;
    }
    return -1;
}

// The script walks the three by FirstShaken + k, so they take a run of free slots: the free
// slots below it are held while they are created, since a creation takes the lowest free slot.
void PlaceShaken() {
    FirstShaken() = -1;
    const int run = FirstFreeRun(kShakenCount);
    if (run < 0) return;
    constexpr std::int8_t kHeld = 0;
    std::vector<bool> held(Personen.size(), false);
    for (int n = 0; n < run; ++n) {
        Person& p = Personen[static_cast<std::size_t>(n)];
        if (p.type != -1) continue;
        p.type = kHeld;
        held[static_cast<std::size_t>(n)] = true;
    }
    for (int k = 0; k < kShakenCount; ++k) {
        const Point16& at = quake::kShakenRoute[static_cast<std::size_t>(k)];
        const std::int16_t index = CreatePersonAt(at.x, at.y, 0, 0);
        if (k == 0) FirstShaken() = index;
    }
    for (std::size_t n = 0; n < held.size(); ++n)
        if (held[n]) Personen[n].type = -1;
}

void StartPhase2M26() {
    LoadPartTwoLevel();
    if (FatalErrorRaised()) return;
    FreeHouses();
    if (!InitHouses(kMission)) return;
    FreePontonPunkte();
    if (!InitPontonPunkte(kMission) || !InitBrand(kMission)) return;
    FreeZFWege();
    if (!InitZFWege(kMission)) return;
    FreePassantenWege();
    if (!InitPassantenWege(kMission)) return;
    DriveOffTraffic();
    StopPedestrians();
    ShakePersonen();
    WreckFahrzeuge();
    PlaceShaken();
    StartMissionPartTwo();
}

void EvaluateMissionM26() {
    const int tote = WriteDeadLine(ResultLines[0], 25);
    const int zeit = WriteTimeLine(ResultLines[1], 36000, 54000);
    const int geld = WriteMoneyLine(ResultLines[2], 9000);
    EvaluationEfficiency = (tote + zeit + geld) / 3;
    FinishEvaluation(30000);
}

}  // namespace

void RunPersonBefehl217M26(std::int16_t person) {
    ShutOffGas(person);
}

// The mid-mission video is the shared PlayPhase2Video, which the check starts; a save in the
// second part is rebuilt from the damaged level through the same hooks.
const MissionHooks kMissionHooksM26{
    .InitLevel = InitLevelM26,
    .InitHouses = InitHousesM26,
    .InitZFWege = InitZFWegeM26,
    .InitPassantenWege = InitPassantenWegeM26,
    .InitFahrzeuge = InitFahrzeugeM26,
    .UpdateMission = UpdateMissionM26,
    .CheckMission = CheckMissionM26,
    .StartPhase2 = StartPhase2M26,
    .InitBrand = InitBrandM26,
    .InitSonderObj = InitSonderObjM26,
    .InitPontonPunkte = InitPontonPunkteM26,
    .InitPersonen = InitPersonenM26,
    .InitGafferZiele = InitGafferZieleM26,
    .CursorOnSonderObj = CursorOnSonderObjM26,
    .ClickOnSonderObj = ClickOnSonderObjM26,
    .EvaluateMission = EvaluateMissionM26,
};

}  // namespace kv
