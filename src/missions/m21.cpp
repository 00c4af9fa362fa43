// Mission 21: an airliner has made a forced landing in a field; one engine burns.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/random.h"
#include "core/view.h"
#include "media/sound_slots.h"
#include "media/sound_table.h"
#include "media/unit_sounds.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/input/selected_unit.h"
#include "mission/scroll_view.h"
#include "missions/airliner_points.h"
#include "missions/approach_points.h"
#include "missions/chain_walk.h"
#include "missions/mission_checks.h"
#include "missions/mission_objects.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/water_on_point.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_injury.h"
#include "persons/person_lead.h"
#include "persons/person_link.h"
#include "persons/person_rescue.h"
#include "persons/person_windows.h"
#include "persons/personen.h"
#include "persons/rescue_tables.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/explosions.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

constexpr int kMission = 21;

// ---------------------------------------------------------------------------------------------
// The mission's words in the scratch area (the explosion flag, S7, lives in src/core because the
// fire model reads it).

// The first and the fifth onlooker, whom the passenger script moves; -1 none.
std::int16_t& PassengerIndexA() {
    return SignedWord(MissionScratch.S0);
}
std::int16_t& PassengerIndexB() {
    return SignedWord(MissionScratch.S1);
}
// Persons standing on the ladder's basket at the fuselage; the fuselage is not solid meanwhile.
std::uint16_t& BasketTransferCount() {
    return MissionScratch.S2;
}
// The burning engine's heat count; it explodes at kEngineExplodes.
std::int32_t& EngineFireTimer() {
    return MissionScratch.S3;
}
// Ticks the fuselage has burnt without a break.
std::int32_t& FuselageFireTicks() {
    return MissionScratch.S4;
}

// ---------------------------------------------------------------------------------------------
// The aircraft's slots and types.

constexpr std::int16_t kFuselageSlot = 0;
constexpr std::int16_t kRearWing1Slot = 3;
constexpr std::int16_t kRearWing2Slot = 4;
constexpr std::int16_t kFrontWing1Slot = 5;
constexpr std::int16_t kFrontWing2Slot = 6;
constexpr std::int16_t kEngineSlot = 7;
constexpr std::int16_t kBurningEngineTyp = 31;
// The parts whose fire keeps the mission going: the fuselage and the four wing parts.
constexpr std::array<std::int16_t, 5> kAircraftParts = {
    kFuselageSlot, kRearWing1Slot, kRearWing2Slot, kFrontWing1Slot, kFrontWing2Slot};

constexpr std::int32_t kEngineExplodes = 60000;
// The explosion sets front wing 2 alight and cools the other parts so that they take long to
// catch from it.
constexpr std::int32_t kFrontWing2Heat = 4000;
constexpr std::int32_t kFrontWing1Heat = -17000000;
constexpr std::int32_t kRearWing2Heat = -17000000;
constexpr std::int32_t kRearWing1Heat = -3000000;
constexpr std::int32_t kFuselageHeat = -12000000;

constexpr std::int32_t kFuselageFireLimit = 4800;
constexpr std::uint32_t kMaxDead = 4;
constexpr std::uint32_t kModeMission = 2;
constexpr int kSoundAircraftFire = kFirstMissionSound;

void InitLevelM21() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 1);
    ViewOrigin = {1750, 360};
    HomeView = {0, 1950};
    RoadEntry = {-100, 2309, 250, 3};
    RoadExit = {-150, 2227, kEdgeLeft};
    Money += 40000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 190;
    BriefingBox.y = 100;
    PassengerIndexA() = -1;
    PassengerIndexB() = -1;
    BasketTransferCount() = 0;
    EngineFireTimer() = 0;
    FuselageFireTicks() = 0;
    MissionScratch.S5 = 0;
    MissionScratch.S6 = 0;
    FirstIgnitionFlagM21 = 0;
}

// ---------------------------------------------------------------------------------------------
// Set-up.

// An open field: no houses, traffic, pedestrians, onlooker targets or fires.
void InitHousesM21() {
    HouseCount = 0;
    InitHouseList();
}
void InitBrandM21() {}
void InitZFWegeM21() {}
void InitPassantenWegeM21() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}
void InitGafferZieleM21() {
    GafferZielCount = 0;
    AllocGafferZiele();
}
void InitFahrzeugeM21() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
}

// Passengers standing about; the first and the fifth are the ones the passenger script moves.
constexpr std::array<MissionGaffer, 8> kGafferM21 = {{
    {27, 1704, 701, 10},
    {28, 2034, 415, 5},
    {29, 2595, 832, 8},
    {30, 3037, 1039, 2},
    {28, 2421, 607, 7},
    {29, 2423, 567, 5},
    {27, 2388, 573, 4},
    {31, 2357, 547, 3},
}};
constexpr std::size_t kPassengerA = 0;
constexpr std::size_t kPassengerB = 4;

struct PlacedCasualty {
    std::int8_t type;
    std::int16_t x;
    std::int16_t y;
    std::uint8_t direction;
    std::int32_t energy;
    std::uint16_t loss;
};
constexpr std::array<PlacedCasualty, 9> kVerletzteM21 = {{
    {27, 2305, 547, 3, 500000, 10},
    {29, 2287, 569, 7, 500000, 20},
    {31, 2248, 549, 1, 200000, 2},
    {28, 2175, 569, 9, 800000, 25},
    {30, 1982, 552, 3, 599999, 10},
    {28, 2025, 561, 7, 400000, 8},
    {31, 2365, 679, 9, 200000, 5},
    {30, 2524, 740, 7, 699999, 20},
    {27, 2495, 818, 1, 400000, 10},
}};
constexpr std::int16_t kCasualtyHeal = 300;

void InitPersonenM21() {
    PersonCount = 80;
    AllocPersonen();
    LoadPersonTyp(49);
    LoadPersonTyp(50);
    LoadPersonTyp(51);
    for (std::size_t k = 0; k < kGafferM21.size(); ++k) {
        const MissionGaffer& g = kGafferM21[k];
        const std::int16_t index = CreateGaffer(g.type, g.x, g.y, 0, g.direction, 0);
        if (k == kPassengerA) PassengerIndexA() = index;
        if (k == kPassengerB) PassengerIndexB() = index;
    }
    for (const PlacedCasualty& c : kVerletzteM21)
        CreateVerletzter(c.type, c.x, c.y, 0, c.direction, c.energy, c.loss, kCasualtyHeal, 0);
}

// Two places where a pontoon can be laid across the water south of the field.
void InitPontonPunkteM21() {
    PontonPunktCount = 2;
    AllocPontonPunkte();
    AddPontonPunkt(860, 1350, 1, 13, 2);
    AddPontonPunkt(1500, 1140, 1, 25, 2);
}

constexpr std::int16_t kFixedSonderObjM21 = 30;
// The aircraft, then luggage and scrap lying flat. The fuselage and its door do not block by
// mask: the fuselage is solid through its visible flag, which the basket transfers clear.
constexpr std::array<MissionSonderObj, 15> kSonderObjM21 = {{
    {0, 18, 1824, 505, 0, 0},
    {1, 19, 1845, 588, 0, 0},
    {4, 22, 2080, 360, 15, 0},
    {3, 21, 2272, 287, 15, 0},
    {5, 23, 2248, 771, 15, 0},
    {6, 24, 2095, 644, 15, 0},
    {7, 31, 2077, 702, 15, 0},
    {13, 41, 2405, 718, 0, 1},
    {14, 42, 2164, 801, 0, 1},
    {15, 43, 2474, 937, 0, 1},
    {16, 44, 2542, 880, 0, 1},
    {17, 45, 1948, 846, 0, 1},
    {18, 40, 2069, 673, 0, 1},
    {19, 40, 2507, 704, 0, 1},
    {20, 40, 2312, 676, 0, 1},
}};

void InitSonderObjM21() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = kFixedSonderObjM21;
    AllocSonderObj();
    if (!LoadMissionSonderObjTypen(kMission)) return;
    PlaceSonderObjs(kSonderObjM21);
}

// ---------------------------------------------------------------------------------------------
// The tick script: engine fire, fuselage fire and the aircraft's fire sound.

bool SlotBurns(std::int16_t slot) {
    const SonderObj* o = SonderObjAt(slot);
    return o != nullptr && o->type != -1 && o->burning != 0;
}

bool AnyAircraftPartBurns() {
    for (const std::int16_t slot : kAircraftParts)
        if (SlotBurns(slot)) return true;
    return false;
}

void SetHeat(std::int16_t slot, std::int32_t heat) {
    if (SonderObj* o = SonderObjAt(slot)) o->heat = heat;
}

// Vehicles whose water cannon is aimed at the engine or the front wings beside it.
int CannonsOnEngine() {
    int n = 0;
    for (const Fahrzeug& v : Fahrzeuge) {
        if (v.type == -1 || HeadBefehlOpcode(v) != kOpCannonAtObject) continue;
        // The cannon's order holds the point it sprays first and the object after it.
        const std::int32_t target = v.orders->cInt();
        if (target == kFrontWing1Slot || target == kFrontWing2Slot || target == kEngineSlot) ++n;
    }
    return n;
}

// One cannon only slows the heating; two cool the engine; more crowd each other and do not.
std::int32_t EngineHeatStep(int cannons) {
    if (cannons == 1) return 1;
    if (cannons == 2) return -1;
    return 2;
}

// The burning engine heats up until it explodes, once: the flag stops the step while the
// explosion still shows the engine's type, so the heats are set and the flag raised only once.
void UpdateEngineFire() {
    const SonderObj* engine = SonderObjAt(kEngineSlot);
    if (engine == nullptr || engine->type != kBurningEngineTyp || FirstIgnitionFlagM21 != 0) return;
    std::int32_t& timer = EngineFireTimer();
    timer += EngineHeatStep(CannonsOnEngine());
    if (timer < 0) timer = 0;
    if (timer < kEngineExplodes) return;
    ExplodeSonderObj(kEngineSlot);
    FirstIgnitionFlagM21 = 1;
    SetHeat(kFrontWing2Slot, kFrontWing2Heat);
    SetHeat(kFrontWing1Slot, kFrontWing1Heat);
    SetHeat(kRearWing2Slot, kRearWing2Heat);
    SetHeat(kRearWing1Slot, kRearWing1Heat);
    SetHeat(kFuselageSlot, kFuselageHeat);
}

void UpdateFireSound() {
    if (SoundOn == 0) return;
    if (!AnyAircraftPartBurns()) {
        StopSound(kSoundAircraftFire);
        return;
    }
    if (GameMode == kModeMission && IsSoundPlaying(kSoundAircraftFire) == 0)
        PlaySoundFx(kSoundAircraftFire, kOwnerNone, -1, 1, 0, 0, kSoundDepth);
}

void UpdateAircraftFire() {
    if (SonderObj* fuselage = SonderObjAt(kFuselageSlot))
        fuselage->visible = BasketTransferCount() == 0 ? 1 : 0;
    UpdateEngineFire();
    FuselageFireTicks() = SlotBurns(kFuselageSlot) ? FuselageFireTicks() + 1 : 0;
    UpdateFireSound();
}

// ---------------------------------------------------------------------------------------------
// The rescue tasks at the aircraft: the cushion places and the ladder's basket at the front door,
// the door, trees and cannons, the passengers who jump or wander into the water, and pulling them
// out.

constexpr std::int16_t kDoorSlot = 1;
constexpr std::int16_t kDoorTyp = 19;
constexpr std::int16_t kCutTreeTyp = 37;
constexpr std::int16_t kLiftTreeTyp = 39;
constexpr std::uint16_t kNoHouse = 0xFFFF;
constexpr std::uint16_t kNoVehicle = 0xFFFF;

constexpr std::int32_t kSilent = -1;
constexpr std::int32_t kPhraseMoving = 14;
constexpr std::int32_t kPhraseGoing = 15;
constexpr std::int32_t kPhraseUnderstood = 17;

constexpr std::uint8_t kOpJumpIntoWater = 224;
constexpr std::uint8_t kOpClimbDown = 225;
constexpr std::uint8_t kOpIntoBasket = 226;
constexpr std::uint8_t kOpSeizeFromWater = 227;
constexpr std::uint8_t kOpSetDownFromBasket = 83;
constexpr std::uint8_t kOpPickUpObject = 179;

// The two places on the map: the front door, where the ladder's basket docks, and the second
// exit. Corners included.
struct Place {
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
    Point16 cushion;  // where the cushion crew stands
    Point16 jump;     // where a passenger jumps from, facing 7
};
constexpr std::array<Place, 2> kPlaces = {{
    {1825, 570, 1884, 629, {1837, 690}, {1855, 600}},
    {2391, 577, 2450, 636, {2403, 697}, {2421, 607}},
}};
constexpr int kNoPlace = -1;
constexpr int kDoorPlace = 0;

// The ladder's stand for the door, and where the door's click puts it from the door's position.
constexpr Point16 kLadderStand{1774, 675};
constexpr int kDoorLadderDx = -61;
constexpr int kDoorLadderDy = 87;
constexpr std::int32_t kLadderFacing = 3;
constexpr std::int32_t kNoHouseArg = 65535;
// The basket at the door: column 2, position 0; home is column 3.
constexpr std::int32_t kDoorColumn = 2;
constexpr std::uint8_t kBasketHome = 3;
constexpr std::int8_t kAnimLadderUp = 3;
constexpr std::int8_t kAnimLadderUpTurned = 13;
// Where a person steps into the basket, and how it stands in it.
constexpr Point16 kBoardPoint{1863, 607};
constexpr float kBasketHeight = 108.0f;
constexpr float kBasketDy = 118.0f;
constexpr float kBasketDx = -7.0f;
constexpr float kLedDx = -11.0f;
// Set down from the basket: beside and above where it stood in it.
constexpr float kSetDownDx = 7.0f;
constexpr float kSetDownDy = -10.0f;

// The door worked open from the basket: order 183's cycles, rule and callback.
constexpr std::int32_t kDoorCycles = 12;
constexpr std::int32_t kDoorRule = -1;
constexpr std::uint32_t kDoorOpenSlot = 14;
constexpr std::uint8_t kFacingDoor = 1;

// The cutter's four spots round a tree, from its position.
struct TreeSpot {
    std::int16_t dx;
    std::int16_t dy;
    std::uint8_t facing;
};
constexpr std::array<TreeSpot, 4> kTreeSpots = {{{-7, 30, 1}, {-7, 18, 3}, {24, 0, 7}, {23, 6, 9}}};

// Passengers on the aircraft jump from inside this area when a cushion crew stands ready.
constexpr std::int16_t kCabinLeft = 1835;
constexpr std::int16_t kCabinTop = 525;
constexpr std::int16_t kCabinRight = 2455;
constexpr std::int16_t kCabinBottom = 612;
constexpr std::int32_t kCrewReach = 8;
constexpr std::uint8_t kJumpFacing = 7;
constexpr std::int32_t kRaisedSpot = 1;
constexpr std::int32_t kClimbDown = 70;
constexpr std::int8_t kCushionCrewTyp = 6;
constexpr int kPassengerCount = 4;

// Wandering: up to seven points, each after a wait of 100..280 ticks.
constexpr int kWanderSpread = 8;
constexpr int kWaitSteps = 10;
constexpr int kWaitStep = 20;
constexpr int kWaitLeast = 100;

// Into the water: close enough to be put on the point; the forms in the water and the plan.
constexpr std::int32_t kJumpReach = 31;
constexpr std::uint8_t kInWaterFlags = kPersonController | kPersonInDistress;
constexpr std::int16_t kDeadlineSeconds = 3600;
constexpr std::int8_t kSwimmerA = 49;
constexpr std::int8_t kSwimmerB = 50;
constexpr std::int8_t kSwimmerC = 51;

// Pulled out: who may, from where, and what the pulled-out person keeps.
constexpr std::int16_t kPullerFirst = PersonSelection(1);
constexpr std::int16_t kPullerLast = PersonSelection(3);
constexpr std::int32_t kPullSide = 20;
constexpr std::int32_t kPullReach = 30;
constexpr std::uint8_t kFacingFromLeft = 3;
constexpr std::uint8_t kFacingFromRight = 9;
constexpr int kPullSound = 40;
constexpr std::int32_t kPulledEnergy = 333333;
constexpr std::int32_t kPulledEnergySpread = 1000000;
constexpr std::uint8_t kPulledInjury = kInjureNoObject | kInjureNoPush;

// The world point under the mouse, in the view's 16-bit sums.
Point16 MouseWorld() {
    return {static_cast<std::int16_t>(ViewOrigin.x + MouseX),
            static_cast<std::int16_t>(ViewOrigin.y + MouseY)};
}

bool Inside(const Place& p, Point16 at) {
    return at.x >= p.left && at.x <= p.right && at.y >= p.top && at.y <= p.bottom;
}

bool DoorClosed() {
    const SonderObj* door = SonderObjAt(kDoorSlot);
    return door != nullptr && door->visible != 0;
}

// The place under the mouse; the door's place serves persons only once the door is open.
int PlaceAtMouse(bool forPerson) {
    const Point16 at = MouseWorld();
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        if (!Inside(kPlaces[i], at)) continue;
        if (forPerson && static_cast<int>(i) == kDoorPlace && DoorClosed()) return kNoPlace;
        return static_cast<int>(i);
    }
    return kNoPlace;
}

bool LadderUp(const Fahrzeug& v) {
    return v.anim == kAnimLadderUp || v.anim == kAnimLadderUpTurned;
}

// The basket stands while no basket order is at the vehicle's head.
bool BasketStands(const Fahrzeug& v) {
    const int op = HeadBefehlOpcode(v);
    return op != kOpBasketDown && op != kOpBasketUp && op != kOpBasketToColumn;
}

// A used F106 with its basket; null for any other index.
Fahrzeug* LadderAt(std::int32_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    return v != nullptr && v->type == kTypF106 && v->kanzel != nullptr ? v : nullptr;
}

// The ladder vehicle whose basket the person stands in; null when it stands in none.
Fahrzeug* BasketOf(const Person& p) {
    return p.basketVehicle == kNoVehicle ? nullptr : LadderAt(p.basketVehicle);
}

// The ladder drives to the point (through its image's hot spot), sets up facing 3 and lowers the
// basket.
void LadderTo(Fahrzeug& v, int px, int py) {
    const AnimSlot& slot = FahrzeugAnimSlot(kTypF106, 0, 0);
    const int x = px + slot.hotX;
    const int y = py + slot.hotY;
    GiveOrder(v, FahrzeugTypOf(v), kOpMove, kPhraseUnderstood, x, y);
    ThenOrder(v, kOpMove, x, y);
    ThenOrder(v, kOpWait, 1);
    ThenOrder(v, kOpTurn, x, y, kLadderFacing);
    ThenOrder(v, kOpSetUp, x, y, kLadderFacing, kNoHouseArg);
    ThenOrder(v, kOpBasketDown);
}

// The basket swings to the door's column, raised first when it is at home.
void BasketToDoor(Fahrzeug& v) {
    const FahrzeugTyp& t = FahrzeugTypOf(v);
    if (v.kanzel->column != kBasketHome) {
        GiveOrder(v, t, kOpBasketToColumn, kSilent, kDoorColumn);
        return;
    }
    GiveOrder(v, t, kOpBasketUp, kSilent);
    ThenOrder(v, kOpBasketToColumn, kDoorColumn);
}

// Not yet set up: to the stand; set up: the basket to the door.
void LadderOrBasket(Fahrzeug& v, int px, int py) {
    if (LadderUp(v))
        BasketToDoor(v);
    else
        LadderTo(v, px, py);
}

enum class AreaAction : std::uint8_t { None, Cushion, Ladder, SetDown };

struct AreaClick {
    AreaAction action = AreaAction::None;
    int place = kNoPlace;
    SelectedUnit sel;
};

AreaClick HoveredArea() {
    const SelectedUnit sel = CurrentSelection();
    if (sel.vehicle != nullptr && sel.mode == kTypF106 && sel.vehicle->kanzel != nullptr) {
        const int place = PlaceAtMouse(false);
        if (place != kDoorPlace) return {};
        return {AreaAction::Ladder, place, sel};
    }
    if (sel.person == nullptr || !IsPersonMode(sel.mode)) return {};
    const int place = PlaceAtMouse(true);
    if (place == kNoPlace) return {};
    if (sel.mode == PersonSelection(kCushionCrewTyp)) return {AreaAction::Cushion, place, sel};
    if (place == kDoorPlace && BasketOf(*sel.person) != nullptr)
        return {AreaAction::SetDown, place, sel};
    return {};
}

std::uint8_t CursorOnMapAreaM21() {
    if (HoveredArea().action == AreaAction::None) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnMapAreaM21() {
    const AreaClick c = HoveredArea();
    switch (c.action) {
        case AreaAction::Cushion: {
            Person& p = *c.sel.person;
            const Point16 at = kPlaces[static_cast<std::size_t>(c.place)].cushion;
            GiveOrder(p, PersonTypOf(p), kOpMove, kPhraseMoving, at.x, at.y);
            ThenOrder(p, kOpTurn, at.x, at.y, 1);
            return 1;
        }
        case AreaAction::Ladder:
            LadderOrBasket(*c.sel.vehicle, kLadderStand.x, kLadderStand.y);
            return 1;
        case AreaAction::SetDown: {
            Person& p = *c.sel.person;
            Fahrzeug& v = *BasketOf(p);
            BasketToDoor(v);
            ThenOrder(v, kOpSetDownFromBasket, SelectedIndex);
            SetPersonAnim(static_cast<std::int16_t>(SelectedIndex), kAnimStand);
            return 1;
        }
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Special objects: the door, the trees and the aircraft's parts.

enum class ObjAction : std::uint8_t { None, DoorLadder, OpenDoor, CutTree, LiftTree, Water };

struct ObjClick {
    ObjAction action = ObjAction::None;
    std::int16_t slot = -1;
    const SonderObj* o = nullptr;
    SelectedUnit sel;
};

bool IsAircraftPart(std::int16_t slot) {
    return slot == kFuselageSlot || (slot >= kRearWing1Slot && slot <= kEngineSlot);
}

bool IsDoorOpener(std::int16_t mode) {
    return mode == PersonSelection(9) || mode == PersonSelection(17) || mode == PersonSelection(22);
}

bool IsAircraftCannon(std::int16_t mode) {
    return mode == kTypF104 || mode == kTypF105 || mode == kTypF107;
}

ObjAction ActionOn(std::int16_t slot, const SonderObj& o, const SelectedUnit& sel) {
    const std::int16_t mode = sel.mode;
    if (o.type == kDoorTyp) {
        if (mode == kTypF106 && sel.vehicle != nullptr && sel.vehicle->kanzel != nullptr)
            return ObjAction::DoorLadder;
        if (IsDoorOpener(mode) && sel.person != nullptr && BasketOf(*sel.person) != nullptr)
            return ObjAction::OpenDoor;
    }
    if (o.type == kCutTreeTyp && mode == PersonSelection(1) && sel.person != nullptr &&
        sel.person->house == kNoHouse && sel.person->link == kNoLink)
        return ObjAction::CutTree;
    if (o.type == kLiftTreeTyp && mode == kTypF110 && sel.vehicle != nullptr)
        return ObjAction::LiftTree;
    if (IsAircraftPart(slot) && IsAircraftCannon(mode) && sel.vehicle != nullptr)
        return ObjAction::Water;
    return ObjAction::None;
}

ObjClick HoveredObj() {
    if (HoverKind != kHoverSonderObj) return {};
    const auto slot = static_cast<std::int16_t>(HoverIds[0]);
    const SonderObj* o = SonderObjAt(slot);
    if (o == nullptr || o->type == -1) return {};
    const SelectedUnit sel = CurrentSelection();
    return {ActionOn(slot, *o, sel), slot, o, sel};
}

std::uint8_t CursorOnSonderObjM21() {
    const ObjAction action = HoveredObj().action;
    if (action == ObjAction::None) return 0;
    CursorId = action == ObjAction::Water ? kCursorWater : kCursorRescue;
    return 1;
}

// The cutter goes to whichever spot round the tree it reaches first and takes the tree away.
void CutTree(Person& p, std::int16_t slot, const SonderObj& o) {
    const int x = TruncInt(o.x);
    const int y = TruncInt(o.y);
    GoalList goals;
    for (const TreeSpot& s : kTreeSpots)
        goals.push_back({static_cast<float>(x + s.dx), static_cast<float>(y + s.dy), s.facing, 0});
    GiveOrder(p, PersonTypOf(p), kOpGoals, kPhraseUnderstood, std::move(goals));
    ThenOrder(p, kOpPickUpObject, slot, x, y, kCutTreeTyp);
}

// From the basket: the person turns to the door where it stands and works it open.
void OpenDoor(Person& p) {
    GiveOrder(p, PersonTypOf(p), kOpTurn, kSilent, 0, 0, kFacingDoor);
    // The callback slot is the order's own e, so it is appended as it stands.
    AppendBefehl(p, kOpWorkAtSonderObj, kDoorSlot, kDoorTyp, kDoorCycles, kDoorRule, kDoorOpenSlot);
}

std::uint8_t ClickOnSonderObjM21() {
    const ObjClick c = HoveredObj();
    switch (c.action) {
        case ObjAction::DoorLadder:
            LadderOrBasket(*c.sel.vehicle, TruncInt(c.o->x) + kDoorLadderDx,
                           TruncInt(c.o->y) + kDoorLadderDy);
            return 1;
        case ObjAction::OpenDoor:
            OpenDoor(*c.sel.person);
            return 1;
        case ObjAction::CutTree:
            CutTree(*c.sel.person, c.slot, *c.o);
            return 1;
        case ObjAction::LiftTree:
            return SendCraneToObject(c.slot, kPhraseUnderstood);
        case ObjAction::Water:
            // The water cursor's click is the part's, whether the cannon could be sent or not.
            WaterOnPoint(c.slot);
            return 1;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Stepping into the basket at the door, and out of it.

// A person selected over a set-up F106 whose basket waits empty at the door.
struct BasketBoarding {
    Person* person = nullptr;
    std::int16_t vehicle = -1;
};

BasketBoarding HoveredBasket() {
    if (HoverKind != kHoverFahrzeug) return {};
    const auto index = static_cast<std::int16_t>(HoverIds[0]);
    const Fahrzeug* v = LadderAt(index);
    if (v == nullptr || !LadderUp(*v) || !BasketStands(*v)) return {};
    const KanzelState& k = *v->kanzel;
    if (k.column != kDoorColumn || k.position != 0 || k.persons != 0) return {};
    const SelectedUnit sel = CurrentSelection();
    if (sel.person == nullptr || !IsPersonMode(sel.mode)) return {};
    return {sel.person, index};
}

std::uint8_t CursorOnFahrzeugM21() {
    if (HoveredBasket().person == nullptr) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnFahrzeugM21() {
    const BasketBoarding b = HoveredBasket();
    if (b.person == nullptr) return 0;
    Person& p = *b.person;
    const std::int32_t phrase = LedBy(p) != nullptr ? kPhraseGoing : kPhraseUnderstood;
    GiveOrder(p, PersonTypOf(p), kOpMove, phrase, kBoardPoint.x, kBoardPoint.y);
    ThenOrder(p, kOpIntoBasket, kBoardPoint.x, kBoardPoint.y, b.vehicle, kDoorColumn);
    return 1;
}

// Into the basket as it stands at the door: higher up and a little left of the point.
void StandInBasket(Person& p, std::int32_t vehicle, KanzelState& k, float dx) {
    BoardBasket(p, vehicle, k);
    p.x += dx;
    p.y += kBasketDy;
    p.height = kBasketHeight;
    UpdatePersonDrawPos(p);
}

void RunPersonBefehl226(std::int16_t index) {
    Person* found = RunningPerson(index);
    if (found == nullptr) return;
    Person& p = *found;
    const Befehl& order = *p.orders;
    const std::int32_t vehicle = order.cInt();
    Fahrzeug* v = LadderAt(vehicle);
    if (v == nullptr || p.x != static_cast<float>(order.aInt()) ||
        p.y != static_cast<float>(order.bInt())) {
        ClearBefehle(p);
        return;
    }
    if (!BasketStands(*v)) return;
    KanzelState& k = *v->kanzel;
    StandInBasket(p, vehicle, k, kBasketDx);
    PassSelection(p, index, *v, vehicle);
    if (Person* led = LedBy(p)) {
        const auto ledIndex = static_cast<std::int16_t>(p.link - kLeadsLinkBase);
        led->x = p.x;
        led->y = p.y - kBasketDy;
        StandInBasket(*led, vehicle, k, kLedDx);
        ReleaseLedPerson(ledIndex, index, 0);
    }
    // Boarding without having been set down first must not wrap the count.
    if (BasketTransferCount() > 0) --BasketTransferCount();
    PopBefehl(p);
}

// Vehicle order 83: the basket's passenger is set down at the door, where there is room.
void RunFahrzeugBefehl83M21(std::int16_t vehicle) {
    Fahrzeug* v = RunningFahrzeug(vehicle);
    if (v == nullptr) return;
    Person* p = UsedPersonAt(v->orders->aInt());
    if (p != nullptr && v->kanzel != nullptr &&
        p->basketVehicle == static_cast<std::uint16_t>(vehicle)) {
        const float x = p->x + kSetDownDx;
        const float y = p->y - p->height + kSetDownDy;
        if (TestCollision(0, *p, PersonTypOf(*p), x, y, static_cast<std::uint8_t>(p->direction),
                          p->storey, static_cast<std::uint8_t>(p->anim), nullptr) == 0) {
            p->x = x;
            p->y = y;
            p->height = 0;
            UpdatePersonDrawPos(*p);
            if (v->kanzel->persons > 0) --v->kanzel->persons;
            p->basketVehicle = kNoVehicle;
            ++BasketTransferCount();
        }
    }
    PopBefehl(*v);
}

// Callback 14: the door worked open no longer closes the way.
void OnBefehlDone14(std::int32_t object) {
    if (SonderObj* o = SonderObjAt(object)) o->visible = 0;
}

// ---------------------------------------------------------------------------------------------
// Passengers: on the aircraft they jump to a cushion crew; the wanderers end in the water.

Person* PassengerAt(std::int16_t first, int k) {
    if (first < 0) return nullptr;
    return UsedPersonAt(first + k);
}

bool Idle(const Person& p) {
    return p.orders == nullptr && p.evadeTicks == 0;
}

// An onlooker standing about: only these are moved by the script.
bool IdleOnlooker(const Person& p) {
    return Idle(p) && (p.controlFlags & kPersonOnlooker) != 0 && p.offMap == 0 && p.casualty == 0;
}

// The first cushion crew standing ready at a place, with the place; none when nobody is.
struct CushionCrew {
    std::int16_t index = -1;
    int place = kNoPlace;
};

CushionCrew FindCushionCrew() {
    for (std::size_t n = 0; n < Personen.size(); ++n) {
        const Person& c = Personen[n];
        if (c.type != kCushionCrewTyp || c.offMap != 0 || c.present == 0) continue;
        const auto x = static_cast<std::int16_t>(TruncInt(c.x));
        const auto y = static_cast<std::int16_t>(TruncInt(c.y));
        for (std::size_t i = 0; i < kPlaces.size(); ++i) {
            const Point16 at = kPlaces[i].cushion;
            if (DistanceInt(x, y, at.x, at.y) <= kCrewReach)
                return {static_cast<std::int16_t>(n), static_cast<int>(i)};
        }
    }
    return {};
}

bool InCabin(const Person& p) {
    const int x = TruncInt(p.x);
    const int y = TruncInt(p.y);
    return x >= kCabinLeft && x <= kCabinRight && y >= kCabinTop && y <= kCabinBottom;
}

void JumpPassengers() {
    for (int k = 0; k < kPassengerCount; ++k) {
        Person* p = PassengerAt(PassengerIndexB(), k);
        if (p == nullptr || !IdleOnlooker(*p) || p->height != 0 || !InCabin(*p)) continue;
        const CushionCrew crew = FindCushionCrew();
        if (crew.index < 0) return;
        const Point16 at = kPlaces[static_cast<std::size_t>(crew.place)].jump;
        GiveOrder(*p, PersonTypOf(*p), kOpMove, kSilent, at.x, at.y);
        ThenOrder(*p, kOpTurn, at.x, at.y, kJumpFacing);
        ThenOrder(*p, kOpClimbOut, at.x, at.y, kRaisedSpot);
        ThenOrder(*p, kOpClimbDown, kClimbDown);
        ThenOrder(*p, kOpFall, crew.index);
    }
}

std::size_t NearestWaterPoint(Point16 from) {
    std::size_t best = 0;
    std::int32_t bestDistance = kFarPointBound;
    for (std::size_t i = 0; i < kAirlinerWaterPoints.size(); ++i) {
        const Point16 w = kAirlinerWaterPoints[i].water;
        const std::int32_t d = DistanceInt(from.x, from.y, w.x, w.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// From the nearest walk point farther than 100 px on through the list, pausing before each, and
// then into the water nearest the last.
void Wander(Person& p) {
    const int count = std::max(Rand() % kWanderSpread, 1);
    const Point16 at{static_cast<std::int16_t>(TruncInt(p.x)),
                     static_cast<std::int16_t>(TruncInt(p.y))};
    std::int32_t best = kFarPointBound;
    const int found = NearestFarPoint(kAirlinerWalkPoints, at, best);
    const auto start = static_cast<std::size_t>(std::max(found, 0));
    Point16 last = at;
    for (int i = 0; i < count; ++i) {
        const int wait = Rand() % kWaitSteps * kWaitStep + kWaitLeast;
        last =
            kAirlinerWalkPoints[(start + static_cast<std::size_t>(i)) % kAirlinerWalkPoints.size()];
        if (i == 0)
            GiveOrder(p, PersonTypOf(p), kOpWait, kSilent, wait);
        else
            ThenOrder(p, kOpWait, wait);
        ThenOrder(p, kOpMove, last.x, last.y);
    }
    const Point16 water = kAirlinerWaterPoints[NearestWaterPoint(last)].water;
    ThenOrder(p, kOpMove, water.x, water.y);
    ThenOrder(p, kOpJumpIntoWater, water.x, water.y);
}

void WanderPassengers() {
    for (int k = 0; k < kPassengerCount; ++k) {
        Person* p = PassengerAt(PassengerIndexA(), k);
        if (p != nullptr && IdleOnlooker(*p)) Wander(*p);
    }
}

// The form a person takes in the water.
std::int8_t SwimmerTyp(std::int8_t type) {
    if (type == 29 || type == 30) return kSwimmerC;
    if (type == 31) return kSwimmerA;
    return kSwimmerB;
}

bool IsSwimmer(const Person& p) {
    return p.type >= kSwimmerA && p.type <= kSwimmerC;
}

// Order 224: near enough, the person is put on the point and falls in, unless someone stands
// there; the water itself (an impassable cell) does not keep it out.
void RunPersonBefehl224(std::int16_t index) {
    Person* found = RunningPerson(index);
    if (found == nullptr) return;
    Person& p = *found;
    const std::int32_t a = p.orders->aInt();
    const std::int32_t b = p.orders->bInt();
    const auto x = static_cast<std::int16_t>(TruncInt(p.x));
    const auto y = static_cast<std::int16_t>(TruncInt(p.y));
    if (DistanceInt(x, y, static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)) >
        kJumpReach) {
        ClearBefehle(p);
        return;
    }
    const float oldX = p.x;
    const float oldY = p.y;
    p.x = static_cast<float>(a);
    p.y = static_cast<float>(b);
    CollisionHit hit;
    if (TestCollision(0, p, PersonTypOf(p), p.x, p.y, static_cast<std::uint8_t>(p.direction),
                      p.storey, static_cast<std::uint8_t>(p.anim), &hit) != 0 &&
        hit.kind != kHitMapCell) {
        p.x = oldX;
        p.y = oldY;
        ClearBefehle(p);
        return;
    }
    ClearBefehle(p);
    p.type = SwimmerTyp(p.type);
    p.direction = 0;
    p.controlFlags = kInWaterFlags;
    SetPersonAnim(index, kAnimDistress);
    DeadlinePlan& plan = p.attachment.makePlan();
    plan.startX = static_cast<std::int16_t>(a);
    plan.deadline = static_cast<std::int16_t>(TickCounter / 20 + kDeadlineSeconds);
    UpdatePersonDrawPos(p);
}

// Order 225: down (or up) by a, standing that high.
void RunPersonBefehl225(std::int16_t index) {
    Person* p = RunningPerson(index);
    if (p == nullptr) return;
    const auto a = static_cast<float>(p->orders->aInt());
    p->y += a;
    p->height = a;
    PopBefehl(*p);
}

// ---------------------------------------------------------------------------------------------
// Pulling a person out of the water.

Person* HoveredSwimmer() {
    if (HoverKind != kHoverPerson) return nullptr;
    Person* t = UsedPersonAt(HoverIds[0]);
    return t != nullptr && IsSwimmer(*t) && t->anim == kAnimDistress ? t : nullptr;
}

Person* PullerFor() {
    const SelectedUnit sel = CurrentSelection();
    if (sel.person == nullptr || sel.mode < kPullerFirst || sel.mode > kPullerLast) return nullptr;
    return sel.person;
}

std::uint8_t CursorOnPersonM21() {
    if (HoveredSwimmer() == nullptr || PullerFor() == nullptr) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnPersonM21() {
    const Person* t = HoveredSwimmer();
    Person* p = PullerFor();
    if (t == nullptr || p == nullptr) return 0;
    const float x = static_cast<float>(TruncInt(t->x));
    const float y = static_cast<float>(TruncInt(t->y));
    GoalList goals{{x - kPullSide, y, kFacingFromLeft, 0}, {x + kPullSide, y, kFacingFromRight, 0}};
    GiveOrder(*p, PersonTypOf(*p), kOpGoals, kPhraseGoing, std::move(goals));
    ThenOrder(*p, kOpSeizeFromWater, HoverIds[0]);
    return 1;
}

// Standing beside the target on either side, facing it.
bool BesideSwimmer(const Person& r, const Person& t) {
    const int tx = TruncInt(t.x);
    const int ty = TruncInt(t.y);
    return (PersonStandsAt(r, tx - kPullSide, ty) && r.direction == kFacingFromLeft) ||
           (PersonStandsAt(r, tx + kPullSide, ty) && r.direction == kFacingFromRight);
}

void RunPersonBefehl227(std::int16_t index) {
    Person* found = RunningPerson(index);
    if (found == nullptr) return;
    Person& r = *found;
    Befehl& order = *r.orders;
    const std::int32_t a = order.aInt();
    Person* t = UsedPersonAt(a);
    if (t == nullptr || !IsSwimmer(*t) || (FirstBefehlTick(order) && !BesideSwimmer(r, *t)) ||
        DistanceInt(static_cast<std::int16_t>(TruncInt(r.x)),
                    static_cast<std::int16_t>(TruncInt(r.y)),
                    static_cast<std::int16_t>(TruncInt(t->x)),
                    static_cast<std::int16_t>(TruncInt(t->y))) > kPullReach) {
        ClearBefehle(r);
        return;
    }
    // Having lifted the person out, the carrier turns round to the bank.
    if (EmptyTypeOf(r.type) >= 0) {
        r.direction = static_cast<std::int8_t>(WrapDirection(r.direction + 6));
        PopBefehl(r);
        return;
    }
    if (t->offMap != 0) {
        ClearBefehle(r);
        return;
    }
    if (r.anim != kAnimKneel) {
        SetPersonAnim(index, kAnimKneel);
        PlayPersonSound(index, kPullSound);
        t->link = kNoLink;
        return;
    }
    if (!AtCycleStart(r)) return;
    BecomeCarrier(index, r, a, *t);
    t->attachment.reset();
    const int roll = Rand();
    InjurePerson(static_cast<std::int16_t>(a), roll % kPulledEnergySpread / 3 + kPulledEnergy, 0,
                 kPulledInjury);
}

void OnSonderObjExplosionM21(std::int16_t object) {
    SonderObjExplosionDamage(object, ExplosionReach::BoxGap);
}

// ---------------------------------------------------------------------------------------------

void UpdateMissionM21() {
    UpdateAircraftFire();
    JumpPassengers();
    WanderPassengers();
}

void CheckMissionM21() {
    if (ToteCount >= kMaxDead) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (FuselageFireTicks() >= kFuselageFireLimit) {
        ShowMissionFailed(kFailNow, W("Brand ist ausser Kontrolle geraten!"));
        return;
    }
    // The burning engine alone does not hold the win back.
    if (RescuePending() || BurningCellCount != 0 || AnyAircraftPartBurns()) return;
    ShowWellDone();
}

void EvaluateMissionM21() {
    const int tote = WriteDeadLine(ResultLines[0], 25);
    const int zeit = WriteTimeLine(ResultLines[1], 24000, 72000);
    const int geld = WriteMoneyLine(ResultLines[2], 9000);
    EvaluationEfficiency = (2 * tote + zeit + geld) / 4;
    FinishEvaluation(40000);
}

}  // namespace

void RunPersonBefehl224M21(std::int16_t person) {
    RunPersonBefehl224(person);
}
void RunPersonBefehl225M21(std::int16_t person) {
    RunPersonBefehl225(person);
}
void RunPersonBefehl226M21(std::int16_t person) {
    RunPersonBefehl226(person);
}
void RunPersonBefehl227M21(std::int16_t person) {
    RunPersonBefehl227(person);
}
void OnBefehlDone14M21(std::int32_t object, std::int32_t /*person*/) {
    OnBefehlDone14(object);
}

const MissionHooks kMissionHooksM21{
    .InitLevel = InitLevelM21,
    .InitHouses = InitHousesM21,
    .InitZFWege = InitZFWegeM21,
    .InitPassantenWege = InitPassantenWegeM21,
    .InitFahrzeuge = InitFahrzeugeM21,
    .UpdateMission = UpdateMissionM21,
    .CheckMission = CheckMissionM21,
    .InitBrand = InitBrandM21,
    .InitSonderObj = InitSonderObjM21,
    .InitPontonPunkte = InitPontonPunkteM21,
    .OnSonderObjExplosion = OnSonderObjExplosionM21,
    .InitPersonen = InitPersonenM21,
    .RunFahrzeugBefehl83 = RunFahrzeugBefehl83M21,
    .InitGafferZiele = InitGafferZieleM21,
    .CursorOnSonderObj = CursorOnSonderObjM21,
    .ClickOnSonderObj = ClickOnSonderObjM21,
    .ClickOnFahrzeug = ClickOnFahrzeugM21,
    .ClickOnPerson = ClickOnPersonM21,
    .EvaluateMission = EvaluateMissionM21,
    .CursorOnMapArea = CursorOnMapAreaM21,
    .CursorOnPerson = CursorOnPersonM21,
    .CursorOnFahrzeug = CursorOnFahrzeugM21,
    .ClickOnMapArea = ClickOnMapAreaM21,
};

}  // namespace kv
