// Mission 30: a cruise ship burns at the quay beside a container yard and the oil tanks. People
// who fell overboard drift in the harbour until their time runs out, a shark sails along the ship
// now and then and takes one of them, and the passengers left on deck panic and jump when units
// press them or at fixed intervals.

#include <array>
#include <cstdint>
#include <span>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/hover.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/input/click_targets.h"
#include "mission/scroll_view.h"
#include "missions/chain_walk.h"
#include "missions/container_hooks.h"
#include "missions/gas_exposure.h"
#include "missions/mission_houses.h"
#include "missions/mission_objects.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/mission_vehicles.h"
#include "missions/swimmer_drift.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_evade.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "persons/timed_victims.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/boot_punkte.h"
#include "vehicles/fahrzeug_typ.h"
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

constexpr int kMission = 30;

// The mission's words: ticks until the shark sails again, and the first passenger on deck. Its
// state (waiting, to sail, on its tour) is the word its own orders write.
std::int16_t& BoatTimer() {
    return SignedWord(MissionScratch.S0);
}
std::int16_t& FirstPassenger() {
    return SignedWord(MissionScratch.S2);
}
constexpr std::uint16_t kBoatWaiting = 0;
constexpr std::uint16_t kBoatToSail = 1;
constexpr std::uint16_t kBoatOnTour = 2;
constexpr std::int16_t kFirstWait = 7200;
constexpr std::int16_t kWaitBetweenTours = 1200;

// The shark is vehicle 0.
constexpr std::int16_t kShark = 0;

// Its tour along the ship, from whichever point it starts at to the last.
constexpr std::array<Point16, 12> kBoatRoute = {{
    {1515, 281},
    {1640, 429},
    {2044, 303},
    {2390, 202},
    {2816, 359},
    {3201, 569},
    {3421, 699},
    {3593, 568},
    {3392, 430},
    {2883, 128},
    {2777, 269},
    {2386, 256},
}};
constexpr int kRouteJitter = 20;

// The spots on deck the passengers jump from: the spot, the facing there and where they land.
struct JumpPoint {
    std::int16_t x;
    std::int16_t y;
    std::uint8_t direction;
    std::int16_t waterX;
    std::int16_t waterY;
};
constexpr std::array<JumpPoint, 2> kJumpPoints = {{
    {3102, 763, 2, 3210, 770},
    {1540, 850, 9, 1406, 884},
}};
constexpr std::uint32_t kJumpEvery = 3600;
constexpr int kJumpHesitation = 400;

// The strip of the ship, where the fire boat works from the quay's corners.
constexpr std::int16_t kShipZoneLeft = 1264;
constexpr std::int16_t kShipZoneRight = 3344;
constexpr std::int32_t kShipMiddleX = 2304;

// The quay ladder: the part of the picture the mouse finds, its two cells and the foot of it.
constexpr std::int32_t kLadderLeft = 299;
constexpr std::int32_t kLadderRight = 350;
constexpr std::int32_t kLadderTop = 493;
constexpr std::int32_t kLadderBottom = 616;
constexpr std::uint16_t kLadderRow = 22;
constexpr Point16 kLadderFoot = {322, 627};
constexpr std::int16_t kFireFighterMode = 1001;
constexpr std::int16_t kRingCarrierMode = 1046;
constexpr std::uint8_t kOpTakeRingAtPoint = 219;
constexpr std::uint8_t kOpPutRingAtPoint = 220;
constexpr std::uint8_t kOpJump = 221;

constexpr std::int16_t kChaseBoatMode = 14;
constexpr std::int16_t kFireBoatMode = 13;
constexpr std::int32_t kPhraseFireBoat = 7;

// The oil tanks' cells, whose fire fails the mission.
constexpr CellArea kOilTanks[] = {{135, 51, 147, 51}, {145, 63, 154, 63}};

constexpr std::uint32_t kMostDead = 5;

// Orders appended behind a first one.
constexpr std::uint32_t kThen = 1;

void InitLevelM30() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 1);
    ViewOrigin = {2170, 630};
    HomeView = {0, static_cast<std::int16_t>(kCellHeight * ScrollRows - 480)};
    RoadEntry = {-100, 1637, 250, 3};
    RoadExit = {-150, 1555, kEdgeLeft};
    WaterEntry = {-150, 290, 300, 3};
    WaterExit = {static_cast<std::int16_t>(32 * MapWidth - 32 - 16 * MapHeight + 150), 290,
                 kEdgeRight};
    Money += 30000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 160;
    BriefingBox.y = 100;
    BoatTimer() = kFirstWait;
    SharkStateM30 = kBoatWaiting;
}

struct WaterPerson {
    std::int8_t type;
    std::int16_t x;
    std::int16_t y;
    std::uint16_t seconds;
};
constexpr std::array<WaterPerson, 8> kInWaterM30 = {{
    {49, 1308, 900, 1500},
    {51, 1657, 613, 1560},
    {50, 2046, 530, 1800},
    {49, 2420, 446, 2100},
    {51, 2504, 504, 2400},
    {50, 3290, 865, 1680},
    {50, 1175, 940, 1920},
    {51, 3385, 930, 2520},
}};

constexpr std::array<MissionStoreyGaffer, 5> kInHousesM30 = {{
    {27, 2541, 1425, 1, 7},
    {28, 2565, 1415, 3, 7},
    {29, 2749, 1445, 2, 7},
    {30, 2557, 1708, 1, 7},
    {31, 2391, 1705, 3, 7},
}};

constexpr std::array<MissionCasualty, 5> kVerletzteM30 = {{
    {27, 1675, 763, 0, 3, 900000, 30},
    {28, 2002, 846, 0, 7, 800000, 10},
    {29, 2038, 828, 0, 1, 1000000, 30},
    {30, 2486, 832, 0, 3, 900000, 20},
    {31, 2983, 848, 0, 9, 299999, 2},
}};
constexpr std::int16_t kCasualtyHeal = 300;

constexpr std::array<MissionGaffer, 6> kPassengersM30 = {{
    {49, 1562, 836, 8},
    {50, 1565, 881, 10},
    {51, 1535, 877, 11},
    {49, 3065, 756, 11},
    {50, 3075, 776, 0},
    {51, 3057, 739, 1},
}};
constexpr std::int16_t kP02Ring = 46;

void InitPersonenM30() {
    PersonCount = 90;
    AllocPersonen();
    LoadPersonTyp(kP02Ring);
    for (const WaterPerson& w : kInWaterM30)
        CreateTimedVictim(w.type, w.x, w.y, 0, w.seconds, -1, -1);
    PlaceGaffers(kInHousesM30);
    for (const MissionCasualty& c : kVerletzteM30) PlaceCasualty(c, kCasualtyHeal);
    FirstPassenger() = -1;
    for (const MissionGaffer& g : kPassengersM30) {
        const std::int16_t index = CreateGaffer(g.type, g.x, g.y, 0, g.direction, 0);
        if (FirstPassenger() == -1) FirstPassenger() = index;
    }
}

constexpr std::array<MissionCar, 8> kParkedCarsM30 = {{
    {36, 1695, 1818, 1},
    {28, 1791, 1818, 1},
    {43, 1855, 1818, 7},
    {29, 1983, 1818, 1},
    {42, 1774, 1624, 1},
    {37, 1870, 1624, 1},
    {31, 1966, 1624, 7},
    {36, 2094, 1624, 1},
}};

void InitFahrzeugeM30() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
    // First, so that the shark takes slot 0.
    CreateFahrzeug(kTypHAI, -100, 200, 9);
    PlaceCars(kParkedCarsM30);
}

// No traffic, no onlooker targets, no pedestrians in the harbour.
void InitZFWegeM30() {
    ZFWegCount = 0;
    AllocZFWege();
}

void InitGafferZieleM30() {
    GafferZielCount = 0;
    AllocGafferZiele();
}

void InitPassantenWegeM30() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}

// The containers on the quay; every one answers the crane and the cannons.
constexpr std::int16_t kContainerCount = 33;
constexpr std::int16_t kLastContainer = kContainerCount - 1;
constexpr std::int16_t kContainerTyp = 18;
constexpr std::array<Point16, 15> kContainersM30 = {{
    {1544, 1263},
    {1644, 1263},
    {1576, 1207},
    {1676, 1207},
    {507, 1270},
    {607, 1270},
    {707, 1270},
    {475, 1326},
    {575, 1326},
    {675, 1326},
    {443, 1382},
    {543, 1382},
    {643, 1382},
    {90, 680},
    {58, 736},
}};
// Then a row along the quay south of the ship, and two by the oil tanks.
constexpr std::int16_t kRowY = 1040;
constexpr std::int16_t kRowFirstX = 2070;
constexpr std::int16_t kRowStep = 100;
constexpr int kRowCount = 16;
constexpr std::array<Point16, 2> kLastContainersM30 = {{{3560, 1110}, {3510, 1170}}};
constexpr std::array<Point16, 3> kHydrantsM30 = {{{1030, 1486}, {1562, 1652}, {2136, 1682}}};

void InitSonderObjM30() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = kContainerCount;
    AllocSonderObj();
    if (!LoadMissionSonderObjTypen(kMission)) return;
    std::int16_t slot = 0;
    const auto place = [&slot](Point16 at) {
        CreateSonderObj(slot++, kContainerTyp, at.x, at.y, 0, 15, 0, 0.0f, 0);
    };
    for (const Point16& at : kContainersM30) place(at);
    for (int k = 0; k < kRowCount; ++k)
        place({static_cast<std::int16_t>(kRowFirstX + k * kRowStep), kRowY});
    for (const Point16& at : kLastContainersM30) place(at);
    for (const Point16& h : kHydrantsM30) AddHydrant(h.x, h.y);
}

constexpr std::array<MissionHouse, 4> kHousesM30 = {{
    {73, 104, 49, 0, 1, 1},
    {73, 109, 49, 0, 1, 1},
    {73, 104, 58, 0, 1, 1},
    {73, 109, 58, 0, 1, 1},
}};

void InitHousesM30() {
    PlaceHouses(kHousesM30);
}

// The deck fire lies in the level file.
void InitBrandM30() {}

// Where the rescue boat is put into the water and people are landed.
void InitBootPunkteM30() {
    BootPunktCount = 1;
    AllocBootPunkte();
    AddBootPunkt(155, 670, 7, 70, -160, 32, -75, 1);
}

Fahrzeug* SharkAt(std::int32_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    return v != nullptr && v->type == kTypHAI ? v : nullptr;
}

// The tour from the nearest route point at least 101 px away (the first point when none is) to
// the end of the route, each point a little off. False when the vehicle still has orders.
bool SendToNearestPointM30(Fahrzeug& v) {
    if (v.orders != nullptr) return false;
    const Point16 at = {Clamp16(TruncInt(v.x)), Clamp16(TruncInt(v.y))};
    std::int32_t best = kFarPointBound;
    const int found = NearestFarPoint(kBoatRoute, at, best);
    const auto start = static_cast<std::size_t>(found < 0 ? 0 : found);
    bool first = true;
    for (std::size_t k = start; k < kBoatRoute.size(); ++k) {
        const int dx = Rand() % kRouteJitter - kRouteJitter / 2;
        const int dy = Rand() % kRouteJitter - kRouteJitter / 2;
        const int x = kBoatRoute[k].x + dx;
        const int y = kBoatRoute[k].y + dy;
        if (first) {
            SetBefehl(v, FahrzeugTypOf(v), kOpMove, -1, x, y, 0, 0, 0);
            first = false;
        } else {
            AppendBefehl(v, kOpMove, x, y, 0, 0, kThen);
        }
    }
    return true;
}

void UpdateBoatM30(Fahrzeug& boat) {
    switch (SharkStateM30) {
        case kBoatWaiting:
            if (--BoatTimer() <= 0) SharkStateM30 = kBoatToSail;
            break;
        case kBoatToSail:
            if (boat.orders == nullptr && SendToNearestPointM30(boat))
                AppendBefehl(boat, kOpCircle, 0, 0, 0, 0, kThen);
            break;
        case kBoatOnTour:
            if (boat.orders != nullptr) break;
            SharkStateM30 = kBoatWaiting;
            BoatTimer() = kWaitBetweenTours;
            break;
        default:
            break;
    }
}

// The first person in the water, in slot order, that wins a coin toss; -1 when none does.
std::int16_t FindPersonInWaterM30() {
    for (std::int16_t i = 0; i < PersonCount; ++i) {
        const Person* p = UsedPersonAt(i);
        if (p == nullptr || (p->controlFlags & kPersonInDistress) == 0 || p->offMap != 0 ||
            p->present == 0)
            continue;
        if (Rand() % 2 == 0) return i;
    }
    return -1;
}

bool IsInShipZoneM30(std::int16_t vehicle) {
    const Fahrzeug* v = UsedFahrzeugAt(vehicle);
    if (v == nullptr) return false;
    const int x = TruncInt(v->x);
    return x >= kShipZoneLeft && x <= kShipZoneRight;
}

void DriftInWater() {
    for (std::int16_t i = 0; i < PersonCount; ++i) DriftSwimmer(i, 1);
}

const JumpPoint& NearestJumpPoint(const Person& p) {
    const auto x = Clamp16(TruncInt(p.x));
    const auto y = Clamp16(TruncInt(p.y));
    const JumpPoint* best = &kJumpPoints[0];
    std::int32_t bestDistance = DistanceInt(x, y, best->x, best->y);
    for (const JumpPoint& j : std::span(kJumpPoints).subspan(1)) {
        const std::int32_t d = DistanceInt(x, y, j.x, j.y);
        if (d < bestDistance) {
            best = &j;
            bestDistance = d;
        }
    }
    return *best;
}

// A passenger pressed by the player's units jumps at once; at each full hour of play any of them
// does, after a moment's hesitation.
void JumpOverboard() {
    const bool onTheHour = TickCounter != 0 && TickCounter % kJumpEvery == 0;
    const std::int16_t first = FirstPassenger();
    if (first < 0) return;
    for (std::int16_t i = first; i < PersonCount; ++i) {
        Person* p = UsedPersonAt(i);
        if (p == nullptr || (p->controlFlags & kPersonOnlooker) == 0 || p->present == 0 ||
            p->offMap != 0)
            continue;
        const bool pushed = !IsPersonEvadeIdle(i);
        if (!pushed && !onTheHour) continue;
        const JumpPoint& j = NearestJumpPoint(*p);
        const auto& type = PersonTypOf(*p);
        if (pushed) {
            p->controlFlags = 0;
            SetBefehl(*p, type, kOpMove, -1, j.x, j.y, 0, 0, 0);
        } else {
            SetBefehl(*p, type, kOpWait, -1, Rand() % kJumpHesitation, 0, 0, 0, 0);
            AppendBefehl(*p, kOpMove, j.x, j.y, 0, 0, kThen);
        }
        AppendBefehl(*p, kOpTurn, j.x, j.y, j.direction, 0, kThen);
        AppendBefehl(*p, kOpJump, j.x, j.y, j.direction, j.waterX,
                     static_cast<std::uint32_t>(j.waterY));
        return;
    }
}

bool OilTanksBurn() {
    for (const CellArea& a : kOilTanks)
        for (int column = a.left; column <= a.right; ++column)
            for (int row = a.top; row <= a.bottom; ++row) {
                const std::ptrdiff_t cell = brand::FireCellIndex(column, row);
                if (cell >= 0 && BrandStates[static_cast<std::size_t>(cell)].burning != 0)
                    return true;
            }
    return false;
}

// The oil tanks, once caught, lose the mission even if they have burnt out before the next check:
// on the map and in the stations the world runs on without the mission's check.
std::uint8_t& OilTanksCaught() {
    return MissionScratch.S7;
}

void UpdateMissionM30() {
    if (Fahrzeug* shark = SharkAt(kShark)) UpdateBoatM30(*shark);
    DriftInWater();
    JumpOverboard();
    if (OilTanksBurn()) OilTanksCaught() = 1;
}

// The shark under the mouse while a rescue boat is selected.
Fahrzeug* ChasedShark() {
    if (SignedSelectionMode() != kChaseBoatMode || HoverKind != kHoverFahrzeug) return nullptr;
    return SharkAt(HoverIds[0]);
}

std::uint8_t CursorOnFahrzeugM30() {
    if (ChasedShark() == nullptr) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnFahrzeugM30() {
    Fahrzeug* v = UsedFahrzeugAt(SelectedIndex);
    if (ChasedShark() == nullptr || v == nullptr) return 0;
    GiveOrder(*v, FahrzeugTypOf(*v), kOpChase, kPhraseGoing, HoverIds[0]);
    return 1;
}

// The quay ladder under the mouse while a fire-fighter or a ring carrier is selected. The hovered
// ids name a cell only when the last frame found the ground under the mouse.
bool OnQuayLadder() {
    const std::int16_t mode = SignedSelectionMode();
    if (mode != kFireFighterMode && mode != kRingCarrierMode) return false;
    const std::int32_t x = ViewOrigin.x + MouseX;
    const std::int32_t y = ViewOrigin.y + MouseY;
    if (x < kLadderLeft || x > kLadderRight || y < kLadderTop || y > kLadderBottom) return false;
    return HoverKind == kHoverMapCell && (HoverIds[0] == 20 || HoverIds[0] == 21) &&
           HoverIds[1] == kLadderRow;
}

std::uint8_t CursorOnGroundM30() {
    if (!OnQuayLadder()) return 0;
    CursorId = kCursorRescue;
    return 1;
}

// At the ship the fire boat works from one of the quay's corners beside it, whichever half the
// point lies in: from the corner when the point is in the cannon's reach of it, else it drives
// there first.
void FireBoatAtShip(Fahrzeug& v, const FahrzeugTyp& t, std::int32_t x, std::int32_t y) {
    const bool east = x >= kShipMiddleX;
    const Point16 corner = east ? Point16{3604, 973} : Point16{1004, 973};
    const std::int32_t d = DistanceInt(Clamp16(x), Clamp16(y), corner.x, corner.y);
    if (d <= t.kanone->range) {
        GoalList goals = east ? GoalList{{3520.0f, 972.0f, 9, 0}, {3600.0f, 972.0f, 9, 0}}
                              : GoalList{{1088.0f, 972.0f, 3, 0}, {1004.0f, 972.0f, 3, 0}};
        GiveOrder(v, t, kOpGoals, kPhraseFireBoat, std::move(goals));
    } else {
        GiveOrder(v, t, kOpMove, kPhraseFireBoat, east ? 3524 : 1084, 973);
    }
}

std::uint8_t ClickOnGroundM30() {
    if (OnQuayLadder()) {
        Person* p = UsedPersonAt(SelectedIndex);
        if (p == nullptr) return 0;
        const std::uint8_t ring =
            SignedSelectionMode() == kFireFighterMode ? kOpTakeRingAtPoint : kOpPutRingAtPoint;
        GiveOrder(*p, PersonTypOf(*p), kOpMove, kPhraseGoing, kLadderFoot.x, kLadderFoot.y);
        ThenOrder(*p, ring, kLadderFoot.x, kLadderFoot.y);
        return 1;
    }
    if (CursorId != kCursorWater || SignedSelectionMode() != kFireBoatMode) return 0;
    Fahrzeug* v = UsedFahrzeugAt(SelectedIndex);
    const FahrzeugTyp* t = v != nullptr ? &FahrzeugTypOf(*v) : nullptr;
    if (t == nullptr || t->kanone == nullptr) return 0;
    const std::int32_t x = ViewOrigin.x + MouseX;
    const std::int32_t y = ViewOrigin.y + MouseY;
    const std::int32_t column = HoverIds[0];
    const std::int32_t row = HoverIds[1];
    if (x >= kShipZoneLeft && x <= kShipZoneRight) {
        FireBoatAtShip(*v, *t, x, y);
        ThenOrder(*v, kOpCannonAtCell, x, y, column, row);
        return 1;
    }
    // Away from the ship it works from where it lies, driving up first when the point is out of
    // its cannon's reach.
    const std::int32_t d =
        DistanceInt(Clamp16(TruncInt(v->x)), Clamp16(TruncInt(v->y)), Clamp16(x), Clamp16(y));
    if (d <= t->kanone->range) {
        GiveOrder(*v, *t, kOpCannonAtCell, kPhraseFireBoat, x, y, column, row);
        return 1;
    }
    GiveOrder(*v, *t, kOpRouteLeg, kPhraseFireBoat, x, kCellHeight * row);
    ThenOrder(*v, kOpCannonAtCell, x, y, column, row);
    return 1;
}

std::uint8_t CursorOnSonderObjM30() {
    return CursorOnContainer(kLastContainer);
}

std::uint8_t ClickOnSonderObjM30() {
    return ClickOnContainer(kLastContainer);
}

// Whether somebody still lies hurt or drifts in the water.
bool AnybodyToRescue() {
    for (const Person& p : Personen)
        if (p.type != -1 && (p.casualty != 0 || (p.controlFlags & kPersonInDistress) != 0))
            return true;
    return false;
}

void CheckMissionM30() {
    if (ToteCount >= kMostDead) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (OilTanksCaught() != 0 || OilTanksBurn()) {
        ShowMissionFailed(kFailAfterExplosions, W("Öltanks haben Feuer gefangen!"));
        return;
    }
    if (!AnybodyToRescue() && BurningCellCount == 0 && BurningHouseCount == 0) ShowWellDone();
}

// The dead weigh twice.
void EvaluateMissionM30() {
    const int tote = WriteDeadLine(ResultLines[0], 50);
    const int zeit = WriteTimeLine(ResultLines[1], 18000, 72000);
    const int geld = WriteMoneyLine(ResultLines[2], 8000);
    EvaluationEfficiency = (2 * tote + zeit + geld) / 4;
    FinishEvaluation(30000);
}

}  // namespace

const MissionHooks kMissionHooksM30{
    .InitLevel = InitLevelM30,
    .InitHouses = InitHousesM30,
    .InitZFWege = InitZFWegeM30,
    .InitPassantenWege = InitPassantenWegeM30,
    .InitFahrzeuge = InitFahrzeugeM30,
    .UpdateMission = UpdateMissionM30,
    .CheckMission = CheckMissionM30,
    .InitBrand = InitBrandM30,
    .InitSonderObj = InitSonderObjM30,
    .InitBootPunkte = InitBootPunkteM30,
    .InitPersonen = InitPersonenM30,
    .IsInShipZoneM30 = IsInShipZoneM30,
    .FindPersonInWater = FindPersonInWaterM30,
    .InitGafferZiele = InitGafferZieleM30,
    .CursorOnSonderObj = CursorOnSonderObjM30,
    .ClickOnSonderObj = ClickOnSonderObjM30,
    .ClickOnFahrzeug = ClickOnFahrzeugM30,
    .EvaluateMission = EvaluateMissionM30,
    .CursorOnGround = CursorOnGroundM30,
    .CursorOnFahrzeug = CursorOnFahrzeugM30,
    .ClickOnGround = ClickOnGroundM30,
};

}  // namespace kv
