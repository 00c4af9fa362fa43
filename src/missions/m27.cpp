// Mission 27: a car bomb stands among the cars parked before a government building full of
// people. The player leads the people out and has the crane sink the bomb car in the lake. Towed
// near the map's edge, or after ten minutes, the bomb goes off: its video plays, and the second
// part starts on the damaged site with the injured of the blast.

#include <array>
#include <cstdint>
#include <optional>

#include "core/campaign.h"
#include "core/fatal_error.h"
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
#include "mission/mission_start.h"
#include "mission/scroll_view.h"
#include "missions/bomb_tables.h"
#include "missions/mission_checks.h"
#include "missions/mission_houses.h"
#include "missions/mission_objects.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/part_two.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_houses.h"
#include "persons/person_injury.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeug.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

constexpr int kMission = 27;

// The bomb car's index in the vehicle array, -1 before it is parked.
std::int16_t& BombCar() {
    return SignedWord(MissionScratch.S0);
}

bool InPartTwo() {
    return PartTwo != 0;
}

// The bomb car while its slot still holds it. Order 76 frees the slot a few ticks before it
// names the car sunk, and a vehicle driving in may take the slot meanwhile: that one is no bomb.
Fahrzeug* BombCarInSlot() {
    Fahrzeug* v = UsedFahrzeugAt(BombCar());
    return v != nullptr && v->type == bomb::kBombCarTyp ? v : nullptr;
}

// The vehicle a link of 5000 or more hangs the carried vehicle on; null for any other link.
Fahrzeug* CarrierOf(const Fahrzeug& carried) {
    if (carried.link < kCarriedFahrzeugLink) return nullptr;
    return UsedFahrzeugAt(static_cast<std::int32_t>(carried.link) - kCarriedFahrzeugLink);
}

// The vehicle the carrier holds by its link of 5000 or more; null for any other link.
Fahrzeug* CarriedBy(const Fahrzeug& carrier) {
    if (carrier.link < kCarriedFahrzeugLink) return nullptr;
    return UsedFahrzeugAt(static_cast<std::int32_t>(carrier.link) - kCarriedFahrzeugLink);
}

void InitLevelM27() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 1);
    ViewOrigin = {1080, 800};
    HomeView = {0, 960};
    RoadEntry = {-100, 1383, 250, 3};
    RoadExit = {-150, 1305, kEdgeLeft};
    Money += 23000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 160;
    BriefingBox.y = 100;
    DroppedFahrzeugM27 = kNoDroppedFahrzeug;
}

// ---- the building and the car park -----------------------------------------------------

void InitHousesM27() {
    if (InPartTwo()) {
        PlaceHouses({});
        return;
    }
    PlaceHouses(bomb::kWings);
}

// Everyone is inside the building, up to the fourth storey of the outer wings.
constexpr std::array<MissionStoreyGaffer, 32> kResidentsM27 = {{
    {27, 719, 778, 1, 6},  {27, 900, 695, 1, 3},  {28, 596, 836, 1, 0},  {29, 655, 855, 2, 9},
    {28, 885, 741, 2, 6},  {30, 963, 841, 2, 9},  {27, 732, 825, 3, 9},  {28, 832, 687, 3, 9},
    {29, 578, 791, 3, 0},  {27, 954, 749, 4, 8},  {28, 756, 843, 4, 10}, {28, 1697, 835, 1, 0},
    {27, 1611, 725, 1, 9}, {29, 1743, 700, 1, 9}, {30, 1488, 697, 2, 0}, {27, 1781, 706, 2, 7},
    {28, 1461, 773, 2, 0}, {27, 1688, 817, 3, 9}, {29, 1552, 693, 3, 9}, {28, 1387, 755, 3, 8},
    {29, 2383, 858, 1, 9}, {27, 2403, 726, 1, 9}, {28, 2250, 760, 1, 0}, {30, 2163, 707, 1, 9},
    {28, 1994, 839, 1, 0}, {28, 2122, 718, 2, 9}, {29, 2252, 730, 2, 0}, {27, 2083, 850, 2, 10},
    {30, 2023, 828, 3, 0}, {29, 2424, 700, 3, 9}, {27, 2228, 694, 3, 9}, {30, 2062, 790, 4, 5},
}};

// A second part's persons and cars come from its save game; the cars that outlived the blast
// need their types.
void InitPersonenM27() {
    PersonCount = 90;
    AllocPersonen();
    if (InPartTwo()) return;
    PlaceGaffers(kResidentsM27);
}

void InitFahrzeugeM27() {
    FahrzeugCount = 60;
    AllocFahrzeuge();
    if (InPartTwo()) {
        for (const MissionCar& c : bomb::kCars) LoadFahrzeugTyp(c.type);
        return;
    }
    BombCar() = -1;
    for (std::size_t k = 0; k < bomb::kCars.size(); ++k) {
        const MissionCar& c = bomb::kCars[k];
        const std::int16_t index = CreateFahrzeug(c.type, c.x, c.y, c.facing);
        if (k == bomb::kBombCarRow) BombCar() = index;
    }
}

// No traffic, no pedestrians and no onlookers' targets: the square is closed off.
void InitZFWegeM27() {
    ZFWegCount = 0;
    AllocZFWege();
}

void InitPassantenWegeM27() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}

void InitGafferZieleM27() {
    GafferZielCount = 0;
    AllocGafferZiele();
}

// The wreck types; the wrecks themselves come with the blast.
void InitSonderObjM27() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = 0;
    AllocSonderObj();
    LoadMissionSonderObjTypen(kMission);
}

void InitBrandM27() {}

// ---- the tick script ------------------------------------------------------------------------

constexpr int kEdgeMargin = 50;
constexpr std::uint32_t kBlastAfter = 12000;

// Within 50 px of the map's last column or row the bomb goes off. The map keeps all its
// columns, so the last column's right end is the map's own.
bool NearTheEdge(const Fahrzeug& car) {
    const int w = kCellWidth * MapWidth - 16 * MapHeight;
    const int h = kCellHeight * (MapHeight - 1);
    return car.x < kEdgeMargin || car.x > w - kEdgeMargin || car.y < kEdgeMargin ||
           car.y > h - kEdgeMargin;
}

// Persons pushing through the building on their way out hurt one another above the line 40 px
// before the door: a person met in the way is hurt one time in five.
constexpr int kCrushLine = 40;
constexpr int kCrushReach = 15;
constexpr int kCrushChance = 5;
constexpr std::int32_t kCrushEnergy = 1000000;
constexpr std::uint8_t kCrushFlags = kInjureNoScream | kInjureNoObject;
constexpr std::uint8_t kPersonMoveClass = 16;

bool PushesThrough(const Person& p) {
    return p.type != -1 && p.offMap == 0 && p.casualty == 0 && p.house != kNoLink &&
           p.orders != nullptr && p.present != 0 && (p.controlFlags & kPersonOnlooker) != 0;
}

void CrushInTheBuilding() {
    for (std::size_t n = 0; n < Personen.size(); ++n) {
        Person& p = Personen[n];
        if (!PushesThrough(p)) continue;
        const std::optional<PixelPos> door = HouseDoorSpot(p.house);
        if (!door) continue;
        const int x = TruncInt(p.x);
        const int y = TruncInt(p.y);
        if (y >= door->y - kCrushLine) continue;
        CollisionHit hit;
        if (FindCollisionAt(0, &p, &PersonTypOf(p), Clamp16(x - kCrushReach),
                            Clamp16(y - kCrushReach), Clamp16(x + kCrushReach),
                            Clamp16(y + kCrushReach), static_cast<std::int16_t>(p.house), p.storey,
                            kPersonMoveClass, &hit) == 0 ||
            hit.kind != kHitPerson)
            continue;
        const Person* met = UsedPersonAt(hit.index1);
        if (met == nullptr || met->casualty != 0) continue;
        if (Rand() % kCrushChance == 0)
            InjurePerson(static_cast<std::int16_t>(n), kCrushEnergy, kPushEverywhere, kCrushFlags);
    }
}

void UpdateMissionM27() {
    if (InPartTwo()) return;
    if (Fahrzeug* car = BombCarInSlot()) {
        // Carried off the map's picture, the car goes where its crane goes.
        if (car->present == 0) {
            if (const Fahrzeug* crane = CarrierOf(*car)) {
                car->x = crane->x;
                car->y = crane->y;
            }
        }
        if (NearTheEdge(*car)) ClearBefehleSignal = 1;
    }
    CrushInTheBuilding();
    // The script runs before the tick counter rises: the bomb goes off on the tick after 12000.
    if (TickCounter > kBlastAfter) ClearBefehleSignal = 1;
}

// ---- sinking a car in the lake --------------------------------------------------------------

constexpr std::uint8_t kLakeTerrain = 62;
constexpr std::int32_t kPhraseDrive = 7;

// The selected crane while it carries a vehicle and the mouse is over the lake; null otherwise.
Fahrzeug* CraneOverTheLake() {
    if (SignedSelectionMode() != kTypF110MD) return nullptr;
    Fahrzeug* crane = UsedFahrzeugAt(SelectedIndex);
    if (crane == nullptr || CarriedBy(*crane) == nullptr) return nullptr;
    const CellPos c = CellFromPixel(ViewOrigin.x + MouseX, ViewOrigin.y + MouseY);
    if (!CellInMap(c.column, c.row)) return nullptr;
    const auto cell = static_cast<std::size_t>(CellIndex(c.column, c.row));
    if (cell >= MapCells.size() || MapCells[cell].terrain != kLakeTerrain) return nullptr;
    return crane;
}

std::uint8_t CursorOnGroundM27() {
    if (CraneOverTheLake() == nullptr) return 0;
    CursorId = kCursorRescue;
    return 1;
}

// Wherever the lake is clicked, the crane sinks the car from its one place on the shore.
std::uint8_t ClickOnGroundM27() {
    Fahrzeug* crane = CraneOverTheLake();
    if (crane == nullptr) return 0;
    const Point16 at = bomb::kSinkPoint;
    GiveOrder(*crane, FahrzeugTypOf(*crane), kOpMove, kPhraseDrive, at.x, at.y);
    ThenOrder(*crane, kOpWait, 1);
    ThenOrder(*crane, kOpTurn, at.x, at.y, bomb::kSinkFacing);
    ThenOrder(*crane, kOpSinkCarried, at.x, at.y);
    return 1;
}

// ---- the checks ---------------------------------------------------------------------------

constexpr std::uint32_t kMostDead = 3;

bool BombCarSunk() {
    return BombCar() >= 0 && DroppedFahrzeugM27 == static_cast<std::uint16_t>(BombCar());
}

void CheckMissionM27() {
    if (DroppedFahrzeugM27 != kNoDroppedFahrzeug && !BombCarSunk()) {
        ShowMissionFailed(kFailNow, W("Zivilfahrzeug in See versenkt!"));
        return;
    }
    if (!InPartTwo()) {
        if (BombCarSunk())
            ShowWellDone();
        else if (ClearBefehleSignal != 0)
            PlayPhase2Video();
        return;
    }
    if (ToteCount >= kMostDead) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (!RescuePending()) ShowWellDone();
}

// ---- the blast ----------------------------------------------------------------------------

constexpr std::int32_t kSureHit = 350;
constexpr std::int32_t kBlastReach = 750;
constexpr std::int32_t kHurtEnergy = 333333;
constexpr std::int32_t kHurtSpread = 333333;

// Hit within 350 px, and from there to 750 px ever less likely, the chance falling evenly from
// 100 % to 0; drawn only in that band.
bool HitAt(std::int32_t d) {
    if (d < kSureHit) return true;
    if (d >= kBlastReach) return false;
    return Rand() % 100 < (kBlastReach - d) * 100 / (kBlastReach - kSureHit);
}

std::int32_t DistanceTo(const UnitHead& u, Point16 blast) {
    return DistanceInt(Clamp16(TruncInt(u.x)), Clamp16(TruncInt(u.y)), blast.x, blast.y);
}

// A casualty lies as it lies; its death is counted once.
void Hurt(std::int16_t index) {
    const Person* p = UsedPersonAt(index);
    if (p == nullptr || p->casualty != 0) return;
    const std::int32_t r = Rand();
    InjurePerson(index, kHurtEnergy + r % kHurtSpread, kPushEverywhere, 0);
}

// Everyone in the building is hurt and thrown out of it; outside, whoever is in reach.
void BlastPersonen(Point16 blast) {
    for (std::size_t n = 0; n < Personen.size(); ++n) {
        Person& p = Personen[n];
        if (!PersonInWorld(p) || p.casualty != 0) continue;
        const auto i = static_cast<std::int16_t>(n);
        if (p.house != kNoLink) {
            p.house = kNoLink;
            p.storey = 0;
            Hurt(i);
            continue;
        }
        if (HitAt(DistanceTo(p, blast))) Hurt(i);
    }
}

struct WreckOf {
    std::int8_t car;
    std::int16_t wreck;
};
constexpr std::array<WreckOf, 9> kWrecks = {{
    {29, 18},
    {42, 19},
    {38, 20},
    {36, 21},
    {37, 21},
    {31, 22},
    {39, 22},
    {40, 22},
    {43, 22},
}};

std::int16_t WreckTypFor(std::int8_t car) {
    for (const WreckOf& w : kWrecks)
        if (w.car == car) return w.wreck;
    return -1;
}

// A car in reach burns out where it stood and leaves its wreck, where a slot is free for it.
void BlastFahrzeuge(Point16 blast) {
    for (std::size_t n = 0; n < Fahrzeuge.size(); ++n) {
        const Fahrzeug& v = Fahrzeuge[n];
        if (!FahrzeugInWorld(v) || v.storey != 0 || !HitAt(DistanceTo(v, blast))) continue;
        const std::int16_t wreck = WreckTypFor(v.type);
        if (wreck >= 0) {
            const std::int16_t slot = FindFreeSonderObj();
            if (slot >= 0) CreateSonderObj(slot, wreck, v.drawX, v.drawY, 0, 15, 0, 0.0f, 0);
        }
        RemoveFahrzeug(static_cast<std::int16_t>(n), kRemoveDestroyed);
    }
}

// What stands where the new map has no room for it: a vehicle is lost, a person hurt. Orders
// naming the wings, which are gone, go too.
void ClearTheNewMap() {
    for (std::size_t n = 0; n < Fahrzeuge.size(); ++n) {
        const Fahrzeug& v = Fahrzeuge[n];
        if (!FahrzeugInWorld(v) || v.storey != 0) continue;
        if (CollidesWithMap(v, FahrzeugTypOf(v), nullptr) != 0)
            RemoveFahrzeug(static_cast<std::int16_t>(n), kRemoveDestroyed);
    }
    for (std::size_t n = 0; n < Personen.size(); ++n) {
        Person& p = Personen[n];
        if (!PersonInWorld(p)) continue;
        if (QueueNamesHouse(p)) ClearBefehle(p);
        if (p.casualty != 0) continue;
        if (CollidesWithMap(p, PersonTypOf(p), nullptr) != 0) Hurt(static_cast<std::int16_t>(n));
    }
}

void StartPhase2M27() {
    LoadPartTwoLevel();
    if (FatalErrorRaised()) return;
    // The blood pools lie on the old map.
    for (std::int16_t type = kSobjBlutLache; type <= kSobjBlutLache + 3; ++type)
        FreeSlotsOfType(type);
    SelectionMode = kNoSelection;
    SelectedIndex = kNoSelection;
    for (Person& p : Personen) p.selected = 0;
    for (Fahrzeug& v : Fahrzeuge) v.selected = 0;
    FreeHouses();
    if (!InitHouses(kMission) || !InitBrand(kMission)) return;
    // Without the bomb car in its slot there is nothing to go off.
    if (const Fahrzeug* car = BombCarInSlot()) {
        const Point16 blast{Clamp16(TruncInt(car->x)), Clamp16(TruncInt(car->y))};
        RemoveFahrzeug(BombCar(), kRemoveDestroyed);
        BlastPersonen(blast);
        BlastFahrzeuge(blast);
    }
    ClearTheNewMap();
    StartMissionPartTwo();
}

void EvaluateMissionM27() {
    const int tote = WriteDeadLine(ResultLines[0], 25);
    const int zeit = WriteTimeLine(ResultLines[1], 3600, 54000);
    const int geld = WriteMoneyLine(ResultLines[2], 6000);
    EvaluationEfficiency = (tote + zeit + 2 * geld) / 4;
    FinishEvaluation(23000);
}

}  // namespace

// The mid-mission video is the shared PlayPhase2Video, which the check starts; a save in the
// second part is rebuilt from the damaged level through the same hooks.
const MissionHooks kMissionHooksM27{
    .InitLevel = InitLevelM27,
    .InitHouses = InitHousesM27,
    .InitZFWege = InitZFWegeM27,
    .InitPassantenWege = InitPassantenWegeM27,
    .InitFahrzeuge = InitFahrzeugeM27,
    .UpdateMission = UpdateMissionM27,
    .CheckMission = CheckMissionM27,
    .StartPhase2 = StartPhase2M27,
    .InitBrand = InitBrandM27,
    .InitSonderObj = InitSonderObjM27,
    .InitPersonen = InitPersonenM27,
    .InitGafferZiele = InitGafferZieleM27,
    .EvaluateMission = EvaluateMissionM27,
    .CursorOnGround = CursorOnGroundM27,
    .ClickOnGround = ClickOnGroundM27,
};

}  // namespace kv
