// Mission 10: securing the nuclear-waste transport. The train waits in a fenced yard behind three
// gates; once gate 2 is open it sets off to the right, and sixteen demonstrators go out to
// blockade the line: piles of burnt wood, obstacles on the rails and people chained to them. The
// container must reach the far end with nobody run over.

#include <array>
#include <cstdint>

#include "core/campaign.h"
#include "core/hover.h"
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
#include "mission/scroll_view.h"
#include "missions/approach_points.h"
#include "missions/entrance_work.h"
#include "missions/mission_checks.h"
#include "missions/mission_objects.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_injury.h"
#include "persons/person_link.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/explosion_table.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

// The blockade orders act only here; in another mission they clear the queue.
constexpr int kMission = 10;

// The fixed special objects by slot, each with the type it holds.
constexpr std::int16_t kTrain = 0;
constexpr std::int16_t kGate1 = 1;
constexpr std::int16_t kGate2 = 2;
constexpr std::int16_t kGate3 = 3;
constexpr std::int16_t kContainer = 4;
constexpr std::int16_t kFixedSonderObjM10 = 6;
constexpr std::int16_t kTrainTyp = 18;
constexpr std::int16_t kGate1Typ = 19;
constexpr std::int16_t kContainerTyp = 22;
constexpr std::int16_t kObstacleTyp = 24;

constexpr std::array<MissionSonderObj, kFixedSonderObjM10> kSonderObjM10 = {{
    {0, kTrainTyp, 1174, 890, 15, 0},
    {4, kContainerTyp, 1243, 908, 0, 2},
    {1, kGate1Typ, 1552, 1106, 15, 0},
    {2, 20, 1918, 911, 15, 0},
    {3, 21, 2239, 439, 15, 0},
    {5, 23, 7325, 950, 15, 0},
}};

// Each gate's closed x, where it slides and where it stops, and how its opener stands.
struct Gate {
    std::int16_t slot;
    float closedX;
    std::int16_t typ;
    std::int32_t phrase;
};
constexpr std::array<Gate, 3> kGates = {{
    {kGate1, 1552.0f, kGate1Typ, 15},
    {kGate2, 1918.0f, 20, 15},
    {kGate3, 2239.0f, 21, 14},
}};
constexpr float kGate1OpenX = 1434.0f;
constexpr float kGate2OpenY = 801.0f;
constexpr float kGate3OpenY = 414.0f;
constexpr float kGateLiftDx = 4.0f / 11.0f;
constexpr float kGateLiftDy = -7.0f / 11.0f;
constexpr int kGateSound = 82;

// The demonstrators, the crowd outside the yard and the persons at the far end.
constexpr std::int16_t kLastDemonstrator = 15;
constexpr std::int16_t kFirstCrowd = 16;
constexpr std::int16_t kLastCrowd = 25;
constexpr std::int8_t kCrowdTyp = 32;
constexpr std::int8_t kObstacleLayer1Typ = 36;
constexpr std::int8_t kObstacleLayer2Typ = 37;
constexpr std::int8_t kChainedTyp = 38;
constexpr std::int8_t kFireLighterTyp = 39;
constexpr std::int8_t kLastStaffLeaderTyp = 3;

struct Demonstrator {
    std::int8_t type;
    std::int16_t x;
};
constexpr std::array<Demonstrator, 16> kDemonstrators = {{
    {39, 2510},
    {39, 2530},
    {39, 2550},
    {39, 2570},
    {39, 2590},
    {39, 2610},
    {36, 2630},
    {36, 2650},
    {36, 3600},
    {36, 3620},
    {37, 3640},
    {37, 3660},
    {37, 3680},
    {37, 3700},
    {38, 3720},
    {38, 3740},
}};

struct Standing {
    std::int16_t x;
    std::int16_t y;
    std::uint8_t direction;
};
constexpr std::array<Standing, 15> kFurtherPersons = {{
    {1620, 1270, 9},
    {1520, 1190, 9},
    {1640, 1280, 9},
    {1540, 1210, 9},
    {1550, 1270, 9},
    {1590, 1230, 9},
    {1610, 1250, 9},
    {1570, 1260, 9},
    {1580, 1190, 9},
    {1510, 1200, 9},
    {8625, 735, 1},
    {8620, 840, 1},
    {8710, 810, 9},
    {8710, 715, 1},
    {8640, 795, 1},
}};

// Where each demonstrator blockades the line: his cell, the point the obstacle layers use, and
// the way he faces there.
struct BlockadePoint {
    std::int16_t column;
    std::int16_t row;
    std::int16_t x;
    std::int16_t y;
    std::uint8_t facing;
};
constexpr std::array<BlockadePoint, 16> BlockadePoints = {{
    {102, 33, 0, 0, 6},
    {114, 33, 0, 0, 6},
    {118, 33, 0, 0, 6},
    {132, 33, 0, 0, 6},
    {134, 33, 0, 0, 6},
    {143, 33, 0, 0, 6},
    {107, 35, 2872, 965, 6},
    {138, 35, 3846, 1005, 0},
    {171, 35, 4917, 965, 6},
    {201, 35, 5859, 1005, 0},
    {122, 35, 3333, 1000, 0},
    {155, 35, 4415, 970, 6},
    {178, 35, 5123, 1000, 0},
    {216, 35, 6357, 970, 6},
    {130, 35, 0, 0, 6},
    {162, 35, 0, 0, 6},
}};

// A blockade starts only while the train is this far short of the demonstrator's cell.
constexpr int kBlockadeLead = 500;

// The waits after the train sets off: a fixed part, and for some a random part of 20 x (0..49).
struct Wait {
    std::int32_t ticks;
    bool random;
};
constexpr std::array<Wait, 16> kWaits = {{
    {300, false},
    {700, false},
    {1200, false},
    {1400, false},
    {3600, true},
    {2400, true},
    {2000, false},
    {4800, true},
    {5500, true},
    {4000, true},
    {3200, false},
    {2700, true},
    {6400, true},
    {3200, true},
    {400, true},
    {6000, true},
}};
constexpr int kWaitDraws = 50;
constexpr std::int32_t kWaitStep = 20;

// The crowd walks into this area once gate 1 is open.
constexpr float kCrowdMaxX = 2000.0f;
constexpr float kCrowdMinY = 1120.0f;
constexpr int kCrowdAreaX = 1200;
constexpr int kCrowdAreaWidth = 500;
constexpr int kCrowdAreaY = 1000;
constexpr int kCrowdAreaHeight = 90;
constexpr std::int32_t kPhraseOff = 17;

// Person animations and the blockade orders.
// The demonstrators lie on the rails in their animation 3 and kneel in 4; the cutter works in 2.
constexpr std::uint16_t kAnimOnRails = 3;
constexpr std::uint16_t kAnimKneeling = 4;
constexpr std::uint16_t kAnimCutting = 2;
constexpr std::uint8_t kOpRaiseGateFlag = 190;
constexpr std::uint16_t kNoHouse = 0xFFFF;
constexpr std::uint8_t kOpObstacle1 = 212;
constexpr std::uint8_t kOpObstacle2 = 213;
constexpr std::uint8_t kOpLightFire = 214;
constexpr std::uint8_t kOpChain = 215;
constexpr std::uint8_t kOpCutFree = 216;
constexpr std::int32_t kSilent = -1;
constexpr std::int32_t kFireTicks = 400;
constexpr int kObstacleDx = -21;
constexpr int kObstacleDy = -17;
constexpr std::uint8_t kObstacleBlock = 8;
constexpr std::uint8_t kFlatLayer = 1;
constexpr std::uint8_t kPileBlock = 15;
constexpr int kCutSound = 72;
// The cutter stands this far from the chained demonstrator, facing him.
constexpr int kCutterDx = 16;
constexpr int kCutterDy = 10;
constexpr std::uint8_t kCutterFacing = 9;
constexpr std::int16_t kCraneMode = 9;
constexpr std::uint8_t kOpWaitAtObject = 70;

// The container's map column from which the mission is won.
constexpr int kGoalColumn = 287;
constexpr std::uint32_t kMostDead = 3;

SonderObj* SlotOf(std::int16_t slot, std::int16_t type) {
    SonderObj* o = SonderObjAt(slot);
    return o != nullptr && o->type == type ? o : nullptr;
}

void InitLevelM10() {
    ScrollCols = static_cast<std::int16_t>(MapWidth - 6);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 2);
    ViewOrigin = {1150, 780};
    HomeView = {4350, 0};
    RoadEntry = {4920, -100, 250, 7};
    RoadExit = {7975, static_cast<std::int16_t>(kCellHeight * ScrollRows + 150), kEdgeBottom};
    Money += 20000;
    KarteMarker = KarteMarkers[10];
    BriefingBox.x = 180;
    BriefingBox.y = 100;
    GateOpening1 = 0;
    GateOpening2 = 0;
    GateOpening3 = 0;
    BlockadeActive = 0;
}

void InitPersonenM10() {
    PersonCount = 90;
    AllocPersonen();
    for (const Demonstrator& d : kDemonstrators) CreateGaffer(d.type, d.x, 0, 0, 7, 0);
    for (const Standing& s : kFurtherPersons) CreatePersonAt(s.x, s.y, 0, s.direction);
}

void InitFahrzeugeM10() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
}

// No traffic, no onlooker targets, no pedestrians, no houses and no fire.
void InitZFWegeM10() {}
void InitGafferZieleM10() {
    GafferZielCount = 0;
    AllocGafferZiele();
}
void InitPassantenWegeM10() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}
void InitHousesM10() {
    HouseCount = 0;
    InitHouseList();
}
void InitBrandM10() {}

void InitSonderObjM10() {
    SonderObjTypCount = MissionSonderObjTypCount(10);
    SonderObjCount = kFixedSonderObjM10;
    AllocSonderObj();
    if (!LoadMissionSonderObjTypen(10)) return;
    PlaceSonderObjs(kSonderObjM10);
}

// Led by a police officer or another of the player's people (types 0..3).
bool LedByStaff(const Person& p) {
    const PersonLink link = DecodePersonLink(p.link);
    if (link.kind != PersonLinkKind::Partner) return false;
    const Person* leader = UsedPersonAt(link.index);
    return leader != nullptr && leader->type >= 0 && leader->type <= kLastStaffLeaderTyp;
}

// Idle and free to be sent: no orders, on the map, no casualty, run by the script, not led.
bool FreeToSend(const Person& p) {
    return p.type != -1 && p.orders == nullptr && p.offMap == 0 && p.casualty == 0 &&
           (p.controlFlags & 1) != 0 && !LedByStaff(p);
}

// A gate moves only while its slot holds it; at its end the flag clears and its sound stops.
// True on the tick it arrives.
bool MoveGate(std::uint8_t& flag, const Gate& g, float dx, float dy, bool alongX, float bound) {
    if (flag == 0) return false;
    SonderObj* gate = SlotOf(g.slot, g.typ);
    if (gate == nullptr) return false;
    gate->x += dx;
    gate->y += dy;
    if ((alongX ? gate->x : gate->y) >= bound) return false;
    flag = 0;
    StopSound(kGateSound);
    return true;
}

void MoveGates() {
    MoveGate(GateOpening1, kGates[0], -1.0f, 0.0f, true, kGate1OpenX);
    if (MoveGate(GateOpening2, kGates[1], kGateLiftDx, kGateLiftDy, false, kGate2OpenY))
        RunPersonBefehl193M10(-1);
    MoveGate(GateOpening3, kGates[2], kGateLiftDx, kGateLiftDy, false, kGate3OpenY);
}

bool Gate1Open() {
    const SonderObj* gate = SlotOf(kGate1, kGate1Typ);
    return gate != nullptr && gate->x < kGate1OpenX;
}

void SendCrowdIn() {
    if (!Gate1Open()) return;
    for (std::int16_t i = kFirstCrowd; i <= kLastCrowd; ++i) {
        Person* p = UsedPersonAt(i);
        if (p == nullptr || p->type != kCrowdTyp || p->x >= kCrowdMaxX || p->y <= kCrowdMinY ||
            !FreeToSend(*p))
            continue;
        const int x = kCrowdAreaX + Rand() % kCrowdAreaWidth;
        const int y = kCrowdAreaY + Rand() % kCrowdAreaHeight;
        SetBefehl(*p, PersonTypOf(*p), kOpMove, kPhraseOff, x, y, 0, 0, 0);
    }
}

void SendBlockades() {
    if (BlockadeActive != 1) return;
    for (std::int16_t i = 0; i <= kLastDemonstrator; ++i) {
        const Person* p = UsedPersonAt(i);
        if (p == nullptr || p->present == 0 || p->house != kNoHouse || !FreeToSend(*p)) continue;
        StartBlockadeM10(i);
    }
}

void UpdateMissionM10() {
    MoveGates();
    SendCrowdIn();
    SendBlockades();
}

// The gate under the mouse that a member of the player's people (types 0..3) may open: still
// exactly where it stood closed.
const Gate* GateToOpen() {
    if (HoverKind != kHoverSonderObj) return nullptr;
    const std::int16_t mode = SignedSelectionMode();
    if (mode < PersonSelection(0) || mode > PersonSelection(kLastStaffLeaderTyp) ||
        UsedPersonAt(SelectedIndex) == nullptr)
        return nullptr;
    for (const Gate& g : kGates) {
        if (HoverIds[0] != static_cast<std::uint16_t>(g.slot)) continue;
        const SonderObj* o = SlotOf(g.slot, g.typ);
        return o != nullptr && o->x == g.closedX ? &g : nullptr;
    }
    return nullptr;
}

// The crane may take the container while the train stands.
bool CraneTakesContainer() {
    if (HoverKind != kHoverSonderObj || HoverIds[0] != static_cast<std::uint16_t>(kContainer))
        return false;
    const SonderObj* o = SlotOf(kContainer, kContainerTyp);
    return o != nullptr && o->user >= kTransportStopped && SignedSelectionMode() == kCraneMode &&
           UsedFahrzeugAt(SelectedIndex) != nullptr;
}

std::uint8_t CursorOnSonderObjM10() {
    if (GateToOpen() == nullptr && !CraneTakesContainer()) return 0;
    CursorId = kCursorRescue;
    return 1;
}

// The opener's point beside the gate, in whole pixels; flag is the gate's mission flag.
void SendGateOpener(const Gate& g) {
    Person& p = *UsedPersonAt(SelectedIndex);
    const SonderObj& o = *SonderObjAt(g.slot);
    const SonderObjTyp* t = SonderObjTypAt(o.type);
    if (t == nullptr) return;
    float x = o.x;
    float y = o.y;
    if (g.slot == kGate1) {
        x += static_cast<float>((t->boxX1 - t->boxX0) / 2);
        y += static_cast<float>(t->boxY1 + 7);
    } else if (g.slot == kGate2) {
        x += static_cast<float>(t->boxX0 - 7);
        y += static_cast<float>((t->boxY1 - t->boxY0) / 2);
    } else {
        x += static_cast<float>(t->boxX1 + 10);
        y += static_cast<float>((t->boxY1 - t->boxY0) / 2 + 18);
    }
    const int px = TruncInt(x);
    const int py = TruncInt(y);
    GiveOrder(p, PersonTypOf(p), kOpMove, g.phrase, px, py);
    ThenOrder(p, kOpRaiseGateFlag, px, py, g.slot - kGate1);
}

std::uint8_t ClickOnSonderObjM10() {
    if (const Gate* g = GateToOpen(); g != nullptr) {
        SendGateOpener(*g);
        return 1;
    }
    if (!CraneTakesContainer()) return 0;
    if (SendCraneToObject(kContainer) == 0) return 0;
    ThenOrder(*UsedFahrzeugAt(SelectedIndex), kOpWaitAtObject, kContainer);
    return 1;
}

// The chained demonstrator under the mouse, lying on the rails.
Person* ChainedUnderMouse() {
    if (HoverKind != kHoverPerson) return nullptr;
    Person* p = UsedPersonAt(HoverIds[0]);
    return p != nullptr && p->type == kChainedTyp && p->anim == kAnimOnRails ? p : nullptr;
}

std::uint8_t CursorOnPersonM10() {
    if (ChainedUnderMouse() == nullptr) return 0;
    CursorId = EntranceWorkerSelection(SignedSelectionMode()) ? kCursorRescue : kCursorSelect;
    return 1;
}

std::uint8_t ClickOnPersonM10() {
    Person* chained = ChainedUnderMouse();
    if (chained == nullptr) return 0;
    const auto index = static_cast<std::int16_t>(HoverIds[0]);
    Person* cutter = UsedPersonAt(SelectedIndex);
    if (EntranceWorkerSelection(SignedSelectionMode()) && cutter != nullptr) {
        const int x = TruncInt(chained->x) + kCutterDx;
        const int y = TruncInt(chained->y) + kCutterDy;
        GiveOrder(*cutter, PersonTypOf(*cutter), kOpMove, kPhraseOff, x, y);
        ThenOrder(*cutter, kOpTurn, x, y, kCutterFacing);
        ThenOrder(*cutter, kOpCutFree, index);
        return 1;
    }
    for (Fahrzeug& v : Fahrzeuge) v.selected = 0;
    for (Person& p : Personen) p.selected = 0;
    SelectedIndex = static_cast<std::uint16_t>(index);
    SelectionMode = static_cast<std::uint16_t>(PersonSelection(chained->type));
    chained->selected = 1;
    return 1;
}

// The frame at which the container's explosion wrecks it.
int ContainerDamageFrame() {
    const SonderObjTyp* t = SonderObjTypAt(kContainerTyp);
    const int kind = t != nullptr ? t->explosionKind : 0;
    if (kind < 0 || kind >= kExplosionKinds) return kLastExplosionFrame;
    return kExplosionKindTable[static_cast<std::size_t>(kind)].damageFrame;
}

void CheckMissionM10() {
    const SonderObj* container = SlotOf(kContainer, kContainerTyp);
    const std::int16_t status = container != nullptr ? container->user : kTransportArrived;
    if (status >= kTransportRunOver) {
        // The run-over demonstrator is hurt once; a stale or foreign number hurts nobody.
        const std::int32_t run = status - kTransportRunOver;
        if (const Person* p = UsedPersonAt(run);
            p != nullptr && PersonInWorld(*p) && p->casualty == 0)
            InjurePerson(static_cast<std::int16_t>(run), 11, 15, 0);
        ShowMissionFailed(kFailAfterExplosions, W("Demonstrant getötet!"));
        return;
    }
    if (status == kTransportBlocked) {
        ShowMissionFailed(kFailAfterExplosions, W("Blockade des Zuges nicht beseitigt!"));
        return;
    }
    if (container != nullptr && ExplosionPastFrame(kContainer, ContainerDamageFrame())) {
        ShowMissionFailed(kFailNow, W("Atommüll-Behälter zerstört!"));
        return;
    }
    if (ToteCount >= kMostDead) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (LostBoughtFahrzeugCount + LostMissionFahrzeugCount >= 1) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Fahrzeuge zerstört!"));
        return;
    }
    if (container == nullptr || RescuePending()) return;
    if (CellFromPixel(TruncInt(container->x), TruncInt(container->y)).column >= kGoalColumn)
        ShowWellDone();
}

void EvaluateMissionM10() {
    const int tote = WriteDeadLine(ResultLines[0], 50);
    const int zeit = WriteTimeLine(ResultLines[1], 12600, 54000);
    const int geld = WriteMoneyLine(ResultLines[2], 5000);
    EvaluationEfficiency = (tote + zeit + geld) / 3;
    FinishEvaluation(20000);
}

// The person running one of the blockade orders, on his point and facing his way; otherwise his
// orders go and null is returned.
Person* AtBlockadePoint(std::int16_t index) {
    Person* p = RunningPerson(index);
    if (p == nullptr) return nullptr;
    const Befehl& order = *p->orders;
    if (MissionNummer != kMission || !PersonStandsAt(*p, order.aInt(), order.bInt()) ||
        p->direction != order.cInt()) {
        ClearBefehle(*p);
        return nullptr;
    }
    return p;
}

bool AnimationDone(const Person& p) {
    return p.frame + 1 >= PersonAnimSlot(p.type, p.direction, p.anim).frames;
}

// A new object in a free slot, on the map; false when no slot is free.
bool PlaceNew(std::int16_t type, int x, int y, std::uint8_t blockMask, std::uint8_t layer) {
    const std::int16_t slot = FindFreeSonderObj();
    if (slot < 0) return false;
    CreateSonderObj(slot, type, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0,
                    blockMask, layer, 0.0f, 0);
    return true;
}

// The point's map cell, or -1 outside the map.
int CellAt(const Befehl& order) {
    const CellPos c = CellFromPixel(order.aInt(), order.bInt());
    return CellInMap(c.column, c.row) ? CellIndex(c.column, c.row) : -1;
}

}  // namespace

void StartBlockadeM10(std::int16_t index) {
    if (index < 0 || index > kLastDemonstrator) return;
    Person* p = UsedPersonAt(index);
    const SonderObj* train = SonderObjAt(kTrain);
    if (p == nullptr || train == nullptr) return;
    const BlockadePoint& b = BlockadePoints[static_cast<std::size_t>(index)];
    if (train->x > static_cast<float>(kCellWidth * b.column - 16 * b.row - kBlockadeLead)) return;
    // One already chained stays so: a walk, even onto his own point, would stand him up again
    // every tick, and a cutter could never reach him lying.
    if (p->type == kChainedTyp && p->anim == kAnimOnRails) return;
    const bool layer = p->type == kObstacleLayer1Typ || p->type == kObstacleLayer2Typ;
    const int x = layer ? b.x : kCellWidth * b.column - 16 * b.row;
    const int y = layer ? b.y : kCellHeight * b.row;
    AppendBefehl(*p, kOpMove, x, y, 0, 0, 0);
    AppendBefehl(*p, kOpTurn, x, y, b.facing, 0, 0);
    std::uint8_t op = 0;
    if (p->type == kObstacleLayer1Typ)
        op = kOpObstacle1;
    else if (p->type == kObstacleLayer2Typ)
        op = kOpObstacle2;
    else if (p->type == kChainedTyp)
        op = kOpChain;
    else if (p->type == kFireLighterTyp && CellInMap(b.column, b.row) &&
             MapCells[static_cast<std::size_t>(CellIndex(b.column, b.row))].terrain == kTreeTerrain)
        op = kOpLightFire;
    if (op != 0) AppendBefehl(*p, op, x, y, b.facing, 0, 0);
}

void RunPersonBefehl193M10(std::int16_t person) {
    // Run as an order it goes first, so that a demonstrator running it keeps his wait.
    if (Person* p = RunningPerson(person)) PopBefehl(*p);
    if (MissionNummer != kMission) return;
    if (SlotOf(kTrain, kTrainTyp) != nullptr) SetSonderObjCommand(kTrain, kCmdTransport, 0, 0, 0);
    for (std::int16_t i = 0; i <= kLastDemonstrator; ++i) {
        const Wait& w = kWaits[static_cast<std::size_t>(i)];
        Person* p = UsedPersonAt(i);
        const std::int32_t extra = w.random ? kWaitStep * (Rand() % kWaitDraws) : 0;
        if (p != nullptr)
            SetBefehl(*p, PersonTypOf(*p), kOpWait, kSilent, w.ticks + extra, 0, 0, 0, 0);
    }
    BlockadeActive = 1;
}

// Orders 212 and 213: lie down on the point, get up and leave an obstacle on the rails.
void RunPersonBefehl212M10(std::int16_t index) {
    Person* p = AtBlockadePoint(index);
    if (p == nullptr) return;
    Befehl& order = *p->orders;
    if (FirstBefehlTick(order)) {
        SetPersonAnim(index, kAnimOnRails);
        return;
    }
    if (!AnimationDone(*p)) return;
    // Without a free slot he lies on and tries again next tick.
    if (!PlaceNew(kObstacleTyp, order.aInt() + kObstacleDx, order.bInt() + kObstacleDy,
                  kObstacleBlock, kFlatLayer))
        return;
    SetPersonAnim(index, kAnimStand);
    PopBefehl(*p);
}

void RunPersonBefehl214M10(std::int16_t index) {
    Person* p = AtBlockadePoint(index);
    if (p == nullptr) return;
    Befehl& order = *p->orders;
    const int cell = CellAt(order);
    if (cell < 0 || static_cast<std::size_t>(cell) >= BrandStates.size()) {
        ClearBefehle(*p);
        return;
    }
    if (FirstBefehlTick(order)) SetPersonAnim(index, kAnimOnRails);
    if (BrandStates[static_cast<std::size_t>(cell)].burning != 0) {
        SetPersonAnim(index, kAnimStand);
        PopBefehl(*p);
        return;
    }
    if (order.dInt() < kFireTicks) order.setD(order.dInt() + 1);
    // Without a free slot the count waits at its end.
    if (order.dInt() < kFireTicks ||
        !PlaceNew(kSobjHolzstapel, order.aInt(), order.bInt(), kPileBlock, 0))
        return;
    BrandStates[static_cast<std::size_t>(cell)].fuel = 0;
    brand::SetBurntMapCell(static_cast<std::size_t>(cell));
    SetPersonAnim(index, kAnimStand);
    PopBefehl(*p);
}

void RunPersonBefehl215M10(std::int16_t index) {
    Person* p = AtBlockadePoint(index);
    if (p == nullptr) return;
    if (FirstBefehlTick(*p->orders)) {
        SetPersonAnim(index, kAnimKneeling);
        return;
    }
    if (!AnimationDone(*p)) return;
    SetPersonAnim(index, kAnimOnRails);
    PopBefehl(*p);
}

void RunPersonBefehl216M10(std::int16_t index) {
    Person* worker = RunningPerson(index);
    if (worker == nullptr) return;
    Befehl& order = *worker->orders;
    const std::int32_t chainedIndex = MissionNummer == kMission ? order.aInt() : -1;
    Person* chained = chainedIndex >= 0 && chainedIndex <= kLastDemonstrator
                          ? UsedPersonAt(chainedIndex)
                          : nullptr;
    if (chained == nullptr || chained->type != kChainedTyp || worker->direction != kCutterFacing ||
        !PersonStandsAt(*worker, TruncInt(chained->x) + kCutterDx,
                        TruncInt(chained->y) + kCutterDy)) {
        ClearBefehle(*worker);
        return;
    }
    if (FirstBefehlTick(order)) {
        SetPersonAnim(index, kAnimCutting);
        PlaySoundFx(kCutSound, kOwnerPerson, index, 0, 0, 0, kSoundDepth);
        return;
    }
    if (!AnimationDone(*worker)) return;
    SetPersonAnim(index, kAnimStand);
    SetPersonAnim(static_cast<std::int16_t>(chainedIndex), kAnimStand);
    UpdatePersonDrawPos(*chained);
    SetBefehl(*chained, PersonTypOf(*chained), kOpHold, kSilent, 0, 0, 0, 0, 0);
    PopBefehl(*worker);
}

const MissionHooks kMissionHooksM10{
    .InitLevel = InitLevelM10,
    .InitHouses = InitHousesM10,
    .InitZFWege = InitZFWegeM10,
    .InitPassantenWege = InitPassantenWegeM10,
    .InitFahrzeuge = InitFahrzeugeM10,
    .UpdateMission = UpdateMissionM10,
    .CheckMission = CheckMissionM10,
    .InitBrand = InitBrandM10,
    .InitSonderObj = InitSonderObjM10,
    .InitPersonen = InitPersonenM10,
    .InitGafferZiele = InitGafferZieleM10,
    .CursorOnSonderObj = CursorOnSonderObjM10,
    .ClickOnSonderObj = ClickOnSonderObjM10,
    .ClickOnPerson = ClickOnPersonM10,
    .EvaluateMission = EvaluateMissionM10,
    .CursorOnPerson = CursorOnPersonM10,
};

}  // namespace kv
