// Mission 22: an accident in a nuclear power plant. Onlookers and two casualties are contaminated,
// a fire threatens the reactor, a person stranded high up waits for a jumping cushion, four plant
// workers evacuate buildings on their own, and no civilian car may drive through the area.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/hover.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/scroll_view.h"
#include "missions/mission_checks.h"
#include "missions/mission_houses.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/mission_vehicles.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_houses.h"
#include "persons/person_windows.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

constexpr int kMission = 22;

// The person stranded high up; -1 (65535) when it could not be created.
std::int16_t& StrandedPersonIndex = SignedWord(MissionScratch.S0);
// 1 once the tick script has sent the workers to their buildings.
std::uint16_t& EvacuationStarted = MissionScratch.S1;
constexpr std::uint16_t kNobody = 65535;

// The stranded person, high above the ground, and where it steps off.
constexpr std::int8_t kStrandedTyp = 27;
constexpr float kStrandedX = 2334.0f;
constexpr float kStrandedY = 1800.0f;
constexpr float kStrandedHeight = 144.0f;
constexpr std::uint8_t kStrandedFacing = 6;
constexpr std::uint8_t kJumpFacing = 7;
// Order 188's c: off a raised spot rather than out of a window.
constexpr std::int32_t kOffRaisedSpot = 1;
// From this tick it jumps, cushion or not.
constexpr std::uint32_t kJumpDeadline = 9600;

// The jumping-cushion crew's stand, and how far from it a crew still counts.
constexpr std::int16_t kCushionSelected = 1006;
constexpr std::int8_t kCushionTyp = 6;
constexpr int kCushionX = 2322;
constexpr int kCushionY = 1823;
constexpr int kCushionReach = 8;
constexpr std::int32_t kPhraseCushion = 14;
constexpr std::int32_t kCushionFacing = 1;
// The ground cells a click places the cushion from.
constexpr int kCushionRow = 64;
constexpr int kCushionFirstColumn = 103;
constexpr int kCushionLastColumn = 110;

constexpr std::int32_t kSilent = -1;
constexpr std::int32_t kNoStorey = -1;

// The reactor's cell: fire there is out of control.
constexpr int kReactorColumn = 116;
constexpr int kReactorRow = 60;

// A vehicle type by its code.
constexpr std::int8_t Typ(std::string_view code) {
    for (std::size_t t = 0; t < kFahrzeugTypNames.size(); ++t)
        if (kFahrzeugTypNames[t].name == code) return static_cast<std::int8_t>(t);
    return -1;
}

void InitLevelM22() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 2);
    ViewOrigin = {2175, 2175};
    HomeView = {0, 2400};
    RoadEntry = {-100, 2740, 250, 3};
    RoadExit = {static_cast<std::int16_t>(32 * MapWidth - 16 * MapHeight + 150), 2740, kEdgeRight};
    Money += 15000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 190;
    BriefingBox.y = 100;
    MissionScratch.S0 = kNobody;
    EvacuationStarted = 0;
}

// The plant's buildings round the reactor, the offices in the north and the workers' houses in
// the south-east.
constexpr std::array<MissionHouse, 20> kHousesM22 = {{
    {4, 44, 28, 0, 0},   {6, 54, 28, 0, 0},   {6, 59, 28, 0, 0},   {6, 64, 28, 0, 0},
    {8, 138, 28, 0, 0},  {6, 54, 38, 0, 1},   {6, 59, 38, 0, 1},   {6, 64, 38, 0, 1},
    {3, 150, 90, 1, 0},  {3, 155, 90, 1, 0},  {5, 160, 90, 1, 0},  {7, 170, 90, 1, 0},
    {3, 150, 100, 1, 1}, {5, 160, 100, 1, 1}, {7, 170, 100, 1, 1}, {9, 175, 100, 1, 1},
    {9, 179, 100, 1, 1}, {9, 170, 110, 1, 0}, {9, 175, 110, 1, 0}, {9, 183, 110, 1, 0},
}};

void InitHousesM22() {
    PlaceHouses(kHousesM22);
}

// Every onlooker is contaminated; the first four are the plant's workers.
constexpr std::uint8_t kContaminated = 2;
constexpr std::array<MissionGaffer, 11> kGafferM22 = {{
    {27, 2381, 2240, 6},
    {28, 2500, 2380, 6},
    {27, 2481, 2527, 6},
    {29, 2251, 2161, 6},
    {27, 1115, 2325, 6},
    {28, 1235, 2107, 3},
    {29, 2677, 1617, 6},
    {27, 2625, 2141, 6},
    {30, 2175, 2053, 4},
    {28, 1944, 2204, 7},
    {31, 3034, 1829, 6},
}};

struct Casualty {
    std::int16_t x;
    std::int16_t y;
    std::uint8_t direction;
    std::int32_t energy;
};
constexpr std::array<Casualty, 2> kVerletzteM22 = {{
    {3020, 1730, 3, 500000},
    {2799, 1824, 1, 800000},
}};
constexpr std::int8_t kCasualtyTyp = 27;
constexpr std::uint16_t kCasualtyLoss = 20;
constexpr std::int16_t kCasualtyHeal = 300;

// The stranded person takes no orders from the player: a walk would take it off its spot in
// mid-air, where its jump could never start.
std::int16_t PlaceStrandedPerson() {
    const std::int16_t index = FindFreePerson();
    if (index < 0) return index;
    Person& p = PlacePerson(index, kStrandedTyp, kStrandedX, kStrandedY, 0);
    p.direction = kStrandedFacing;
    p.height = kStrandedHeight;
    p.controlFlags = kPersonController;
    p.selectable = 0;
    return index;
}

void InitPersonenM22() {
    PersonCount = 80;
    AllocPersonen();
    for (const MissionGaffer& g : kGafferM22)
        CreateGaffer(g.type, g.x, g.y, 0, g.direction, kContaminated);
    StrandedPersonIndex = PlaceStrandedPerson();
    if (StrandedPersonIndex < 0) return;
    for (const Casualty& c : kVerletzteM22)
        CreateVerletzter(kCasualtyTyp, c.x, c.y, 0, c.direction, c.energy, kCasualtyLoss,
                         kCasualtyHeal, kContaminated);
}

// Parked at the plant's car parks, clear of the roads.
constexpr std::array<MissionCar, 18> kParkedCarsM22 = {{
    {Typ("PARK01"), 1323, 2352, 1},
    {Typ("PARK02"), 1387, 2352, 1},
    {Typ("ZF02"), 1483, 2352, 7},
    {Typ("PARK01"), 1547, 2352, 7},
    {Typ("PARK04"), 1643, 2352, 1},
    {Typ("ZF05"), 1900, 2352, 7},
    {Typ("ZF01"), 1996, 2352, 1},
    {Typ("PARK07"), 2092, 2352, 1},
    {Typ("PARK08"), 2156, 2352, 7},
    {Typ("PARK01"), 2252, 2352, 7},
    {Typ("PARK01"), 3562, 2298, 7},
    {Typ("PARK07"), 3626, 2298, 1},
    {Typ("PARK02"), 3722, 2298, 1},
    {Typ("ZF02"), 3818, 2298, 1},
    {Typ("ZF08"), 3946, 2298, 7},
    {Typ("ZF03"), 4010, 2298, 1},
    {Typ("PARK02"), 3477, 2379, 9},
    {Typ("PARK05"), 3461, 2407, 9},
}};

void InitFahrzeugeM22() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
    PlaceCars(kParkedCarsM22);
}

// Three roads: the southern one from the right edge, the northern one both ways.
constexpr std::array<ZFWegTyp, 9> kZFTypenM22 = {{
    {Typ("ZF01"), 100},
    {Typ("ZF02"), 50},
    {Typ("ZF03"), 70},
    {Typ("ZF04"), 20},
    {Typ("ZF05"), 70},
    {Typ("ZF06"), 20},
    {Typ("ZF07"), 20},
    {Typ("ZF08"), 20},
    {Typ("HONDA01"), 10},
}};

struct Route {
    bool fromRight;
    std::int32_t y;
    std::int32_t otherY;
    std::int16_t interval;
    // A car of the route that gets past this x has driven through the contaminated area.
    std::int32_t testX;
};
constexpr std::array<Route, 3> kRoutesM22 = {{
    {true, 2685, 2740, 3600, 2750},
    {true, 955, 1005, 4800, 3400},
    {false, 1005, 955, 4200, 1800},
}};
constexpr std::int32_t kOffLeft = -100;

void InitZFWegeM22() {
    ZFWegCount = static_cast<std::uint16_t>(kRoutesM22.size());
    AllocZFWege();
    const auto right = static_cast<std::int16_t>(32 * MapWidth - 16 * MapHeight + 100);
    for (std::size_t k = 0; k < kRoutesM22.size(); ++k) {
        const Route& r = kRoutesM22[k];
        const std::int32_t from = r.fromRight ? right : kOffLeft;
        const std::int32_t to = r.fromRight ? kOffLeft : right;
        ZFWeg& w = ZFWege[k];
        w.startX = from;
        w.startY = r.y;
        w.startDir = r.fromRight ? 9 : 3;
        w.targetX = to;
        w.targetY = r.y;
        w.turnX = from;
        w.turnY = r.otherY;
        w.interval = r.interval;
        SetZFWegTypen(w, kZFTypenM22);
    }
}

void InitGafferZieleM22() {
    GafferZielCount = 0;
    AllocGafferZiele();
}

void InitPassantenWegeM22() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}

constexpr std::array<Point16, 10> kHydrantsM22 = {{
    {1570, 2415},
    {2733, 2170},
    {3024, 2778},
    {3985, 3195},
    {4086, 2245},
    {3237, 2637},
    {4076, 899},
    {2576, 899},
    {1837, 899},
    {700, 897},
}};

void InitSonderObjM22() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = 0;
    AllocSonderObj();
    if (!LoadMissionSonderObjTypen(kMission)) return;
    for (const Point16& h : kHydrantsM22) AddHydrant(h.x, h.y);
}

// The fire is the level's own.
void InitBrandM22() {}

// The cushion crew selected, and the mouse over the ground where it is placed from.
bool CushionPlaceHovered() {
    if (SignedSelectionMode() != kCushionSelected) return false;
    const int column = HoverIds[0];
    const int row = HoverIds[1];
    return row == kCushionRow && column >= kCushionFirstColumn && column <= kCushionLastColumn;
}

std::uint8_t CursorOnGroundM22() {
    if (!CushionPlaceHovered()) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnGroundM22() {
    if (!CushionPlaceHovered()) return 0;
    Person* crew = UsedPersonAt(SelectedIndex);
    if (crew == nullptr) return 0;
    GiveOrder(*crew, PersonTypOf(*crew), kOpMove, kPhraseCushion, kCushionX, kCushionY);
    ThenOrder(*crew, kOpTurn, kCushionX, kCushionY, kCushionFacing);
    return 1;
}

// The first cushion crew standing at its stand; -1 none.
std::int32_t CushionCrew() {
    for (std::size_t i = 0; i < Personen.size(); ++i) {
        const Person& p = Personen[i];
        if (p.type != kCushionTyp || p.offMap != 0 || p.present == 0) continue;
        if (std::abs(TruncInt(p.x) - kCushionX) <= kCushionReach &&
            std::abs(TruncInt(p.y) - kCushionY) <= kCushionReach)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// The stranded person while the script still has it: still of its type and not yet down.
Person* StrandedPerson() {
    Person* p = UsedPersonAt(StrandedPersonIndex);
    if (p == nullptr || p->type != kStrandedTyp || (p->controlFlags & kPersonOnlooker) != 0)
        return nullptr;
    return p;
}

void UpdateStrandedPerson() {
    Person* p = StrandedPerson();
    if (p == nullptr) return;
    if (p->height == 0.0f) {
        p->controlFlags |= kPersonOnlooker;
        // Down uncaught: the fall is fatal.
        if (p->casualty != 0 && p->energy >= 1) {
            p->energy = 0;
            ++ToteCount;
            p->deadTicks = 0;
        }
        return;
    }
    const std::int32_t crew = CushionCrew();
    // A person already on its way down keeps its jump when the deadline comes.
    if (p->orders != nullptr || (TickCounter != kJumpDeadline && crew < 0)) return;
    const auto x = static_cast<std::int32_t>(kStrandedX);
    const auto y = static_cast<std::int32_t>(kStrandedY);
    SetBefehl(*p, PersonTypOf(*p), kOpTurn, kSilent, x, y, kJumpFacing, 0, 0);
    AppendBefehl(*p, kOpClimbOut, x, y, kOffRaisedSpot, 0, 0);
    AppendBefehl(*p, kOpFall, crew, 0, 0, 0, 0);
}

// The workers among the onlookers and the building each evacuates.
constexpr std::array<int, 4> kWorkerHouses = {8, 4, 18, 13};
constexpr int kGatherX = 3075;
constexpr int kGatherY = 2700;
constexpr int kDoorDy = 28;
constexpr int kMarkDy = 8;
constexpr int kEnterDy = 6;
constexpr int kInsideDy = -30;

void SendWorker(Person& p, int house) {
    const std::optional<PixelPos> door = HouseDoorSpot(house);
    const House* h = PlacedHouse(house);
    if (!door || h == nullptr) return;
    const int x = door->x;
    const int y = door->y + kDoorDy;
    GiveOrder(p, PersonTypOf(p), kOpMove, kSilent, kGatherX, kGatherY);
    ThenOrder(p, kOpMove, x, y + kMarkDy);
    ThenOrder(p, kOpTurn, x, y + kMarkDy);
    if (h->evacuated == 0) ThenOrder(p, kOpMarkHouse, house, x, y + kMarkDy);
    ThenOrder(p, kOpMove, x, y + kEnterDy);
    ThenOrder(p, kOpEnterHouse, x, y + kEnterDy, house, kNoStorey);
    ThenOrder(p, kOpMove, x, y + kInsideDy);
}

void StartEvacuation() {
    EvacuationStarted = 1;
    for (std::size_t k = 0; k < kWorkerHouses.size(); ++k) {
        Person* p = UsedPersonAt(static_cast<std::int32_t>(k));
        if (p == nullptr || p->casualty != 0 || p->offMap != 0) continue;
        SendWorker(*p, kWorkerHouses[k]);
    }
}

void UpdateMissionM22() {
    UpdateStrandedPerson();
    if (EvacuationStarted == 0) StartEvacuation();
}

// A civilian car of a route that has driven past the route's test line. Parked cars and bought
// vehicles drive no route.
bool ContaminatedTraffic() {
    for (const Fahrzeug& v : Fahrzeuge) {
        if (v.type == -1 || v.storey < kLayerHelicopter || v.present == 0 ||
            v.controlFlags != kOwnerMission || ZFWegAt(v.link) == nullptr ||
            v.link >= kRoutesM22.size())
            continue;
        const Route& r = kRoutesM22[v.link];
        const int x = TruncInt(v.x);
        if (r.fromRight ? x < r.testX : x > r.testX) return true;
    }
    return false;
}

bool ReactorBurning() {
    const std::ptrdiff_t cell = brand::FireCellIndex(kReactorColumn, kReactorRow);
    return cell >= 0 && BrandStates[static_cast<std::size_t>(cell)].burning != 0;
}

bool StrandedStillUp() {
    const Person* p = UsedPersonAt(StrandedPersonIndex);
    return p != nullptr && p->type == kStrandedTyp && p->height > 0.0f;
}

void CheckMissionM22() {
    if (ToteCount >= 1) {
        ShowMissionFailed(kFailAfterExplosions, W("Verletzter gestorben!"));
        return;
    }
    if (ContaminatedTraffic()) {
        ShowMissionFailed(kFailAfterExplosions, W("Zivilisten verseucht!"));
        return;
    }
    if (ReactorBurning()) {
        ShowMissionFailed(kFailAfterExplosions, W("Brand ist ausser Kontrolle geraten!"));
        return;
    }
    if (RescuePending() || ContaminationPending() || StrandedStillUp() || BurningCellCount != 0 ||
        BurningHouseCount != 0)
        return;
    ShowWellDone();
}

// The dead weigh twice.
void EvaluateMissionM22() {
    const int tote = WriteDeadLine(ResultLines[0], 50);
    const int zeit = WriteTimeLine(ResultLines[1], 12000, 54000);
    const int geld = WriteMoneyLine(ResultLines[2], 7000);
    EvaluationEfficiency = (2 * tote + zeit + geld) / 4;
    FinishEvaluation(15000);
}

}  // namespace

const MissionHooks kMissionHooksM22{
    .InitLevel = InitLevelM22,
    .InitHouses = InitHousesM22,
    .InitZFWege = InitZFWegeM22,
    .InitPassantenWege = InitPassantenWegeM22,
    .InitFahrzeuge = InitFahrzeugeM22,
    .UpdateMission = UpdateMissionM22,
    .CheckMission = CheckMissionM22,
    .InitBrand = InitBrandM22,
    .InitSonderObj = InitSonderObjM22,
    .InitPersonen = InitPersonenM22,
    .InitGafferZiele = InitGafferZieleM22,
    .EvaluateMission = EvaluateMissionM22,
    .CursorOnGround = CursorOnGroundM22,
    .ClickOnGround = ClickOnGroundM22,
};

}  // namespace kv
