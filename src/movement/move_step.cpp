#include "movement/move_step.h"

#include "core/unit_views.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/path_output.h"
#include "movement/path_search.h"
#include "movement/route_search.h"
#include "movement/stepping.h"
#include "persons/person.h"

namespace kv {

PlannerWatch PlannerWatcher;

namespace {

// The three flags that StopPlanning clears together.
constexpr std::uint8_t kPlanningBits = kMoverTurned | kMoverSearching | kMoverPathSearch;
// Control flags of the persons that get out of a vehicle's way.
constexpr std::uint8_t kEvaderFlags = kPersonOnlooker | kPersonPedestrian | kPersonFighter;

// A blocker that is not searching counts as standing, and one facing another way counts as across.
// At equal speeds, say 3 and 3, the mover is not faster, so the blocker counts as ahead and slow.
std::uint8_t MotionOf(const UnitHead& mover, const UnitHead& other) {
    if ((other.moverFlags & kMoverSearching) == 0) return kBlockerStanding;
    if (other.direction != mover.direction) return kBlockerAcross;
    return mover.speed > other.speed ? kBlockerAheadFast : kBlockerAheadSlow;
}

// Row order decides: the first row whose group matches and whose motion mask shares a bit wins. A
// person crossing a walker's way matches the Patience row of kWalkRules.
const StepRule* FindRule(std::span<const StepRule> rules, const Blocker& b) {
    for (const StepRule& r : rules)
        if (r.group == b.group && (r.motion & b.motion) != 0) return &r;
    return nullptr;
}

}  // namespace

void ResetPlannerWatch() {
    PlannerWatcher = {};
}

std::uint8_t CallFindPath(UnitHead& unit, const UnitTypHead& type) {
    if (PlannerWatcher.findPath != nullptr) return PlannerWatcher.findPath(unit, type);
    return FindPath(unit, type);
}

std::uint8_t CallPlanRoute(UnitHead& unit, const UnitTypHead& type) {
    if (PlannerWatcher.planRoute != nullptr) return PlannerWatcher.planRoute(unit, type);
    return PlanRoute(unit, type);
}

std::uint8_t CallRejoinRoute(UnitHead& unit, const UnitTypHead& type, float stopX, float stopY,
                             float backX, float backY, float nodeX, float nodeY) {
    if (PlannerWatcher.rejoinRoute != nullptr)
        return PlannerWatcher.rejoinRoute(unit, type, stopX, stopY, backX, backY, nodeX, nodeY);
    return RejoinRoute(unit, type, stopX, stopY, backX, backY, nodeX, nodeY);
}

PointF WaypointOf(const Befehl& order) {
    if ((order.flags & kBefehlUseCD) != 0) return {order.cFloat(), order.dFloat()};
    return {order.aFloat(), order.bFloat()};
}

// Exact float equality: a unit a fraction off the point does not stand on it.
bool StandsOn(const UnitHead& unit, PointF point) {
    return unit.x == point.x && unit.y == point.y;
}

// A wrapped difference over 6 is counted the other way round the circle, as kDirectionCount - d.
int DirectionGap(int a, int b) {
    const int d = WrapDirection(a - b);
    return d > 6 ? kDirectionCount - d : d;
}

// SetMoverAction runs only when the animation actually changes.
void ShowMoverAnim(UnitHead& unit, const UnitTypHead& type, std::int8_t anim) {
    if (unit.anim != anim) SetMoverAction(unit, type, anim);
}

void StandMover(UnitHead& unit, const UnitTypHead& type) {
    ShowMoverAnim(unit, type, 0);
}

void StopPlanning(UnitHead& unit) {
    unit.moverFlags &= static_cast<std::uint8_t>(~kPlanningBits);
}

// Only the searching bit is cleared; the turned and path-search bits stay set.
void WaitMover(UnitHead& unit) {
    unit.moverFlags &= static_cast<std::uint8_t>(~kMoverSearching);
}

void SettleMover(UnitHead& unit) {
    unit.shortcutFirst = nullptr;
    unit.shortcutLast = nullptr;
    unit.stepMarker = static_cast<std::uint8_t>(unit.direction);
}

bool IsMoveOpcode(int opcode) {
    switch (opcode) {
        case kOpMove:
        case kOpGoals:
        case kOpStraight:
        case kOpMoveBackwards:
        case kOpGoalsCallback:
        case kOpGaffer:
            return true;
        default:
            return false;
    }
}

bool IsEvader(const UnitHead& person) {
    return (person.controlFlags & kEvaderFlags) != 0 && (person.moverFlags & kMoverLed) == 0;
}

// When d is -1, c is relative to the current facing. Facing 3 with c = 2 gives target 5, which is
// written back to c, and d is set to 0, so later ticks read c as absolute. A point (a, b) of (0,
// 0) allows the turn anywhere.
TurnProgress StepTurnBefehl(UnitHead& unit) {
    Befehl& order = *unit.orders;
    const std::int32_t c = order.cInt();
    const std::uint8_t target =
        WrapDirection(order.dInt() == -1 ? unit.direction + (c % kDirectionCount) : c);
    order.setC(static_cast<std::int32_t>(target));
    if (order.dInt() == -1) order.setD(0);
    const float ax = order.aFloat();
    const float ay = order.bFloat();
    // A nonzero point the unit does not stand on exactly clears the whole queue, not just this
    // order.
    if (!(ax == 0 && ay == 0) && !StandsOn(unit, {ax, ay})) {
        ClearBefehle(unit);
        return TurnProgress::Cleared;
    }
    if (unit.direction == static_cast<std::int8_t>(target)) {
        PopBefehl(unit);
        return TurnProgress::Reached;
    }
    // The position is saved before the turn so that a response can take the unit back.
    SaveMoverPos(unit);
    unit.direction = static_cast<std::int8_t>(TurnStep(WrapDirection(unit.direction), target));
    return TurnProgress::Turned;
}

// Vehicle and person hits look up their unit by index1. The evaders switch only splits persons.
// Zone and all other hits return without a unit, keeping the default motion of standing.
Blocker ClassifyBlocker(const UnitHead& mover, const CollisionHit& hit, std::int32_t partner,
                        bool evaders) {
    Blocker b;
    b.hit = hit;
    switch (hit.kind) {
        case kHitFahrzeug:
            b.group = BlockerGroup::Fahrzeug;
            b.unit = FahrzeugUnits.at(hit.index1);
            break;
        case kHitPerson:
            b.group = BlockerGroup::Person;
            b.unit = PersonUnits.at(hit.index1);
            if (evaders && b.unit != nullptr && IsEvader(*b.unit)) b.group = BlockerGroup::Evader;
            break;
        case kHitZone:
            b.group = BlockerGroup::Zone;
            return b;
        default:
            b.group = BlockerGroup::Obstacle;
            return b;
    }
    if (b.unit == nullptr) {
        // An index that names no unit is something in the way all the same.
        b.group = BlockerGroup::Obstacle;
        return b;
    }
    // Only a person hit can be the partner; it counts as standing however it moves.
    const bool isPartner = hit.kind == kHitPerson && partner >= 0 && hit.index1 == partner;
    b.motion = isPartner ? kBlockerStanding : MotionOf(mover, *b.unit);
    return b;
}

// TravelDirection folds the step direction and mover flags into a heading. Each case checks
// whether the step is at or past the waypoint on that heading's axes. Under case 3, a step at x
// 105 against a waypoint at x 100 counts as reached. Every value beyond 9 falls to the last check.
bool StepReachesWaypoint(const UnitHead& unit, const MoveStep& step, PointF w) {
    switch (TravelDirection(step.direction % kDirectionCount, unit.moverFlags)) {
        case 0:
            return step.y <= w.y;
        case 1:
        case 2:
            return step.x >= w.x && step.y <= w.y;
        case 3:
            return step.x >= w.x;
        case 4:
        case 5:
            return step.x >= w.x && step.y >= w.y;
        case 6:
            return step.y >= w.y;
        case 7:
        case 8:
            return step.x <= w.x && step.y >= w.y;
        case 9:
            return step.x <= w.x;
        default:
            return step.x <= w.x && step.y <= w.y;
    }
}

StepBlock LookAheadForBlocker(UnitHead& unit, const UnitTypHead& type, int count,
                              std::uint16_t mode, std::span<const StepRule> rules,
                              std::int32_t partner, PointF waypoint) {
    // The table decides whether evaders form a group of their own: kDriveRules has an Evader row
    // and kWalkRules has none.
    const bool evaders = FindRule(rules, Blocker{{}, BlockerGroup::Evader, kBlockerAny}) != nullptr;
    const int n = count < kMaxLookAhead ? count : kMaxLookAhead;
    // Nothing moves while the steps ahead are looked at.
    const CollisionScope scope;
    for (int i = 0; i < n; ++i) {
        const MoveStep step = StepRingEntry(unit, unit.stepRead + i);
        CollisionHit hit;
        if (TestCollision(mode, unit, type, step.x, step.y, step.direction, unit.storey,
                          static_cast<std::uint8_t>(unit.anim), &hit) != 0) {
            const Blocker b = ClassifyBlocker(unit, hit, partner, evaders);
            const StepRule* rule = FindRule(rules, b);
            // An at-once row counts only at step 0. An obstacle found two steps ahead by a walker
            // matches PlanAround, which is at once, so it is passed over and the search goes on.
            if (rule != nullptr && (i == 0 || !rule->atOnce)) return {i, b, rule->response};
        }
        // The step that reaches the waypoint is tested first; steps beyond it are never looked at.
        if (StepReachesWaypoint(unit, step, waypoint)) break;
    }
    return {};
}

void TakeRingStep(UnitHead& unit, const UnitTypHead& type) {
    const MoveStep step = StepRingEntry(unit, unit.stepRead);
    SaveMoverPos(unit);
    // Animation 0 is set only when the direction changes; a step in the same direction keeps the
    // running animation.
    if (unit.direction != static_cast<std::int8_t>(step.direction)) {
        unit.direction = static_cast<std::int8_t>(step.direction);
        SetMoverAction(unit, type, 0);
    }
    unit.x = step.x;
    unit.y = step.y;
}

// The unit is marked as moving before anything is checked, including on the paths that give the
// move up.
StraightStep StepStraightBefehl(UnitHead& unit, const UnitTypHead& type, std::uint16_t mode,
                                bool evaders) {
    unit.moverFlags |= kMoverSearching;
    const Befehl& order = *unit.orders;
    std::int32_t c = order.cInt();
    // Orders built from integers hold c as a float like the point; the planners' turn form
    // holds it as an integer.
    if (c < 0 || c >= kDirectionCount) {
        const float f = order.cFloat();
        // Only a whole float inside the direction range is accepted; 2.5, or a negative value,
        // becomes -1 and the order is dropped.
        c = f >= 0 && f < kDirectionCount && f == static_cast<float>(static_cast<int>(f))
                ? static_cast<int>(f)
                : -1;
    }
    if (c < 0) {
        PopBefehl(unit);
        StandMover(unit, type);
        StopPlanning(unit);
        return {StraightProgress::GaveUp, {}};
    }
    const float tx = order.aFloat();
    const float ty = order.bFloat();
    if (StandsOn(unit, {tx, ty})) return {StraightProgress::Arrived, {}};
    float x = unit.x;
    float y = unit.y;
    // A vehicle that cannot step gives the move up; a person stays where it is, order and all.
    if (StepMover(unit, type, x, y, static_cast<std::int8_t>(c),
                  static_cast<std::uint8_t>(unit.anim), tx, ty, 1) == 0 &&
        type.unitClass != kPersonUnitClass) {
        GiveUpStalled(unit, type);
        return {StraightProgress::GaveUp, {}};
    }
    CollisionHit hit;
    if (TestCollision(mode, unit, type, x, y, static_cast<std::uint8_t>(unit.direction),
                      unit.storey, static_cast<std::uint8_t>(unit.anim), &hit) != 0)
        return {StraightProgress::Blocked, ClassifyBlocker(unit, hit, -1, evaders), x, y};
    unit.x = x;
    unit.y = y;
    return {};
}

void PlanAroundBlocker(UnitHead& unit, const UnitTypHead& type, std::int16_t index) {
    StandMover(unit, type);
    DropDoneMoveBefehle(unit);
    // The unit stands and the done waypoints are dropped before the callback, so the callback sees
    // the trimmed queue.
    RunBefehlCallback(unit, index);
    // The callback may have freed the unit or emptied its queue.
    if (unit.type == -1 || unit.orders == nullptr) return;
    CallFindPath(unit, type);
}

void GiveUpMove(UnitHead& unit, const UnitTypHead& type) {
    ResetMoveTarget(unit);
    DropMoveBefehle(unit);
    StandMover(unit, type);
    StopPlanning(unit);
}

// Applies only to orders with the keep-facing flag, whose facing is held in e. The started flag is
// cleared on whatever order then heads the queue.
bool DropTurnedAwayMove(UnitHead& unit) {
    const Befehl& order = *unit.orders;
    if ((order.flags & kBefehlKeepFacing) == 0 ||
        static_cast<std::uint32_t>(unit.direction) == order.e)
        return false;
    DropDoneMoveBefehle(unit);
    if (unit.orders != nullptr) unit.orders->flags &= static_cast<std::uint8_t>(~kBefehlStarted);
    StopPlanning(unit);
    return true;
}

void GiveUpStalled(UnitHead& unit, const UnitTypHead& type) {
    ClearBefehle(unit);
    StandMover(unit, type);
    StopPlanning(unit);
}

bool MatchBlockerSpeed(UnitHead& unit, const UnitTypHead& type, const UnitHead& blocker,
                       std::uint16_t mode) {
    // The blocker's speed is kept even when the step below turns out to be blocked.
    unit.speed = blocker.speed;
    // The step is measured from the position saved before the blocked step, not from where that
    // step left the unit.
    RestoreMoverPos(unit);
    const float tx = unit.orders->aFloat();
    const float ty = unit.orders->bFloat();
    float x = unit.x;
    float y = unit.y;
    StepMover(unit, type, x, y, unit.direction, static_cast<std::uint8_t>(unit.anim), tx, ty, 1);
    const bool blocked =
        TestCollision(mode, unit, type, x, y, static_cast<std::uint8_t>(unit.direction),
                      unit.storey, static_cast<std::uint8_t>(unit.anim), nullptr) != 0;
    if (!blocked) {
        unit.x = x;
        unit.y = y;
    }
    // The move target is reset in both outcomes.
    ResetMoveTarget(unit);
    return !blocked;
}

}  // namespace kv
