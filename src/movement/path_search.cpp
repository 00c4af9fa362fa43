#include "movement/path_search.h"

#include <algorithm>
#include <cmath>

#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/path_output.h"
#include "movement/route.h"
#include "movement/route_driving.h"
#include "movement/searching_movers.h"
#include "movement/stepping.h"
#include "persons/gaffer_ziele.h"
#include "vehicles/fahrzeug_moves.h"
#include "vehicles/fahrzeuge.h"
#include "world/geometry.h"
#include "world/world_reach.h"

namespace kv {

namespace {

// Set when this call's search ended without a way: its order given up or sent elsewhere, or
// handed to the way back onto the road route, which is only tried next. Such an end does not
// count as a way found for the searches tried again: a vehicle boxed in on the road goes from the
// road to the free search and back, and each turn would start the count afresh.
bool EndedWithoutWay = false;

// Ends the search and gives up the head order.
std::uint8_t GiveUp(UnitHead& unit) {
    EndedWithoutWay = true;
    PopBefehl(unit);
    FreePathSearch(unit);
    unit.moverFlags &= static_cast<std::uint8_t>(~kMoverSearching);
    return 0;
}

bool IsRejoinGoalMove(const Befehl* head) {
    return head != nullptr && (head->opcode == kOpGoals || head->opcode == kOpGoalsCallback) &&
           (head->flags & kBefehlRouteLeg) != 0;
}

// The goal move that RejoinRoute queued found nothing: the vehicle takes up its road route order
// again.
std::uint8_t EndRejoinGoalMove(UnitHead& unit) {
    GiveUp(unit);
    if (unit.route != nullptr) {
        DropMoveBefehle(unit);
        RestoreRouteOrder(unit, true);
        if (unit.route != nullptr) ClearRouteLists(*unit.route);
    }
    return 0;
}

// A node under bestNode at the best point, standing in for where its run was heading.
PathNode* BestPointChild(PathSearch& search) {
    PathNode* best = search.bestNode;
    // The branch below goes with the search; the path is laid from the new child.
    if (best->first != nullptr) FreePathSubtree(search.tree, best->first);
    return AddFirstChildExt(search.tree, best, search.bestX, search.bestY, search.bestDir, 0,
                            kNodeBackOff, best->goal, search.aimX, search.aimY);
}

bool UsableBestNode(const PathSearch& search) {
    return search.bestNode != nullptr && (search.bestNode->kind & kNodeSplit) == 0;
}

bool BestIsOwnPosition(const PathSearch& search, const UnitHead& unit) {
    return search.bestX == unit.x && search.bestY == unit.y;
}

// A road route leg, or the goal move that would take the vehicle round a blockage back onto it,
// that ends where the vehicle stands: the leg would be laid and searched again for ever. The
// vehicle leaves its road route and the move it was given is planned freely, which may go off the
// road round the blockage.
bool StuckOnRouteLeg(const UnitHead& unit, float x, float y) {
    const Befehl* head = unit.orders;
    return unit.route != nullptr && head != nullptr &&
           (head->opcode == kOpMove || head->opcode == kOpRouteLeg || IsRejoinGoalMove(head)) &&
           (head->flags & kBefehlRouteLeg) != 0 && x == unit.x && y == unit.y;
}

std::uint8_t LeaveStuckRoute(UnitHead& unit) {
    GiveUp(unit);
    DropMoveBefehle(unit);
    RestoreRouteOrder(unit, true);
    if (Befehl* head = unit.orders;
        head != nullptr && (head->opcode == kOpMove || head->opcode == kOpRouteLeg))
        head->flags |= kBefehlFreePath;
    DropRoute(unit);
    return 1;
}

// A vehicle whose search found no way from where it stands, and no nearer point, is most often
// boxed in for the moment: by the queue at the entry it drives in behind, or by others passing in
// the one lane. Dropping the move left it standing with the player's order gone; it keeps the
// order, waits a moment and plans again, a bounded number of times, so that a way that never
// opens still ends the order. The count lives in the head's spare moveByte, which nothing else
// of a vehicle uses; a way found or a new order sets it back.
constexpr std::int32_t kPlanAgainTicks = 50;
constexpr std::uint8_t kPlanAgainTimes = 20;

constexpr int kPullClearSteps = 40;

// Stopped overlapping another vehicle (beside it in the next lane, or the two touching after a
// turn at a junction), a vehicle finds no way at all: every way the search tries starts inside
// that vehicle, and the other, if it waits on this one, never moves either. It first pulls
// straight ahead clear of it, as far as the way ahead is free.
void PullClearAhead(UnitHead& unit, const UnitTypHead& type) {
    CollisionHit here;
    if (TestCollision(kCollideZones, unit, type, unit.x, unit.y,
                      static_cast<std::uint8_t>(unit.direction), unit.storey,
                      static_cast<std::uint8_t>(unit.anim), &here) == 0 ||
        here.kind != kHitFahrzeug)
        return;
    auto& v = static_cast<Fahrzeug&>(unit);
    float x = v.x;
    float y = v.y;
    if (!StraightAheadPoint(v, FahrzeugTypOf(v), kPullClearSteps, x, y)) return;
    PushMoveBefehl(unit, kOpStraight, x, y, static_cast<float>(v.direction), 0, 0);
}

bool PlanAgainLater(UnitHead& unit, const UnitTypHead& type) {
    if (type.unitClass != kPlayerVehicleUnitClass || unit.orders == nullptr) return false;
    // Only a move that was sent off the road because its road route was refused.
    Befehl& order = *unit.orders;
    if ((order.opcode != kOpMove && order.opcode != kOpRouteLeg) ||
        (order.flags & (kBefehlRouteLeg | kBefehlFreePath)) != kBefehlFreePath)
        return false;
    if (unit.moveByte >= kPlanAgainTimes) {
        unit.moveByte = 0;
        return false;
    }
    ++unit.moveByte;
    FreePathSearch(unit);
    unit.moverFlags &= static_cast<std::uint8_t>(~kMoverSearching);
    // Started afresh and on the road again: from where it stands next time it may find the road
    // its route was refused from (behind the queue at the entry, say).
    order.flags &= static_cast<std::uint8_t>(~(kBefehlStarted | kBefehlFreePath));
    PushBefehl(unit, kOpWait, kPlanAgainTicks, 0, 0, 0, 1);
    PullClearAhead(unit, type);
    return true;
}

std::uint8_t QueueExhausted(UnitHead& unit, const UnitTypHead& type) {
    if (IsRejoinGoalMove(unit.orders)) return EndRejoinGoalMove(unit);
    PathSearch& search = *unit.pathSearch;
    if (UsableBestNode(search) && !BestIsOwnPosition(search, unit)) {
        PathNode* child = BestPointChild(search);
        search.result |= kPathShort;
        BuildPathWaypoints(kPathToFallback, unit, child);
        FreePathSearch(unit);
        return 1;
    }
    if (StepOntoNearWaypoint(unit, type)) {
        FreePathSearch(unit);
        return 1;
    }
    // A road route leg that finds no way from where the vehicle stands would drop, with the other
    // movement orders, the move the route was laid for (a vehicle sent home would then stand for
    // good): the vehicle leaves the route and plans that move freely instead.
    if (unit.route != nullptr && unit.orders != nullptr &&
        (unit.orders->flags & kBefehlRouteLeg) != 0)
        return LeaveStuckRoute(unit);
    if (PlanAgainLater(unit, type)) return 1;
    PopBefehl(unit);
    DropMoveBefehle(unit);
    unit.moverFlags &= static_cast<std::uint8_t>(~kMoverSearching);
    FreePathSearch(unit);
    return 1;
}

// Code 3: the obstacle cannot be passed; the path goes to the best point or to the node.
std::uint8_t FallBack(UnitHead& unit, PathNode* node) {
    PathSearch& search = *unit.pathSearch;
    search.result |= kPathShort;
    const bool backOff = (node->flags & kNodeBackOff) != 0;
    const float qx = backOff ? node->origX : node->x;
    const float qy = backOff ? node->origY : node->y;
    PathNode* to = node;
    std::uint8_t mode = kPathToReached;
    if (UsableBestNode(search) && !BestIsOwnPosition(search, unit)) {
        const GoalPoint& g = search.tree->goals[search.bestNode->goal];
        if (DistanceFloat(search.bestX, search.bestY, g.x, g.y) < DistanceFloat(qx, qy, g.x, g.y)) {
            to = BestPointChild(search);
            mode = kPathToFallback;
        }
    }
    if (to == node && StuckOnRouteLeg(unit, qx, qy)) return LeaveStuckRoute(unit);
    BuildPathWaypoints(mode, unit, to);
    FreePathSearch(unit);
    return 1;
}

// Code 7: the node the node limit stopped at was pushed at the head of the queue.
std::uint8_t PartialPath(UnitHead& unit) {
    PathNode* node = QueuePop(unit.pathSearch->open);
    const Befehl* head = unit.orders;
    if (head != nullptr && head->opcode == kOpGoals && (head->flags & kBefehlRouteLeg) != 0)
        return EndRejoinGoalMove(unit);
    BuildPathWaypoints(kPathToReached, unit, node);
    FreePathSearch(unit);
    unit.moverFlags |= kMoverPartialPath;
    return 1;
}

// From every reached point the goal is tried first: a probe at the goal's point becomes the
// node's first child and is expanded in its place.
PathNode* GoalProbe(PathTree* tree, PathNode* node) {
    if ((node->dir & kNodeUnreached) != 0 || node->first != nullptr ||
        (node->flags & kNodeTurn) != 0)
        return node;
    if (node->second != nullptr && (node->flags & kNodeChainNext) == 0) return node;
    const GoalPoint& g = tree->goals[node->goal];
    // The probe takes over the node's list of obstacles met; the node keeps none.
    MetBlocker* met = node->met;
    node->met = nullptr;
    PathNode* probe = AddFirstChild(tree, node, g.x, g.y, kNodeUnreached, 0, 0, node->goal);
    probe->met = met;
    if ((node->kind & kNodeChainMember) == 0 && (node->flags & kNodeChainNext) != 0) {
        // The rest of the node's detour chain continues from the probe when the goal fails.
        if (PathNode* next = node->second) {
            probe->second = next;
            next->parent = probe;
            probe->kind |= kNodeChainMember;
            probe->flags |= kNodeChainNext;
        }
        node->second = nullptr;
        node->flags &= static_cast<std::uint16_t>(~kNodeChainNext);
    }
    return probe;
}

// Splits a node serving count goals from first on until each part serves one or two, and queues
// a goal child for each goal.
void SplitGoals(PathTree* tree, NodeQueue* open, PathNode* node, std::uint8_t first,
                std::uint8_t count) {
    const auto copyDir = static_cast<std::uint8_t>(node->dir | kNodeCopy);
    if (count > 2) {
        const auto half = static_cast<std::uint8_t>(count / 2);
        PathNode* a = AddFirstChild(tree, node, node->x, node->y, copyDir, kNodeSplit, 0, first);
        PathNode* b = AddSecondChild(tree, node, node->x, node->y, copyDir, kNodeSplit, 0,
                                     static_cast<std::uint8_t>(first + half));
        SplitGoals(tree, open, a, first, half);
        SplitGoals(tree, open, b, static_cast<std::uint8_t>(first + half),
                   static_cast<std::uint8_t>(count - half));
        return;
    }
    QueueAppend(open, AddFirstChild(tree, node, node->x, node->y, copyDir, 0, 0, first));
    if (count == 2)
        QueueAppend(open, AddSecondChild(tree, node, node->x, node->y, node->dir & kNodeDirMask, 0,
                                         0, static_cast<std::uint8_t>(first + 1)));
}

// The goals of an order 2 or 5: blocked ones go, but the last one left stays, moved to a free
// point near it when there is one.
GoalList UsableGoals(const UnitHead& unit, const UnitTypHead& type, const Befehl& order,
                     std::uint8_t& result) {
    const std::size_t count = std::min<std::size_t>(order.b & 0xFF, order.goals.size());
    GoalList goals(order.goals.begin(), order.goals.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < goals.size();) {
        GoalPoint& g = goals[i];
        if (IsTargetBlocked(unit, type, g.x, g.y) == 0) {
            ++i;
            continue;
        }
        if (goals.size() > 1) {
            goals.erase(goals.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        float fx = 0;
        float fy = 0;
        if (FindFreePointNear(unit, type, g.x, g.y, fx, fy) != 0) {
            g.x = fx;
            g.y = fy;
            result |= kPathShort;
        }
        ++i;
    }
    for (GoalPoint& g : goals) g.flags = 0;
    return goals;
}

// The order's point, or every goal of its list; an onlooker's target is a whole-pixel point.
bool TargetsInWorld(const Befehl& order) {
    if (order.opcode == kOpGoals || order.opcode == kOpGoalsCallback) {
        for (const GoalPoint& g : order.goals)
            if (!TargetInWorld(g.x, g.y)) return false;
        return true;
    }
    return order.opcode == kOpGaffer || TargetInWorld(order.aFloat(), order.bFloat());
}

bool IsSearchableOrder(int opcode) {
    return opcode == kOpMove || opcode == kOpRouteLeg || opcode == kOpGaffer ||
           opcode == kOpGoals || opcode == kOpGoalsCallback;
}

// Starts the search for the head order. False when the call ends here (ret is its result).
bool StartSearch(UnitHead& unit, const UnitTypHead& type, std::uint8_t& ret) {
    ret = 0;
    if (unit.contour != nullptr) return false;
    Befehl* head = unit.orders;
    if (head == nullptr || !IsSearchableOrder(head->opcode)) {
        ClearBefehle(unit);
        return false;
    }
    // A goal that is no number or lies outside the world is never reached: the search could
    // only run on towards it, so the order fails as a search that cannot succeed.
    if (!TargetsInWorld(*head)) {
        ret = GiveUp(unit);
        return false;
    }
    if (unit.anim != 0) SetMoverAction(unit, type, 0);

    PathNode* root = NewPathNode({});
    root->x = unit.x;
    root->y = unit.y;
    root->dir = static_cast<std::uint8_t>(unit.direction) & kNodeDirMask;
    auto* tree = new PathTree;
    tree->root = root;
    tree->count = 1;
    auto* search = new PathSearch;
    search->open = NewQueue();
    search->tree = tree;
    search->bestX = unit.x;
    search->bestY = unit.y;
    search->bestDir = root->dir;
    search->aimX = unit.x;
    search->aimY = unit.y;
    search->bestNode = root;
    unit.pathSearch = search;

    if (head->opcode == kOpGoals || head->opcode == kOpGoalsCallback) {
        root->kind = kNodeSplit;
        tree->goals = UsableGoals(unit, type, *head, search->result);
        // An order without goals has nowhere to go.
        if (tree->goals.empty()) {
            ret = GiveUp(unit);
            return false;
        }
        MoveReachedGoalFirst(tree->goals, tree->goals.size(), unit.x, unit.y);
        SplitGoals(tree, search->open, root, 0, static_cast<std::uint8_t>(tree->goals.size()));
    } else {
        GafferZiel target;
        if (head->opcode == kOpGaffer && !GetGafferZiel(head->e, target)) {
            ret = GiveUp(unit);
            return false;
        }
        float fx = 0;
        float fy = 0;
        if (IsTargetBlocked(unit, type, head->aFloat(), head->bFloat()) != 0 &&
            FindFreePointNear(unit, type, head->aFloat(), head->bFloat(), fx, fy) != 0) {
            head->setA(fx);
            head->setB(fy);
            search->result |= kPathShort;
        }
        GoalPoint goal;
        if (head->opcode == kOpGaffer) {
            goal.x = static_cast<float>(target.x);
            goal.y = static_cast<float>(target.y);
        } else {
            goal.x = head->aFloat();
            goal.y = head->bFloat();
        }
        tree->goals.push_back(goal);
        QueueAppend(search->open, root);
    }
    unit.moverFlags = static_cast<std::uint8_t>(
        (unit.moverFlags & (kMoverPartialPath | kMoverLed)) | kMoverSearching | kMoverPathSearch);
    return true;
}

std::uint8_t RunTick(UnitHead& unit, const UnitTypHead& type) {
    if (RecountSearchers != 0) {
        SearchingMoverCount = static_cast<std::uint8_t>(std::min(CountSearchingMovers(), 255));
        RecountSearchers = 0;
    }
    if (SearchingMoverCount == 0) {
        ClearBefehle(unit);
        return 0;
    }
    const int budget = std::max(1, kPathTickBudget / SearchingMoverCount);
    PathSearch& search = *unit.pathSearch;
    int done = 0;
    for (;;) {
        if (search.expansions >= kPathExpansionCap) return QueueExhausted(unit, type);
        PathNode* node = QueuePop(search.open);
        if (node == nullptr) return QueueExhausted(unit, type);
        node = GoalProbe(search.tree, node);
        ++search.expansions;
        switch (ExpandPathNode(unit, type, node, search.tree, search.open)) {
            case kExpandGoOn:
                if (search.open->first == nullptr) return QueueExhausted(unit, type);
                if (++done >= budget) return 0;
                break;
            case kExpandReached:
                if (StuckOnRouteLeg(unit, node->x, node->y)) return LeaveStuckRoute(unit);
                BuildPathWaypoints(kPathToReached, unit, node);
                FreePathSearch(unit);
                return 1;
            case kExpandImpassable:
                return FallBack(unit, node);
            case kExpandRejoined:
                EndedWithoutWay = true;
                FreePathSearch(unit);
                return 1;
            case kExpandNodeLimit:
                return PartialPath(unit);
            default:
                return GiveUp(unit);
        }
    }
}

}  // namespace

std::uint8_t FindPath(UnitHead& unit, const UnitTypHead& type) {
    // Nothing else moves while the unit searches: every test of this tick looks at one picture.
    const CollisionScope scope;
    // A search flagged without its record starts again.
    if ((unit.moverFlags & kMoverPathSearch) != 0 && unit.pathSearch == nullptr)
        unit.moverFlags &= static_cast<std::uint8_t>(~kMoverPathSearch);
    if ((unit.moverFlags & kMoverPathSearch) == 0) {
        std::uint8_t ret = 0;
        if (!StartSearch(unit, type, ret)) return ret;
    }
    const std::uint8_t waited = unit.moveByte;
    EndedWithoutWay = false;
    const std::uint8_t done = RunTick(unit, type);
    // A way found ends the count of searches tried again; a road leg left for the free search
    // is none, or a vehicle boxed in would try again for ever.
    if (done != 0 && unit.pathSearch == nullptr && unit.moveByte == waited && !EndedWithoutWay)
        unit.moveByte = 0;
    return done;
}

void MoveReachedGoalFirst(GoalList& goals, std::size_t count, float x, float y) {
    const float tx = std::trunc(x);
    const float ty = std::trunc(y);
    count = std::min(count, goals.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (goals[i].x != tx || goals[i].y != ty) continue;
        std::swap(goals[i].x, goals[0].x);
        std::swap(goals[i].y, goals[0].y);
        std::swap(goals[i].facing, goals[0].facing);
        return;
    }
}

void FreePathSearch(UnitHead& unit) {
    if (PathSearch* search = unit.pathSearch) {
        FreeQueue(search->open);
        if (search->tree != nullptr) {
            FreePathSubtree(search->tree, search->tree->root);
            delete search->tree;
        }
        delete search;
    }
    unit.pathSearch = nullptr;
    FreeContourRecord(unit);
    unit.moverFlags &=
        static_cast<std::uint8_t>(~(kMoverTurned | kMoverPartialPath | kMoverPathSearch));
}

}  // namespace kv
