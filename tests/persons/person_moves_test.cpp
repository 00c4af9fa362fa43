// The movement orders of persons on mission 1's generated map: the walk to a point and its
// arrival, the turn, the walk step's answers to what stands in its way, the onlooker's walk to its
// target, and the direction to the nearest traffic path.

#include "persons/person_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/befehl_callbacks.h"
#include "core/random.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/move_step.h"
#include "movement/stepping.h"
#include "movement/traffic_paths.h"
#include "movement/zones.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_types.h"
#include "vehicles/move_fixture.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

using test::kFieldX;
using test::kFieldY;

// Staff use type 1 and civilians type 0; kGoalX is the point where eastWalker's walk ends.
constexpr int kMovesStaff = 1;
constexpr int kCivil = 0;
constexpr std::int32_t kGoalX = 800;

class PersonMoves : public test::MoveTest {
  protected:
    // The tests set the onlooker targets, zones and traffic paths as globals, so each is emptied
    // before the base teardown runs.
    void TearDown() override {
        GafferZiele = {};
        FreeZones();
        FreeZFWege();
        test::MoveTest::TearDown();
    }

    // A staff member at the field's west end, already walking east to (kGoalX, kFieldY).
    std::int16_t eastWalker() {
        // Facing 3 (east) with the move already marked as started, so the first tick walks without
        // planning first.
        const std::int16_t w = Walker(kMovesStaff, kFieldX, kFieldY, 3);
        SetBefehl(P(w), PersonTypen[kMovesStaff], kOpMove, -1, kGoalX, static_cast<int>(kFieldY), 0,
                  0, 1);
        P(w).orders->flags |= kBefehlStarted;
        P(w).walkCount = 15;
        return w;
    }
};

TEST_F(PersonMoves, WalksOntoTheExactPointAfterHandingTheMoveToTheSearch) {
    SeedRandom(3);
    const std::int16_t w = Walker(kMovesStaff, kFieldX, kFieldY, 0);
    SetBefehl(P(w), PersonTypen[kMovesStaff], kOpMove, -1, 680, 230, 0, 0, 1);
    Tick();
    // The walk is only planned on the first tick: one path search, no step yet, and walkCount is
    // set between 10 and 29.
    EXPECT_EQ(Calls(findPathCalls, P(w)), 1) << "the first tick only plans";
    EXPECT_EQ(P(w).x, kFieldX);
    EXPECT_NE(P(w).orders->flags & kBefehlStarted, 0);
    EXPECT_GE(P(w).walkCount, 10);
    EXPECT_LT(P(w).walkCount, 30);

    // The walker reaches the exact point without a second search, ends standing with anim 0, and
    // is no longer searching.
    ASSERT_TRUE(TickUntilIdle(P(w), 200));
    EXPECT_EQ(P(w).x, 680.0f);
    EXPECT_EQ(P(w).y, 230.0f);
    EXPECT_EQ(P(w).anim, 0);
    EXPECT_EQ(P(w).moverFlags & kMoverSearching, 0);
    EXPECT_EQ(Calls(findPathCalls, P(w)), 1);
    const PersonTrail& t = P(w).trail;
    // The trail is a ring of 40 entries and trailWrite is the next to be written, so (trailWrite +
    // 39) % 40 is the newest: e.g. trailWrite 0 reads entry 39.
    const MoveStep& last = t.trail[static_cast<std::size_t>((t.trailWrite + 39) % 40)];
    EXPECT_EQ(last.x, 680.0f);
    EXPECT_EQ(last.y, 230.0f);
}

TEST_F(PersonMoves, AStepAheadOfAMoveOntoAWaypointThatIsNextKeepsWalking) {
    const std::int16_t w = eastWalker();
    // The waypoint at 620 is pushed ahead of the move to kGoalX, which gives two moves in the
    // queue.
    PushMoveBefehl(P(w), kOpMove, 620, kFieldY, 0, 0, 1, kBefehlStarted);
    ASSERT_TRUE(Opcodes(P(w)) == (std::vector<int>{0, 0}));
    for (int t = 0; t < 40 && P(w).orders->next != nullptr; ++t) Tick();
    EXPECT_EQ(P(w).orders->next, nullptr) << "the first waypoint was reached";
    // Reaching the waypoint passes straight on to the next move, with no standing frame in
    // between.
    EXPECT_EQ(P(w).anim, kAnimWalk) << "a walk follows: no stop in between";
}

TEST_F(PersonMoves, TurnsOneStepATickTheShortWayAndAHalfTurnClockwise) {
    struct Case {
        // from is the starting direction; c and d are the turn order's arguments; seen lists each
        // direction reached, one per tick.
        int from, c, d;
        std::vector<int> seen;
    };
    const Case cases[] = {
        {10, 3, -1, {11, 0, 1}},
        {0, 6, 0, {1, 2, 3, 4, 5, 6}},
        {6, 0, 0, {7, 8, 9, 10, 11, 0}},
        {2, 15, 0, {3}},  // a target past 11 is taken round the circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const std::int16_t w = Walker(kMovesStaff, kFieldX, kFieldY, c.from);
        SetBefehl(P(w), PersonTypen[kMovesStaff], kOpTurn, -1, 0, 0, c.c, c.d, 1);
        std::vector<int> seen;
        for (int t = 0; t < 20 && P(w).orders != nullptr; ++t) {
            const int before = P(w).direction;
            Tick();
            if (P(w).direction != before) seen.push_back(P(w).direction);
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(P(w).orders, nullptr);
        // Each case deletes its walker so the next one starts alone.
        DeletePerson(w);
    }
}

TEST_F(PersonMoves, ATurnMeantForAnotherPlaceClearsTheQueue) {
    // The walker stands at (100, 101) while the turn is meant for (100, 100), so the whole queue,
    // including the wait, is cleared and the direction stays 0.
    const std::int16_t w = Walker(kMovesStaff, 100, 101, 0);
    SetBefehl(P(w), PersonTypen[kMovesStaff], kOpTurn, -1, 100, 100, 3, 0, 1);
    AppendBefehl(P(w), kOpWait, 10, 0, 0, 0, 1);
    Tick();
    EXPECT_EQ(P(w).orders, nullptr);
    EXPECT_EQ(P(w).direction, 0);
}

// One row per answer of the walk step to what stands in the very next step, or further ahead.
TEST_F(PersonMoves, TheWalkStepAnswersWhatStandsInItsWay) {
    enum class Blocker {
        StandingCar,
        CarOnTheGoal,
        CarAcross,
        SlowCarAhead,
        PersonAcross,
        Object,
        FullZone
    };
    struct Case {
        const char* name;
        Blocker blocker;
        bool plans;       // the free path search was asked to go round
        bool keepsOrder;  // the walk order still heads the queue
        bool waits;       // no longer counted as moving
    };
    const Case cases[] = {
        {"standing car, goal free", Blocker::StandingCar, true, true, false},
        {"standing car on the goal", Blocker::CarOnTheGoal, false, false, true},
        {"car crossing", Blocker::CarAcross, false, true, true},
        {"slower car ahead", Blocker::SlowCarAhead, false, true, false},
        {"person crossing", Blocker::PersonAcross, false, true, true},
        {"special object", Blocker::Object, true, true, false},
        {"full zone", Blocker::FullZone, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearUnits();
        FreeZones();
        findPathCalls.clear();
        const std::int16_t w = eastWalker();
        // Every blocker is placed 60 ahead of the walker's start on its eastward path.
        const float blockX = kFieldX + 60;
        std::int16_t object = -1;
        switch (c.blocker) {
            case Blocker::StandingCar:
            case Blocker::CarAcross:
            case Blocker::SlowCarAhead: {
                const std::int16_t v = Make(kTypF101, 1, static_cast<std::int16_t>(blockX),
                                            static_cast<std::int16_t>(kFieldY),
                                            c.blocker == Blocker::CarAcross ? 6 : 3);
                if (c.blocker != Blocker::StandingCar)
                    SetMoving(V(v), c.blocker == Blocker::SlowCarAhead ? 0.5f : 3.0f);
                break;
            }
            case Blocker::CarOnTheGoal: {
                Make(kTypF101, 1, static_cast<std::int16_t>(blockX),
                     static_cast<std::int16_t>(kFieldY), 3);
                // Setting the walk's target onto the car's spot makes the goal itself taken, so
                // the walk is dropped rather than planned round.
                P(w).orders->setA(blockX);
                break;
            }
            case Blocker::PersonAcross:
                SetMoving(P(Walker(kMovesStaff, blockX, kFieldY, 0)), 1.0f);
                break;
            case Blocker::Object: {
                object = FindFreeSonderObj();
                ASSERT_GE(object, 0);
                CreateSonderObj(object, 0, static_cast<std::int16_t>(blockX),
                                static_cast<std::int16_t>(kFieldY - 10), 0, 15, 0, 0.0f, 0);
                break;
            }
            case Blocker::FullZone:
                ZoneCount = 1;
                AllocZones();
                // One zone spanning blockX to blockX + 40 and y 200 to 300 across the path, with
                // one occupant already, so it counts as full.
                SetZone(0, static_cast<std::uint16_t>(blockX), 200,
                        static_cast<std::uint16_t>(blockX + 40), 300, 1);
                Zones[0].occupants = 1;
                break;
        }
        ASSERT_TRUE(PlaceBefore(P(w), PersonTypen[kMovesStaff], kFieldX - 100, kGoalX));
        const float from = P(w).x;
        Tick();
        // Each column is checked independently: a new path search, a walk order still at the head
        // of the queue, and a cleared searching flag.
        EXPECT_EQ(Calls(findPathCalls, P(w)) > 0, c.plans);
        EXPECT_EQ(P(w).orders != nullptr && P(w).orders->opcode == kOpMove, c.keepsOrder);
        EXPECT_EQ((P(w).moverFlags & kMoverSearching) == 0, c.waits);
        // The special object slot is released before the next case so it cannot block that case.
        if (object >= 0) FreeSonderObjSlot(object);
        // Only the slow car lets the walker move: it slows to the car's pace and goes at most 0.5
        // forward; every other blocker leaves it where it stood.
        if (c.blocker == Blocker::SlowCarAhead) {
            EXPECT_EQ(P(w).speed, 0.5f) << "follows behind at the car's pace";
            EXPECT_GT(P(w).x, from);
            EXPECT_LE(P(w).x, from + 0.5f);
        } else {
            EXPECT_EQ(P(w).x, from) << "back where it stood";
            EXPECT_EQ(P(w).anim, 0);
        }
    }
}

// Written by the captureless callback below, since the callback can only reach globals.
std::int16_t g_callbackClears = -1;

TEST_F(PersonMoves, AnEndOfMoveCallbackThatEmptiesTheQueueLeavesNothingToPlan) {
    BefehlCallbackTable table{};
    // Slot 2 matches the 2 in the follow order appended below; the callback clears the unit's
    // whole queue.
    table[2] = [](std::int32_t unit, std::int32_t) {
        g_callbackClears = static_cast<std::int16_t>(unit);
        ClearBefehle(Personen[static_cast<std::size_t>(unit)]);
    };
    SetBefehlCallbackSource(&table);
    InitBefehlCallbacks();
    const std::int16_t w = eastWalker();
    AppendBefehl(P(w), kOpFollow, 0, 2, 0, 0, 1);
    // The standing car ends the walk; the callback then empties the queue, so there is nothing
    // left to plan and no path search.
    Make(kTypF101, 1, static_cast<std::int16_t>(kFieldX + 60), static_cast<std::int16_t>(kFieldY),
         3);
    ASSERT_TRUE(PlaceBefore(P(w), PersonTypen[kMovesStaff], kFieldX - 100, kGoalX));
    Tick();
    EXPECT_EQ(g_callbackClears, w);
    EXPECT_EQ(P(w).orders, nullptr);
    EXPECT_EQ(Calls(findPathCalls, P(w)), 0);
    // The callback source is restored so later tests do not run this callback.
    SetBefehlCallbackSource(nullptr);
    InitBefehlCallbacks();
}

TEST_F(PersonMoves, APersonWithAControllerLosesPatienceWithPassersBy) {
    for (const int patience : {2, 0}) {
        SCOPED_TRACE(patience);
        ClearUnits();
        const std::int16_t w = eastWalker();
        P(w).controlFlags = kPersonController;
        // walkCount serves as patience here: each tick blocked by a passer-by takes one away, and
        // at 0 the walk is dropped.
        P(w).walkCount = static_cast<std::uint8_t>(patience);
        SetMoving(P(Walker(kMovesStaff, kFieldX + 40, kFieldY, 0)), 1.0f);
        ASSERT_TRUE(PlaceBefore(P(w), PersonTypen[kMovesStaff], kFieldX - 100, kGoalX));
        // With patience 2 the first tick lowers it to 1 and keeps the order; a patience of 0 drops
        // the walk on the first tick.
        if (patience == 2) {
            Tick();
            EXPECT_EQ(P(w).walkCount, 1);
            EXPECT_NE(P(w).orders, nullptr);
        }
        Tick();
        EXPECT_EQ(P(w).walkCount, 0);
        EXPECT_EQ(P(w).orders, nullptr) << "gives its walk up";
    }
}

TEST_F(PersonMoves, AnOnlookerWalksOnPastAKneelingCivilianThatDoesNotFaceIt) {
    const std::int16_t w = eastWalker();
    P(w).controlFlags = kPersonOnlooker;
    const std::int16_t c = Walker(kCivil, kFieldX + 40, kFieldY, 0);
    // Action 4 is expected to make the civilian kneel; it faces 0 rather than toward the walker
    // coming from the west.
    SetMoverAction(P(c), PersonTypen[kCivil], 4);
    // The draw position is updated so the kneeling pose is in place before the walker's step is
    // checked.
    UpdatePersonDrawPos(P(c));
    ASSERT_TRUE(PlaceBefore(P(w), PersonTypen[kMovesStaff], kFieldX - 100, kGoalX));
    const float from = P(w).x;
    Tick();
    EXPECT_GT(P(w).x, from);
    EXPECT_EQ(P(w).anim, kAnimWalk);
    EXPECT_EQ(Calls(findPathCalls, P(w)), 0);
}

// A person whose walk ends in a placement onto a spot someone holds waits standing: one walking
// its way then plans round it, where it would wait behind a walker that never moves on.
TEST_F(PersonMoves, APersonWaitingForATakenSpotStandsAndIsWalkedRound) {
    const float blockX = kFieldX + 40;
    // The holder stands 90 south of the waiter, on the spot the waiter's placement order targets.
    const std::int16_t holder = Walker(kCivil, blockX, kFieldY + 90, 0);
    const std::int16_t waiter = Walker(kCivil, blockX, kFieldY, 0);
    SetBefehl(P(waiter), PersonTypen[kCivil], kOpWait, -1, 1, 0, 0, 0, 0);
    PushTurnBefehl(P(waiter), kOpPlace, P(holder).x, P(holder).y, 6, 0, 1);
    SetMoving(P(waiter), 1.0f);  // as the walk that laid the placement left it
    const std::int16_t w = eastWalker();
    ASSERT_TRUE(PlaceBefore(P(w), PersonTypen[kMovesStaff], kFieldX - 100, kGoalX));
    const float from = P(w).x;
    // Over three ticks the waiter keeps standing at its own x and is not searching, while the
    // walker plans round it and stays where it was.
    Tick(3);
    EXPECT_EQ(HeadBefehlOpcode(P(waiter)), kOpPlace) << "still waits for the spot";
    EXPECT_EQ(P(waiter).x, blockX);
    EXPECT_EQ(P(waiter).moverFlags & kMoverSearching, 0);
    EXPECT_GT(Calls(findPathCalls, P(w)), 0) << "plans round the one who stands";
    EXPECT_EQ(P(w).x, from);

    // Once the spot is free the waiter takes it and the walker's way is clear.
    ClearBefehle(P(holder));
    // Clearing the holder's orders and setting type -1 frees the spot, so the waiter moves onto it
    // and returns to its wait.
    P(holder).type = -1;
    Tick();
    EXPECT_EQ(HeadBefehlOpcode(P(waiter)), kOpWait);
    EXPECT_EQ(P(waiter).y, kFieldY + 90);
}

// A waypoint laid to be walked in a kept facing (a step out of a box the person cannot turn in)
// is walked to as the person faces when it lies straight ahead; one that does not is dropped and
// the move planned again.
TEST_F(PersonMoves, AWaypointInAKeptFacingIsWalkedStraightAheadElsePlannedAgain) {
    const struct {
        float x;
        float y;
        bool walks;
    } cases[] = {{kFieldX + 20, kFieldY, true}, {kFieldX + 20, kFieldY + 12, false}};
    for (const auto& c : cases) {
        ClearUnits();
        const std::int16_t w = eastWalker();
        PushMoveBefehl(P(w), kOpMove, c.x, c.y, 0, 0, 4,
                       kBefehlDone | kBefehlStarted | kBefehlKeepFacing);
        Tick();
        if (c.walks) {
            EXPECT_GT(P(w).x, kFieldX);
            EXPECT_EQ(P(w).y, kFieldY);
            // Both moves are still queued after the step toward the waypoint.
            EXPECT_EQ(Opcodes(P(w)), (std::vector<int>{0, 0}));
        } else {
            EXPECT_EQ(P(w).x, kFieldX);
            EXPECT_EQ(Opcodes(P(w)), (std::vector<int>{0}));
            // The waypoint is dropped and the started flag is cleared on the remaining move, so it
            // is planned again on the next tick.
            EXPECT_EQ(P(w).orders->flags & kBefehlStarted, 0) << "planned again next tick";
        }
    }
}

TEST_F(PersonMoves, ALyingTypeThatCannotStepKeepsItsOrder) {
    // Type 34 has no speed: its step length is 0 wherever it stands. Only vehicles give up then.
    constexpr int kLyingType = 34;
    const std::int16_t w = Walker(kLyingType, kFieldX, kFieldY, 3);
    SetBefehl(P(w), PersonTypen[kLyingType], kOpMove, -1, kGoalX, static_cast<int>(kFieldY), 0, 0,
              1);
    P(w).orders->flags |= kBefehlStarted;
    Tick(3);
    EXPECT_EQ(HeadBefehlOpcode(P(w)), kOpMove);
    EXPECT_EQ(P(w).x, kFieldX);

    // A straight move with direction 3 is kept at the head as well, since type 34 cannot step
    // there either.
    SetBefehl(P(w), PersonTypen[kLyingType], kOpStraight, -1, kGoalX, static_cast<int>(kFieldY), 3,
              0, 1);
    Tick(3);
    EXPECT_EQ(HeadBefehlOpcode(P(w)), kOpStraight);
    EXPECT_EQ(P(w).x, kFieldX);
}

TEST_F(PersonMoves, AnOnlookerStopsInsideItsTargetsCircle) {
    // One onlooker target at the goal with radius 30.
    GafferZiele = {{static_cast<std::int16_t>(kGoalX), static_cast<std::int16_t>(kFieldY), 30}};
    const std::int16_t w = Walker(kCivil, kFieldX, kFieldY, 3);
    SetBefehl(P(w), PersonTypen[kCivil], kOpGaffer, -1, kGoalX, static_cast<int>(kFieldY), 0, 0, 0);
    P(w).orders->flags |= kBefehlStarted;
    ASSERT_TRUE(TickUntilIdle(P(w), 300));
    // The onlooker stops just inside the circle: within 30 of its centre but more than 28 away.
    EXPECT_LE(kGoalX - P(w).x, 30.0f);
    EXPECT_GT(kGoalX - P(w).x, 28.0f);

    // A target index that names none: the walk goes on to the point.
    const std::int16_t u = Walker(kCivil, kFieldX, kFieldY + 30, 3);
    SetBefehl(P(u), PersonTypen[kCivil], kOpGaffer, -1, kGoalX, static_cast<int>(kFieldY + 30), 0,
              0, 7);
    P(u).orders->flags |= kBefehlStarted;
    ASSERT_TRUE(TickUntilIdle(P(u), 300));
    EXPECT_EQ(P(u).x, static_cast<float>(kGoalX));
}

TEST_F(PersonMoves, StraightMovesEndOnThePointOrAreGivenUp) {
    const std::int16_t w = Walker(kMovesStaff, kFieldX, kFieldY, 3);
    SetBefehl(P(w), PersonTypen[kMovesStaff], kOpStraight, -1, 620, static_cast<int>(kFieldY), 3, 0,
              1);
    AppendBefehl(P(w), kOpWait, 5, 0, 0, 0, 1);
    // The straight move ends exactly on 620, and the queued wait becomes the head.
    for (int t = 0; t < 30 && HeadBefehlOpcode(P(w)) == kOpStraight; ++t) Tick();
    EXPECT_EQ(P(w).x, 620.0f);
    EXPECT_EQ(HeadBefehlOpcode(P(w)), kOpWait);

    // Direction 12 lies outside 0 to 11, so the move is dropped at once and the walker stays at
    // 620.
    SetBefehl(P(w), PersonTypen[kMovesStaff], kOpStraight, -1, 700, static_cast<int>(kFieldY), 12,
              0, 1);
    AppendBefehl(P(w), kOpWait, 5, 0, 0, 0, 1);
    Tick();
    EXPECT_EQ(HeadBefehlOpcode(P(w)), kOpWait) << "no such direction: the move is given up";
    EXPECT_EQ(P(w).x, 620.0f);
}

TEST_F(PersonMoves, AStraightWalkPlansRoundAStandingCarButWaitsForOneCrossing) {
    for (const bool crossing : {false, true}) {
        SCOPED_TRACE(crossing ? "a car crossing" : "a standing car");
        ClearUnits();
        const std::int16_t w = Walker(kMovesStaff, kFieldX, kFieldY, 3);
        SetBefehl(P(w), PersonTypen[kMovesStaff], kOpStraight, -1, kGoalX,
                  static_cast<int>(kFieldY), 3, 0, 0);
        const std::int16_t car = Make(kTypF101, 1, static_cast<std::int16_t>(kFieldX + 100),
                                      static_cast<std::int16_t>(kFieldY), crossing ? 0 : 3);
        if (crossing) SetMoving(V(car), 3.0f);
        ASSERT_TRUE(PlaceBefore(P(w), PersonTypen[kMovesStaff], kFieldX, kGoalX));
        const float from = P(w).x;
        Tick();
        EXPECT_EQ(P(w).x, from) << "back where it stood";
        EXPECT_EQ(P(w).anim, 0);
        // A standing car brings one path search round it and leaves the walker searching; a
        // crossing car brings no search, and the walker waits.
        EXPECT_EQ(Calls(findPathCalls, P(w)), crossing ? 0 : 1);
        EXPECT_EQ((P(w).moverFlags & kMoverSearching) == 0, crossing) << "waits";
        EXPECT_EQ(HeadBefehlOpcode(P(w)), kOpStraight);
    }
}

TEST_F(PersonMoves, TheTargetDirectionPointsAtTheNearestTrafficPathsStart) {
    const std::int16_t w = Walker(kMovesStaff, 500, 400, 7);
    // With no traffic paths the walker keeps its own direction, 7.
    EXPECT_EQ(GetPersonTargetDirection(w), 7) << "no paths";
    ZFWegCount = 1;
    AllocZFWege();
    ZFWege[0].startX = 800;
    ZFWege[0].startY = 400;
    ZFWege[0].targetX = 100;
    ZFWege[0].targetY = 400;
    // The only path starts at (800, 400), due east of (500, 400), so the result is 3.
    EXPECT_EQ(GetPersonTargetDirection(w), 3);
    P(w).x = 800;
    // Standing on the start gives no direction toward it, so the walker's own direction, 7, is
    // returned.
    EXPECT_EQ(GetPersonTargetDirection(w), 7) << "on the start itself";
}

TEST(MoveBlockers, EveryObstacleKindIsOneRowAndUnitsAreSortedByHowTheyMove) {
    UnitHead mover;
    mover.direction = 3;
    mover.speed = 2;
    for (const std::uint8_t kind :
         {kHitSonderObj, kHitMapCell, kHitHouseObj, kHitWall, kHitOtherHouse, kHitSlide}) {
        // Every kind in the list is classed as an obstacle; the mover faces 3 at speed 2.
        const Blocker b = ClassifyBlocker(mover, {kind, 1, 2, 0}, -1, true);
        EXPECT_EQ(b.group, BlockerGroup::Obstacle) << int{kind};
    }
    EXPECT_EQ(ClassifyBlocker(mover, {kHitZone, 0, 0, 0}, -1, true).group, BlockerGroup::Zone);
    // A person index of 9999 names nobody and is classed as an obstacle, not as a person.
    EXPECT_EQ(ClassifyBlocker(mover, {kHitPerson, 9999, 0, 0}, -1, true).group,
              BlockerGroup::Obstacle)
        << "an index that names nobody";
}

}  // namespace
}  // namespace kv
