// Mission 15: riots at a large demonstration. Two leaders head a march along the main street from
// the left edge to its far end; the crowd follows them. Rioters walk inside the march, wait in
// houses until its head has passed, and come in from two side streets in three waves, and all of
// them throw at the street.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/scroll_view.h"
#include "missions/chain_walk.h"
#include "missions/mission_checks.h"
#include "missions/mission_houses.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/mission_vehicles.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/move_step.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_evade.h"
#include "persons/person_houses.h"
#include "persons/personen.h"
#include "persons/rival_persons.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeuge.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

constexpr int kMission = 15;
constexpr std::int32_t kSilent = -1;
constexpr std::uint16_t kNoLink = 0xFFFF;

// The leaders, always persons 0 and 1; an injury changes the type and ends the mission.
constexpr std::int8_t kLeaderTyp = 52;
constexpr std::int16_t kLeaderA = 0;
constexpr std::int16_t kLeaderB = 1;
constexpr float kMarchStep = 0.3f;
constexpr int kMarchEnd = 5880;
constexpr std::uint8_t kMarchFacing = 3;
constexpr std::int8_t kRioterTyp = 32;

// The pair inside the march leaves it once both are past this x.
constexpr int kPairLeavesAt = 2600;
constexpr std::int16_t kPairGone = -2;
constexpr int kHouseRioters = 3;
constexpr int kStreetGroups = 3;
constexpr int kStreetGroupSize = 4;
constexpr int kStreetRioters = kStreetGroups * kStreetGroupSize;

// The band of the street the march keeps to, and the one the street rioters attack from.
constexpr int kMarchTop = 380;
constexpr int kMarchBottom = 510;
constexpr int kStreetTop = 320;
constexpr int kStreetBottom = 530;
// How far behind leader 0's drawing x a marcher falls in again.
constexpr int kBehindLeader = 6;
// A house rioter comes out once the head of the march is this far past him.
constexpr int kHousePassed = 200;
constexpr int kDoorDy = 20;
constexpr std::int32_t kDoorFacing = 6;
constexpr std::int32_t kThrowFacing = 6;

// The chains the street rioters walk in along: one from the north street, one from the south.
constexpr Point16 kChainEnd = {-1, -1};
constexpr Point16 kTableEnd = {-2, -2};
constexpr auto kRioterPaths = std::to_array<Point16>({
    {1335, 90},
    {1760, 150},
    {1610, 353},
    {2261, 337},
    kChainEnd,
    {5129, 822},
    {4773, 753},
    {4451, 720},
    {4621, 730},
    {3984, 524},
    kChainEnd,
    kTableEnd,
});
constexpr std::int32_t kFarAway = 9999;

bool Same(const Point16& a, const Point16& b) {
    return a.x == b.x && a.y == b.y;
}
bool IsPoint(const Point16& p) {
    return !Same(p, kChainEnd) && !Same(p, kTableEnd);
}

void InitLevelM15() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 2);
    ViewOrigin = {0, 0};
    HomeView = {0, 0};
    RoadEntry = {-100, 165, 250, 3};
    RoadExit = {-150, 115, kEdgeLeft};
    Money += 20000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 160;
    BriefingBox.y = 100;
    MarchRioterPair = -1;
    HouseRioterFirst = -1;
    StreetRioterFirst = -1;
    StreetRiotersHeld = 0;
}

// Two rows of houses line the street, the north row with gaps for the side streets.
constexpr auto kHousesM15 = std::to_array<MissionHouse>({
    {4, 19, 8, 0, 0},    {6, 24, 8, 0, 0},    {8, 29, 8, 0, 0},   {72, 61, 8, 0, 0},
    {10, 68, 8, 0, 0},   {12, 73, 8, 0, 0},   {65, 88, 8, 0, 6},  {12, 95, 8, 0, 0},
    {4, 100, 8, 0, 0},   {4, 135, 8, 0, 0},   {6, 140, 8, 0, 0},  {8, 145, 8, 0, 0},
    {10, 155, 8, 0, 0},  {12, 160, 8, 0, 0},  {4, 165, 8, 0, 0},  {6, 170, 8, 0, 0},
    {4, 19, 20, 0, 0},   {6, 24, 20, 0, 0},   {8, 29, 20, 0, 0},  {70, 39, 20, 0, 0},
    {10, 46, 20, 0, 0},  {12, 51, 20, 0, 0},  {69, 61, 20, 0, 0}, {10, 68, 20, 0, 0},
    {12, 73, 20, 0, 0},  {71, 83, 20, 0, 0},  {10, 90, 20, 0, 0}, {12, 95, 20, 0, 0},
    {4, 100, 20, 0, 0},  {6, 110, 20, 0, 0},  {8, 115, 20, 0, 0}, {10, 120, 20, 0, 0},
    {12, 125, 20, 0, 0}, {4, 135, 20, 0, 0},  {6, 140, 20, 0, 0}, {8, 145, 20, 0, 0},
    {10, 155, 20, 0, 0}, {12, 160, 20, 0, 0}, {6, 170, 20, 0, 0},
});

void InitHousesM15() {
    PlaceHouses(kHousesM15);
}

// Nothing burns at the start.
void InitBrandM15() {}

// The crowd behind the leaders, in five ranks.
constexpr auto kMarchersM15 = std::to_array<MissionGaffer>({
    {31, 41, 400, kMarchFacing},  {27, 53, 421, kMarchFacing},  {28, 60, 442, kMarchFacing},
    {29, 42, 460, kMarchFacing},  {30, 30, 480, kMarchFacing},  {27, 10, 403, kMarchFacing},
    {28, 21, 420, kMarchFacing},  {31, 30, 440, kMarchFacing},  {30, 12, 462, kMarchFacing},
    {27, 0, 480, kMarchFacing},   {29, -21, 401, kMarchFacing}, {30, -10, 420, kMarchFacing},
    {28, -20, 463, kMarchFacing}, {27, -33, 480, kMarchFacing}, {28, 22, 495, kMarchFacing},
    {27, -53, 400, kMarchFacing}, {31, -42, 422, kMarchFacing}, {31, -30, 440, kMarchFacing},
    {29, -51, 462, kMarchFacing}, {30, -60, 480, kMarchFacing}, {28, -80, 400, kMarchFacing},
    {29, -71, 421, kMarchFacing}, {30, -63, 440, kMarchFacing}, {27, -82, 464, kMarchFacing},
    {28, -90, 482, kMarchFacing},
});

// Onlookers at the windows of both rows.
constexpr std::int8_t kWindowTyp = 28;
constexpr auto kWindowGaffersM15 = std::to_array<MissionStoreyGaffer>({
    {kWindowTyp, 503, 278, 2, 5},   {kWindowTyp, 635, 295, 1, 6},  {kWindowTyp, 2039, 298, 2, 7},
    {kWindowTyp, 2262, 298, 3, 11}, {kWindowTyp, 2902, 291, 1, 0}, {kWindowTyp, 4192, 275, 1, 1},
    {kWindowTyp, 4240, 302, 4, 5},  {kWindowTyp, 4356, 317, 2, 6}, {kWindowTyp, 4816, 306, 1, 7},
    {kWindowTyp, 5011, 275, 2, 11}, {kWindowTyp, 5026, 299, 3, 0}, {kWindowTyp, 5312, 299, 2, 1},
    {kWindowTyp, 331, 610, 2, 5},   {kWindowTyp, 607, 636, 2, 6},  {kWindowTyp, 1152, 636, 1, 7},
    {kWindowTyp, 1777, 586, 2, 11}, {kWindowTyp, 2007, 625, 1, 0}, {kWindowTyp, 2632, 600, 2, 1},
    {kWindowTyp, 2736, 649, 1, 5},  {kWindowTyp, 3197, 619, 1, 6}, {kWindowTyp, 3725, 642, 3, 7},
    {kWindowTyp, 4055, 653, 4, 11}, {kWindowTyp, 4305, 641, 2, 0}, {kWindowTyp, 4794, 636, 1, 1},
});

// The rioters: the pair in the march, three in houses, then the street groups of four, the first
// two of each group's pairs from the north street, the others from the south.
struct RioterRow {
    std::int16_t x;
    std::int16_t y;
    std::int8_t storey;
    std::uint8_t direction;
};
constexpr auto kRiotersM15 = std::to_array<RioterRow>({
    {60, 480, 0, 3},
    {2, 443, 0, 3},
    {2032, 309, 1, 6},
    {2939, 305, 1, 6},
    {4498, 284, 1, 6},
    {1200, 7, 0, 7},
    {1220, 0, 0, 7},
    {5070, 920, 0, 11},
    {5066, 938, 0, 11},
    {1216, -21, 0, 7},
    {1236, -28, 0, 7},
    {5054, 948, 0, 11},
    {5050, 956, 0, 11},
    {1232, -49, 0, 7},
    {1252, -56, 0, 7},
    {5070, 976, 0, 11},
    {5066, 984, 0, 11},
});
constexpr std::size_t kMarchPairRow = 0;
constexpr std::size_t kHouseRioterRow = 2;
constexpr std::size_t kStreetRioterRow = 5;

struct LeaderRow {
    float x;
    float y;
};
constexpr std::array<LeaderRow, 2> kLeadersM15 = {{{100.0f, 411.0f}, {100.0f, 488.0f}}};

void InitPersonenM15() {
    PersonCount = 130;
    AllocPersonen();
    for (const std::int8_t t : {kLeaderTyp, std::int8_t{27}, std::int8_t{28}, std::int8_t{29}})
        LoadPersonTyp(t);
    // The leaders go straight into their slots; they follow the script, never the player.
    for (std::size_t k = 0; k < kLeadersM15.size(); ++k) {
        Person& p = PlacePerson(static_cast<std::int16_t>(k), kLeaderTyp, kLeadersM15[k].x,
                                kLeadersM15[k].y, 0);
        p.direction = static_cast<std::int8_t>(kMarchFacing);
        p.anim = 0;
        p.controlFlags = 0;
        p.selectable = 0;
    }
    PlaceGaffers(kMarchersM15, 0);
    PlaceGaffers(kWindowGaffersM15);
    for (std::size_t k = 0; k < kRiotersM15.size(); ++k) {
        const RioterRow& r = kRiotersM15[k];
        const std::int16_t made = CreatePersonAt(r.x, r.y, r.storey, r.direction);
        if (k == kMarchPairRow) MarchRioterPair = made;
        if (k == kHouseRioterRow) HouseRioterFirst = made;
        if (k == kStreetRioterRow) StreetRioterFirst = made;
    }
}

constexpr auto kParkedCarsM15 = std::to_array<MissionCar>({
    {36, 1182, 250, 1},
    {37, 1310, 250, 1},
    {40, 1406, 250, 1},
    {43, 1294, 334, 1},
    {42, 1486, 334, 1},
    {39, 2532, 250, 1},
    {33, 2596, 250, 1},
    {29, 2532, 320, 3},
    {27, 3454, 250, 1},
    {28, 3550, 250, 1},
    {42, 3502, 334, 1},
    {36, 3566, 334, 1},
    {40, 3758, 334, 1},
});

void InitFahrzeugeM15() {
    FahrzeugCount = 70;
    AllocFahrzeuge();
    PlaceCars(kParkedCarsM15);
}

// Three lanes cross the street on the side streets: two north from the bottom edge, one south
// from the top.
constexpr auto kZFTypenM15 =
    std::to_array<ZFWegTyp>({{27, 100}, {28, 50}, {29, 70}, {30, 20}, {31, 70}, {32, 20}});
struct Lane {
    std::int32_t x;
    std::int32_t y;
    std::int32_t targetX;
    std::int32_t targetY;
    std::uint8_t direction;
    std::int16_t interval;
};
constexpr auto kLanesM15 = std::to_array<Lane>({
    {1342, 945, 1886, -7, 1, 240},
    {3405, -7, 2841, 945, 7, 160},
    {5156, 945, 5700, -7, 1, 260},
});

void InitZFWegeM15() {
    ZFWegCount = static_cast<std::uint8_t>(kLanesM15.size());
    AllocZFWege();
    for (std::size_t k = 0; k < kLanesM15.size(); ++k) {
        const Lane& l = kLanesM15[k];
        ZFWeg& w = ZFWege[k];
        w.startX = l.x;
        w.startY = l.y;
        w.startDir = l.direction;
        w.targetX = l.targetX;
        w.targetY = l.targetY;
        w.turnX = l.targetX;
        w.turnY = l.targetY;
        w.interval = l.interval;
        SetZFWegTypen(w, kZFTypenM15);
    }
}

// No onlooker targets and no pedestrians.
void InitGafferZieleM15() {
    GafferZielCount = 0;
    AllocGafferZiele();
}

void InitPassantenWegeM15() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}

// The common types only, and no fixed slots.
void InitSonderObjM15() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = 0;
    AllocSonderObj();
}

// A person of a range taken from a scratch word: the slot base + k when the base names a first
// person (a base below 0 makes the whole range empty) and the slot is in use.
Person* RangePerson(std::int32_t base, int k) {
    if (base < 0) return nullptr;
    return UsedPersonAt(base + k);
}

Person* Leader(std::int16_t index) {
    return UsedPersonAt(index);
}

bool IsLeader(const Person* p) {
    return p != nullptr && p->type == kLeaderTyp;
}

int WholeX(const Person& p) {
    return TruncInt(p.x);
}
int WholeY(const Person& p) {
    return TruncInt(p.y);
}

}  // namespace

// A rioter turns to a point near the target and throws at it; the turn and the throw go behind
// what it has to do first.
void SendPersonNearM15(Person& p, std::int16_t tx, std::int16_t ty) {
    const RivalAim aim = RivalThrowAim(p, tx, ty);
    AppendBefehl(p, kOpTurn, 0, 0, aim.direction, 0, 1, 0, -1);
    AppendBefehl(p, kOpThrow, aim.x, aim.y, aim.direction, 0, 1, 0, -1);
}

// A marcher out of place walks back into the crowd behind the leaders.
void SendPersonRandomM15(Person& p) {
    const Person* leader = Leader(kLeaderA);
    const int back = leader != nullptr ? leader->drawX - kBehindLeader : 0;
    const int x = back - Rand() % 300;
    const int y = kMarchTop + Rand() % 130;
    GiveOrder(p, PersonTypOf(p), kOpMove, kSilent, x, y);
}

namespace {

// Walk up beside the march's head, turn to the street, wait a little and throw near where the
// rioter stood.
void Attack(Person& p) {
    const Person* leader = Leader(kLeaderA);
    const int px = WholeX(p);
    const int py = WholeY(p);
    const int head = leader != nullptr ? WholeX(*leader) : 0;
    const int x = head + Rand() % 200 - 400;
    const int y = 330 + Rand() % 20;
    GiveOrder(p, PersonTypOf(p), kOpMove, kSilent, x, y);
    ThenOrder(p, kOpTurn, x, y, kThrowFacing);
    ThenOrder(p, kOpWait, (Rand() % 20) * 20 + 200);
    const int dy = Rand() % 75 + 75;
    const int dx = Rand() % 150 - 75;
    SendPersonNearM15(p, Clamp16(px + dx), Clamp16(py + dy));
}

// Once: each street group waits its turn, six minutes apart and a little scattered.
void HoldStreetRioters() {
    if (StreetRiotersHeld != 0) return;
    StreetRiotersHeld = 1;
    for (int g = 0; g < kStreetGroups; ++g)
        for (int k = 0; k < kStreetGroupSize; ++k) {
            Person* p = RangePerson(StreetRioterFirst, kStreetGroupSize * g + k);
            if (p == nullptr) continue;
            const int ticks = (Rand() % 30) * 20 + 12000 * g + 6000;
            GiveOrder(*p, PersonTypOf(*p), kOpWait, kSilent, ticks);
        }
}

void ReleaseMarchPair() {
    if (MarchRioterPair == kPairGone) return;
    const Person* a = RangePerson(MarchRioterPair, 0);
    const Person* b = RangePerson(MarchRioterPair, 1);
    if (a != nullptr && b != nullptr && WholeX(*a) > kPairLeavesAt && WholeX(*b) > kPairLeavesAt)
        MarchRioterPair = kPairGone;
}

// Still inside: out of the door, facing the street, and out of the house.
void LeaveHouse(Person& p) {
    House* h = PlacedHouse(p.house);
    const auto door = HouseDoorSpot(p.house);
    if (h == nullptr || !door) return;
    h->evacuated = 1;
    const int x = door->x;
    const int y = door->y + kDoorDy;
    GiveOrder(p, PersonTypOf(p), kOpMove, kSilent, x, y);
    ThenOrder(p, kOpTurn, x, y, kDoorFacing);
    ThenOrder(p, kOpLeaveHouse, x, y, -1);
}

void DriveHouseRioters() {
    const Person* leader = Leader(kLeaderA);
    if (leader == nullptr) return;
    for (int k = 0; k < kHouseRioters; ++k) {
        Person* p = RangePerson(HouseRioterFirst, k);
        if (p == nullptr || p->type != kRioterTyp || (p->controlFlags & kPersonRival) == 0 ||
            p->casualty != 0 || p->orders != nullptr ||
            WholeX(*p) + kHousePassed >= WholeX(*leader))
            continue;
        if (PlacedHouse(p->house) != nullptr)
            LeaveHouse(*p);
        else
            Attack(*p);
    }
}

// The chain of the table from its point nearest to the rioter (first on ties) to its end.
std::span<const Point16> ChainFromNearest(const Person& p) {
    std::int32_t best = kFarAway;
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < kRioterPaths.size() && !Same(kRioterPaths[i], kTableEnd); ++i) {
        const Point16& q = kRioterPaths[i];
        if (!IsPoint(q)) continue;
        const std::int32_t d = DistanceInt(Clamp16(WholeX(p)), Clamp16(WholeY(p)), q.x, q.y);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    std::size_t end = nearest;
    while (IsPoint(kRioterPaths[end])) ++end;
    return std::span(kRioterPaths).subspan(nearest, end - nearest);
}

void DriveStreetRioters() {
    for (int k = 0; k < kStreetRioters; ++k) {
        Person* p = RangePerson(StreetRioterFirst, k);
        if (p == nullptr || p->orders != nullptr ||
            !IsPersonEvadeIdle(static_cast<std::int16_t>(StreetRioterFirst + k)) ||
            (p->controlFlags & kPersonRival) == 0)
            continue;
        const int y = WholeY(*p);
        if (y < kStreetTop || y > kStreetBottom)
            WalkChainJittered(*p, ChainFromNearest(*p));
        else
            Attack(*p);
    }
}

void SetAnimIfNot(std::int16_t index, Person& p, std::uint16_t anim) {
    if (p.anim != static_cast<std::int8_t>(anim)) SetPersonAnim(index, anim);
}

bool LeaderMayStep(const Person& p) {
    return TestCollision(0, p, PersonTypOf(p), p.x + kMarchStep, p.y,
                         static_cast<std::uint8_t>(p.direction), 0, kAnimWalk, nullptr) == 0;
}

// The leaders walk on together while both can; either blocked or at the end, both stand.
void MoveLeaders() {
    Person* a = Leader(kLeaderA);
    Person* b = Leader(kLeaderB);
    if (!IsLeader(a) || !IsLeader(b)) return;
    const bool walk = LeaderMayStep(*a) && LeaderMayStep(*b) && WholeX(*a) <= kMarchEnd &&
                      WholeX(*b) <= kMarchEnd;
    const std::array<std::pair<std::int16_t, Person*>, 2> both = {{{kLeaderA, a}, {kLeaderB, b}}};
    for (const auto& [index, p] : both) {
        if (walk) p->x += kMarchStep;
        SetAnimIfNot(index, *p, walk ? kAnimWalk : kAnimStand);
        UpdatePersonDrawPos(*p);
    }
}

bool Marches(std::int16_t index, const Person& p) {
    if (p.orders != nullptr || !IsPersonEvadeIdle(index) || p.link != kNoLink || p.storey != 0)
        return false;
    if ((p.controlFlags & kPersonOnlooker) != 0) return true;
    const std::int32_t pair = MarchRioterPair;
    return (p.controlFlags & kPersonRival) != 0 && pair >= 0 &&
           (index == pair || index == pair + 1);
}

// Whether what blocks a marcher belongs to the march: another marcher or a leader.
bool MarchBlocker(const CollisionHit& hit) {
    if (hit.kind != kHitPerson) return false;
    const Person* q = UsedPersonAt(hit.index1);
    return q != nullptr && ((q->controlFlags & kPersonOnlooker) != 0 || q->type == kLeaderTyp);
}

// One step of a marcher facing along the street: 0.3 px on when the box ahead is free, else it
// stands, and falls in behind again unless the march itself holds it up.
void StepMarcher(std::int16_t index, Person& p) {
    const int x = static_cast<int>(std::floor(p.x + kMarchStep));
    const int y = static_cast<int>(std::floor(p.y));
    CollisionHit hit;
    const std::uint8_t blocked =
        FindCollisionAt(0, &p, &PersonTypOf(p), Clamp16(x - 5), Clamp16(y - 5), Clamp16(x + 25),
                        Clamp16(y + 5), -1, 0, 16, &hit);
    if (blocked == 0) {
        p.x += kMarchStep;
        SetAnimIfNot(index, p, kAnimWalk);
        if (TickCounter % 2 == 0) --p.frameTimer;
        UpdatePersonDrawPos(p);
        // Held at 0, the person update leaves the walking pose alone.
        p.idleStand = 0;
        return;
    }
    SetAnimIfNot(index, p, kAnimStand);
    UpdatePersonDrawPos(p);
    if (!MarchBlocker(hit)) SendPersonRandomM15(p);
}

void MoveMarchers() {
    const Person* leader = Leader(kLeaderA);
    if (leader == nullptr || HouseRioterFirst < 0) return;
    const int back = leader->drawX - kBehindLeader;
    for (std::int16_t i = 0; i < HouseRioterFirst; ++i) {
        Person* p = UsedPersonAt(i);
        if (p == nullptr || !Marches(i, *p)) continue;
        const int y = WholeY(*p);
        if (WholeX(*p) >= back || y < kMarchTop || y > kMarchBottom) {
            SendPersonRandomM15(*p);
            continue;
        }
        if (p->direction != static_cast<std::int8_t>(kMarchFacing)) {
            GiveOrder(*p, PersonTypOf(*p), kOpTurn, kSilent, 0, 0, kMarchFacing);
            continue;
        }
        if (Rand() % 12 != 0) StepMarcher(i, *p);
    }
}

// Cross traffic stops short of the street while the leaders cross its lane: a car let in between
// them would wait for a leader in its lane as both leaders wait for it, and the march would stand
// for good. A car this far before the street, and no nearer than the gap, is held there.
constexpr float kHoldReach = 120.0f;
constexpr float kHoldGap = 40.0f;
// The leaders count as on a lane from this far before it (what they walk while a car crosses)
// until they are this far past it (a car's half width and a leader's).
constexpr float kLeadersBefore = 80.0f;
constexpr float kLeadersPast = 40.0f;
constexpr std::int32_t kHoldTicks = 20;

float LaneXAt(const ZFWeg& lane, float y) {
    const auto x0 = static_cast<float>(lane.startX);
    const auto y0 = static_cast<float>(lane.startY);
    const auto dy = static_cast<float>(lane.targetY - lane.startY);
    return dy == 0 ? x0 : x0 + (y - y0) * static_cast<float>(lane.targetX - lane.startX) / dy;
}

void HoldCrossTraffic() {
    const Person* leader = Leader(kLeaderA);
    if (!IsLeader(leader)) return;
    for (Fahrzeug& v : Fahrzeuge) {
        if (v.type == -1 || HeadBefehlOpcode(v) != kOpTraffic) continue;
        const ZFWeg* lane = ZFWegAt(v.link);
        if (lane == nullptr || lane->targetY == lane->startY) continue;
        const bool down = lane->targetY > lane->startY;
        const float before =
            down ? static_cast<float>(kMarchTop) - v.y : v.y - static_cast<float>(kMarchBottom);
        if (before < kHoldGap || before > kHoldReach) continue;
        const float top = LaneXAt(*lane, static_cast<float>(kMarchTop));
        const float bottom = LaneXAt(*lane, static_cast<float>(kMarchBottom));
        if (leader->x + kLeadersBefore < std::min(top, bottom) ||
            leader->x > std::max(top, bottom) + kLeadersPast)
            continue;
        PushBefehl(v, kOpWait, kHoldTicks, 0, 0, 0, 1);
        WaitMover(v);
    }
}

void UpdateMissionM15() {
    HoldCrossTraffic();
    HoldStreetRioters();
    ReleaseMarchPair();
    DriveHouseRioters();
    DriveStreetRioters();
    MoveLeaders();
    MoveMarchers();
}

bool LeaderArrived() {
    for (const std::int16_t i : {kLeaderA, kLeaderB}) {
        const Person* p = Leader(i);
        if (p != nullptr && WholeX(*p) >= kMarchEnd) return true;
    }
    return false;
}

void CheckMissionM15() {
    // Twenty hurt fail the mission with the message of the dead.
    if (VerletzteCount >= 20) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (BurningHouseCount > 4) {
        ShowMissionFailed(kFailAfterExplosions, W("Brand ist ausser Kontrolle geraten!"));
        return;
    }
    if (!IsLeader(Leader(kLeaderA)) || !IsLeader(Leader(kLeaderB))) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Verletzte!"));
        return;
    }
    if (ToteCount >= 4) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (!RescuePending() && BurningHouseCount == 0 && BurningCellCount == 0 && LeaderArrived())
        ShowWellDone();
}

void EvaluateMissionM15() {
    const int tote = WriteDeadLine(ResultLines[0], 25);
    const int zeit = WriteTimeLine(ResultLines[1], 18000, 54000);
    const int geld = WriteMoneyLine(ResultLines[2], 6000);
    EvaluationEfficiency = (2 * tote + zeit + geld) / 4;
    FinishEvaluation(20000);
}

}  // namespace

const MissionHooks kMissionHooksM15{
    .InitLevel = InitLevelM15,
    .InitHouses = InitHousesM15,
    .InitZFWege = InitZFWegeM15,
    .InitPassantenWege = InitPassantenWegeM15,
    .InitFahrzeuge = InitFahrzeugeM15,
    .UpdateMission = UpdateMissionM15,
    .CheckMission = CheckMissionM15,
    .InitBrand = InitBrandM15,
    .InitSonderObj = InitSonderObjM15,
    .InitPersonen = InitPersonenM15,
    .InitGafferZiele = InitGafferZieleM15,
    .EvaluateMission = EvaluateMissionM15,
};

}  // namespace kv
