// The cannon jet: aiming, the straight-line test, the tall-tile correction, the arc, delivery, the
// idle search for fire, the crowd cannon's own aim, and the jet images.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/mission_hooks.h"
#include "core/mission_state.h"
#include "core/view.h"
#include "movement/befehl_queue.h"
#include "persons/personen.h"
#include "support/evade_recorder.h"
#include "support/test_paths.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "world/ballistics.h"
#include "world/jet_fixture.h"
#include "world/sonder_obj.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace kv {
namespace {

using test::JetTest;
using test::PixelIn;

// Cannon facing, target point, and the nozzle index expected after aiming.
struct AimCase {
    int facing;
    int x;
    int y;
    int nozzleTarget;
};

class AimWasserWerferTest : public JetTest, public ::testing::WithParamInterface<AimCase> {};

// The cannon stands at (500, 300); its mount is its position.
TEST_P(AimWasserWerferTest, TurnsTheNozzleTargetRelativeToTheFacing) {
    const AimCase& c = GetParam();
    const std::int16_t v = cannon(kTypF104, 500, 300, c.facing);
    AimWasserWerfer(v, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    EXPECT_EQ(jet(v).nozzleTarget, c.nozzleTarget);
}

// The result is relative to the facing. East gives 3 at facing 0 and 0 at facing 3. Up gives 9 at
// facing 3, and east gives 4 at facing 11. These agree with the facing subtracted modulo 12.
INSTANTIATE_TEST_SUITE_P(
    Table, AimWasserWerferTest,
    ::testing::Values(AimCase{0, 500, 200, 0},   // straight up: 389 - 0 wraps to 29
                      AimCase{0, 490, 100, 0},   // 3 degrees left of up: 386, not 357 (11)
                      AimCase{0, 400, 200, 11},  // 45 degrees left: 344, not 315 (10)
                      AimCase{0, 600, 200, 1}, AimCase{0, 600, 300, 3},
                      AimCase{0, 500, 400, 6},  // straight down: 389 - 180
                      AimCase{0, 400, 300, 9}, AimCase{3, 600, 300, 0}, AimCase{3, 500, 200, 9},
                      AimCase{11, 600, 300, 4}));

// From 11, the short way to 1 runs 11 → 0 → 1: two turning ticks without water, then water on the
// third.
TEST_F(JetTest, TheNozzleTurnsTheShortWayRoundBeforeTheWaterComes) {
    const std::int16_t v = cannon(kTypF104, 300, 300);
    StartWasserStrahl(v, 400, 200, 0, 0);
    ASSERT_EQ(jet(v).nozzleTarget, 1);
    jet(v).nozzle = 11;
    ticks(v, 1);
    EXPECT_EQ(jet(v).nozzle, 0);
    EXPECT_EQ(jet(v).ticksRunning, 0);
    ticks(v, 1);
    EXPECT_EQ(jet(v).nozzle, 1);
    EXPECT_EQ(jet(v).ticksRunning, 0) << "no water on a turning tick";
    ticks(v, 1);
    EXPECT_EQ(jet(v).ticksRunning, 1);
}

TEST_F(JetTest, AStopWithoutForceUnderACannonOrderOnlyArmsTheRunOn) {
    const std::int16_t v = cannon(kTypF104, 300, 300);
    StartWasserStrahl(v, 400, 300, 0, 0);
    // Order 67 is the kind under which a stop without force only arms the countdown.
    AppendBefehl(head(v), 67, 400, 300, 3, 0, 0);
    StopWasserStrahl(v, 0);
    EXPECT_EQ(jet(v).countdown, kWasserStrahlRunOn);
    EXPECT_EQ(jet(v).active, 1);
    // Set by hand to show that a countdown already running is kept.
    jet(v).countdown = 30;
    StopWasserStrahl(v, 0);
    EXPECT_EQ(jet(v).countdown, 30) << "a running count is not restarted";

    // Under any other order the jet stops at once.
    ClearBefehle(head(v));
    // Any order other than 67, here 7.
    AppendBefehl(head(v), 7, 10, 0, 0, 0, 0);
    StopWasserStrahl(v, 0);
    EXPECT_EQ(jet(v).active, 0);
    EXPECT_EQ(jet(v).countdown, -1);
    EXPECT_EQ(splash(v).visible, 0);
}

TEST_F(JetTest, AHouseOnTheLineBlocksUnlessItIsTheTargetOrOutsideTheView) {
    // A house on cell (8, 6), on row 6 between the cannon's cell 4 and the target's cell 14.
    houses(1, 2, 1, {{8, 6}});
    const PixelPos from = PixelIn(4, 6);
    const PixelPos to = PixelIn(14, 6);
    const std::int16_t v = cannon(kTypF104, from.x, from.y);
    CellPos blocking{-1, -1};
    EXPECT_FALSE(TestWasserStrahlTarget(v, static_cast<std::int16_t>(to.x),
                                        static_cast<std::int16_t>(to.y), &blocking));
    EXPECT_EQ(blocking, (CellPos{8, 6})) << "the first cell of the house met";
    // East of the cannon at facing 0, which matches the aim table's 3.
    EXPECT_EQ(jet(v).nozzleTarget, 3) << "the test aims the nozzle";
    EXPECT_FALSE(TestWasserStrahlTarget(v, static_cast<std::int16_t>(to.x),
                                        static_cast<std::int16_t>(to.y), nullptr));

    // The target's own cell never blocks.
    const PixelPos house = PixelIn(8, 6);
    EXPECT_TRUE(TestWasserStrahlTarget(v, static_cast<std::int16_t>(house.x),
                                       static_cast<std::int16_t>(house.y), nullptr));

    // Only pixels inside the world view on screen are looked at: the house lies left of it.
    ViewOrigin = {230, 0};
    EXPECT_TRUE(TestWasserStrahlTarget(v, static_cast<std::int16_t>(to.x),
                                       static_cast<std::int16_t>(to.y), nullptr));

    // A line running off the map meets plain ground there.
    ViewOrigin = {-300, -300};
    const std::int16_t outside = cannon(kTypF104, -200, -150);
    EXPECT_TRUE(TestWasserStrahlTarget(outside, 40, 40, nullptr));

    // A vehicle whose type has no cannon cannot test.
    const std::int16_t plain = cannon(kTypF101, from.x, from.y);
    EXPECT_FALSE(TestWasserStrahlTarget(plain, 40, 40, nullptr));
}

TEST_F(JetTest, ATallTileSeenFromTheNorthLowersTheAim) {
    // A tall tile at (10, 8), with the cannon three rows north at (10, 5).
    MapCells[static_cast<std::size_t>(CellIndex(10, 8))].tile = test::kTallTile;
    const PixelPos foot = PixelIn(10, 8);
    const auto x = static_cast<std::int16_t>(foot.x);
    const auto above = [&](int height) { return static_cast<std::int16_t>(foot.y - height); };
    const PixelPos north = PixelIn(10, 5);
    const std::int16_t v = cannon(kTypF104, north.x, north.y);

    StartWasserStrahl(v, x, above(50), 50, 0);
    EXPECT_EQ(jet(v).yCorrection, -40) << "a standing vehicle";
    EXPECT_EQ(jet(v).height, 10);
    EXPECT_FLOAT_EQ(splash(v).x, static_cast<float>(x - test::kSplashWidth / 2));
    // Aimed 50 above the foot, lowered by 40 to a height of 10. The splash is centred on the
    // lowered point and shifted down by that height.
    EXPECT_FLOAT_EQ(splash(v).y, static_cast<float>(above(50) - 40 - test::kSplashHeight / 2 + 10));
    EXPECT_FLOAT_EQ(splash(v).z, 10.0f);
    EXPECT_EQ(splash(v).visible, 1);
    EXPECT_EQ(splash(v).depthLayer, 2);

    // With order 53 running the correction is −13, so the height is 50 − 13 = 37.
    AppendBefehl(head(v), 53, x, above(50), 10, 8, 0);
    StartWasserStrahl(v, x, above(50), 50, 0);
    EXPECT_EQ(jet(v).yCorrection, -13) << "a vehicle working an order";
    EXPECT_EQ(jet(v).height, 37);
    ClearBefehle(head(v));

    StartWasserStrahl(v, x, above(30), 30, 0);
    EXPECT_EQ(jet(v).yCorrection, 0) << "lowered below the ground: no correction";
    EXPECT_EQ(jet(v).height, 0);
    StartWasserStrahl(v, x, foot.y, 0, 0);
    EXPECT_EQ(jet(v).yCorrection, 0) << "nothing to lower";

    // From the south, or with a house in the row above, the aim stays.
    const PixelPos south = PixelIn(10, 12);
    const std::int16_t w = cannon(kTypF104, south.x, south.y);
    StartWasserStrahl(w, x, above(50), 50, 0);
    EXPECT_EQ(jet(w).yCorrection, 0);
    EXPECT_EQ(jet(w).height, 50);
    // A house tile in row 7, just north of the tall tile, cancels the correction.
    MapCells[static_cast<std::size_t>(CellIndex(10, 7))].tile = kHouseLinkBase;
    StartWasserStrahl(v, x, above(50), 50, 0);
    EXPECT_EQ(jet(v).yCorrection, 0);
    EXPECT_EQ(jet(v).height, 50);
}

TEST_F(JetTest, TheSplashSlotOfAnIdleRecordIsUsedOnlyWhenItHoldsASplash) {
    const std::int16_t v = cannon(kTypF104, 300, 300);
    // Object slot 0 holds an unrelated, invisible object, and the jet's splash index also points
    // at 0. Starting the jet must leave that object's position and visibility alone.
    SonderObj& fixed = SonderObjs[0];
    fixed.type = 7;
    fixed.x = 5;
    fixed.visible = 0;
    jet(v).splash = 0;
    StartWasserStrahl(v, 400, 300, 10, 0);
    EXPECT_EQ(jet(v).active, 1);
    EXPECT_FLOAT_EQ(fixed.x, 5.0f);
    EXPECT_EQ(fixed.visible, 0);
}

TEST_F(JetTest, AnArcLandsAtTheTargetHeightOrOnTheBlockingCell) {
    // The nozzle point is (100, 320), 20 above its ground point.
    const std::int16_t v = cannon(kTypF104, 100, 300);
    // Floor 3 is set first, to show that the arc does not reset it.
    jet(v).floor = 3;
    StartWasserStrahlArc(v, 300, 280, 20, 50, nullptr);
    EXPECT_NEAR(jet(v).targetX, 300, 1);
    // Target y plus height is the ground point: 280 + 20 = 300.
    EXPECT_NEAR(jet(v).targetY + jet(v).height, 300, 1);
    EXPECT_NEAR(jet(v).height, 20, 1) << "the arc comes down at the target's height";
    EXPECT_EQ(jet(v).floor, 3) << "an arc keeps the floor";
    EXPECT_EQ(jet(v).active, 1);

    // On the way the arc stands higher than at either end.
    const CellPos middle = CellFromPixel(200, 310);
    // With a blocking cell, the arc lands on that cell's ground point instead, higher than the 20
    // at either end.
    StartWasserStrahlArc(v, 300, 280, 20, 50, &middle);
    EXPECT_EQ(CellFromPixel(jet(v).targetX, jet(v).targetY + jet(v).height), middle);
    EXPECT_GT(jet(v).height, 40);

    // No launch speed: no elevation, or no distance. The jet runs flat at nozzle height.
    StartWasserStrahlArc(v, 300, 280, 20, 0, nullptr);
    EXPECT_EQ(jet(v).height, 20);
    EXPECT_NEAR(jet(v).targetX, 300, 1);
    // A target on the nozzle point itself has zero distance. The target stays at x 100 with ground
    // y 300 and height 20.
    StartWasserStrahlArc(v, 100, 320, 0, 50, nullptr);
    EXPECT_EQ(jet(v).targetX, 100);
    EXPECT_EQ(jet(v).height, 20);
    EXPECT_EQ(jet(v).targetY, 300);
}

TEST_F(JetTest, AnIdleCannonFindsTheFireBesideItSpraysItOutAndTrailsSixtyTicks) {
    const PixelPos at = PixelIn(8, 8);
    const std::int16_t v = cannon(kTypF104, at.x, at.y);
    // Fire two columns east. Ring 1 holds none, so it is found on the second tick.
    light(10, 8, 100);

    ticks(v, 1);
    EXPECT_EQ(head(v).orders, nullptr) << "the first ring holds no fire";
    EXPECT_EQ(jet(v).searchRadius, 1);
    ticks(v, 1);
    ASSERT_NE(head(v).orders, nullptr);
    const Befehl& order = *head(v).orders;
    EXPECT_EQ(order.opcode, 53);
    // Cell to pixel: 32 × column − 16 × row + 15 = 320 − 128 + 15 = 207. y is 28 × 8 + 27 = 251,
    // less half the tile height.
    EXPECT_EQ(order.aInt(), 32 * 10 - 16 * 8 + 15);
    EXPECT_EQ(order.bInt(), 28 * 8 + 27 - test::kPlainTileHeight / 2);
    EXPECT_EQ(order.cInt(), 10);
    EXPECT_EQ(order.dInt(), 8);
    EXPECT_EQ(jet(v).searchRadius, 0);
    EXPECT_EQ(jet(v).elevation, 25);
    EXPECT_EQ(jet(v).active, 1);
    EXPECT_EQ(jet(v).targetX, order.aInt());
    EXPECT_EQ(jet(v).targetY, order.bInt());
    EXPECT_EQ(jet(v).height, test::kPlainTileHeight / 2);
    EXPECT_EQ(jet(v).floor, 0);
    EXPECT_EQ(splash(v).visible, 1);

    int sprayed = 0;
    // Capped at 100 ticks, so a fire that never goes out fails the test instead of hanging it.
    while (cell(10, 8).burning != 0 && sprayed < 100) {
        ticks(v, 1);
        ++sprayed;
    }
    ASSERT_EQ(cell(10, 8).burning, 0) << "put out";
    EXPECT_EQ(BurningCellCount, 0);
    EXPECT_EQ(head(v).orders, nullptr) << "the fire going out ends the order";
    EXPECT_EQ(jet(v).countdown, kWasserStrahlRunOn);
    // The countdown starts at kWasserStrahlRunOn. After that many ticks less one it reads 1, and
    // the next tick turns the jet off.
    ticks(v, kWasserStrahlRunOn - 1);
    EXPECT_EQ(jet(v).active, 1) << "the jet trails on";
    EXPECT_EQ(jet(v).countdown, 1);
    ticks(v, 1);
    EXPECT_EQ(jet(v).active, 0);
    EXPECT_EQ(jet(v).countdown, -1);
    EXPECT_EQ(splash(v).visible, 0);
    // Five more ticks find nothing, since the only fire is out.
    ticks(v, 5);
    EXPECT_EQ(head(v).orders, nullptr) << "nothing left to find";
    expectCountsMatch();
}

TEST_F(JetTest, ARingPrefersALowerStoreyThenANearerCell) {
    const PixelPos at = PixelIn(10, 10);
    const std::int16_t v = cannon(kTypF104, at.x, at.y);
    // Ring 3: (12, 7) is met first in the top row, (13, 11) later in the right column, nearer.
    light(12, 7, 100);
    light(13, 11, 100);
    // Both fires lie in ring 3, which the search reaches on the third tick.
    ticks(v, 3);
    ASSERT_NE(head(v).orders, nullptr);
    EXPECT_EQ(head(v).orders->cInt(), 13);
    EXPECT_EQ(head(v).orders->dInt(), 11);

    // A house whose front cell (9, 7) comes first, burning only on its third storey, loses to a
    // ground cell that is farther away.
    ClearBefehle(head(v));
    // A forced stop ends the jet at once, without the run-on.
    StopWasserStrahl(v, 1);
    cell(12, 7).burning = 0;
    // The burning count is kept in step by hand, because the cell was cleared directly.
    --BurningCellCount;
    houses(3, 1, 2, {{9, 6}});
    lightHouseCell(0, 2, 0, 0, 100);
    ticks(v, 3);
    ASSERT_NE(head(v).orders, nullptr);
    EXPECT_EQ(head(v).orders->opcode, 53);
    EXPECT_EQ(head(v).orders->cInt(), 13);

    // Alone, the house's storey is the target: order 55 with its two entries.
    ClearBefehle(head(v));
    StopWasserStrahl(v, 1);
    cell(13, 11).burning = 0;
    --BurningCellCount;
    ticks(v, 3);
    ASSERT_NE(head(v).orders, nullptr);
    const Befehl& order = *head(v).orders;
    EXPECT_EQ(order.opcode, 55);
    ASSERT_EQ(order.goals.size(), 2u);
    EXPECT_EQ(order.bInt(), 2);
    // Storey 2 at 31 px each plus 15, giving 77.
    const int height = 31 * 2 + 15;
    // Goal 0 x: 32 × 9 − 16 × 7 = 176. Its y is 28 × 7 + 28 − 77 = 147.
    EXPECT_FLOAT_EQ(order.goals[0].x, 32.0f * 9 - 16 * 7);
    EXPECT_FLOAT_EQ(order.goals[0].y, static_cast<float>(28 * 7 + 28 - height));
    EXPECT_EQ(order.goals[0].facing, 2) << "the storey";
    EXPECT_FLOAT_EQ(order.goals[1].x, 9.0f);
    EXPECT_FLOAT_EQ(order.goals[1].y, 7.0f);
    EXPECT_EQ(order.goals[1].facing, 0) << "the house";
    EXPECT_EQ(jet(v).height, height);
    EXPECT_EQ(jet(v).floor, 2);
    EXPECT_EQ(jet(v).elevation, 50);
}

// A tanker's nozzle stands higher than a row is deep, and a search it had spent in vain while it
// stood elsewhere must not leave it idle: once the column it sprayed is out, it moves on to the
// storey's next burning column.
TEST_F(JetTest, ACannonWhoseColumnWentOutMovesOnToTheStoreysNextBurningOne) {
    // Taller than a 28 px row.
    cannonTyp.height = 35;
    const PixelPos at = PixelIn(9, 10);
    const std::int16_t v = cannon(kTypF104, at.x, at.y);
    light(0, 0, 100);  // out of range: the search runs to its end
    // The search with only an unreachable fire runs to its limit, then that fire is put out by
    // hand.
    ticks(v, 20);
    ASSERT_EQ(head(v).orders, nullptr);
    cell(0, 0).burning = 0;
    --BurningCellCount;

    houses(3, 3, 2, {{8, 6}});
    lightHouseCell(0, 2, 0, 1, 30);
    // Column 2 gets a value large enough to outlast the test.
    lightHouseCell(0, 2, 2, 1, 100000);
    // The player's jet at column 0 of the third storey.
    const int height = 31 * 2 + 15;
    // x = 32 × 8 − 16 × 7 = 144, and y = 224 − 77 = 147.
    const int x = 32 * 8 - 16 * 7;
    const int y = 28 * 7 + 28 - height;
    AppendBefehl(head(v), 55,
                 GoalList{GoalPoint{static_cast<float>(x), static_cast<float>(y), 2, 0},
                          GoalPoint{8.0f, 7.0f, 0, 0}},
                 0, 0, 0);
    StartWasserStrahl(v, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::int16_t>(height), 2);
    ticks(v, 20);
    ASSERT_EQ(houseCell(0, 2, 0, 1).burning, 0) << "column 0 put out";
    ASSERT_EQ(head(v).orders, nullptr);
    // Waits out the run-on plus 10 ticks before expecting a new order.
    ticks(v, kWasserStrahlRunOn + 10);
    ASSERT_NE(head(v).orders, nullptr) << "it looks round again";
    const Befehl& order = *head(v).orders;
    EXPECT_EQ(order.opcode, 55);
    ASSERT_EQ(order.goals.size(), 2u);
    EXPECT_FLOAT_EQ(order.goals[1].x, 10.0f) << "column 2";
    EXPECT_EQ(order.goals[0].facing, 2) << "the same storey";
    EXPECT_EQ(jet(v).active, 1);
}

// Distance of the burning object from the cannon, and the order expected.
struct ObjectCase {
    int objectDistance;
    int opcode;
};

class BurningObjectTest : public JetTest, public ::testing::WithParamInterface<ObjectCase> {};

// The burning cell (11, 10) of the first ring lies 40 px from the cannon.
TEST_P(BurningObjectTest, ANearerBurningObjectWinsOverTheCellFound) {
    const PixelPos at = PixelIn(10, 10);
    const std::int16_t v = cannon(kTypF104, at.x, at.y);
    light(11, 10, 100);
    // At 20 px the object is nearer than the 40 px cell, and order 67 aims at it. At 60 px the
    // cell wins with order 53.
    burningObject(10, at.x + GetParam().objectDistance, at.y);
    ticks(v, 1);
    ASSERT_NE(head(v).orders, nullptr);
    EXPECT_EQ(head(v).orders->opcode, GetParam().opcode);
    EXPECT_EQ(jet(v).searchRadius, 0);
    if (GetParam().opcode == 67) {
        EXPECT_EQ(head(v).orders->aInt(), at.x + GetParam().objectDistance);
        EXPECT_EQ(head(v).orders->bInt(), at.y);
        EXPECT_EQ(head(v).orders->cInt(), 10);
        EXPECT_EQ(jet(v).targetX, at.x + GetParam().objectDistance);
        EXPECT_EQ(jet(v).height, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, BurningObjectTest,
                         ::testing::Values(ObjectCase{20, 67}, ObjectCase{60, 53}));

bool g_inShipZone = false;
bool ShipZone(std::int16_t) {
    return g_inShipZone;
}

TEST_F(JetTest, TheFireboatInTheShipZoneOfTheLastMissionStartsNothing) {
    // Row 29 is the row the cases use for mission 30.
    MissionHookRows[29].IsInShipZoneM30 = &ShipZone;
    const PixelPos at = PixelIn(10, 10);
    light(11, 10, 100);
    struct Case {
        int mission;
        std::int16_t type;
        bool inZone;
        bool starts;
    };
    // Only kTypF115 inside the zone in mission 30 starts nothing. Another type, a place outside
    // the zone, or another mission each start the jet.
    for (const Case c : {Case{30, kTypF115, true, false}, Case{30, kTypF115, false, true},
                         Case{30, kTypF104, true, true}, Case{1, kTypF115, true, true}}) {
        MissionNummer = static_cast<std::uint8_t>(c.mission);
        g_inShipZone = c.inZone;
        const std::int16_t v = cannon(c.type, at.x, at.y);
        ticks(v, 1);
        EXPECT_EQ(head(v).orders != nullptr, c.starts) << c.mission << " " << c.type;
        EXPECT_EQ(jet(v).active != 0, c.starts);
    }
}

TEST_F(JetTest, TheSearchRadiusStopsAtItsLimit) {
    const PixelPos at = PixelIn(10, 10);
    const std::int16_t v = cannon(kTypF104, at.x, at.y);
    light(0, 0, 100);  // burning, out of range
    ticks(v, 40);
    // 200 / 28 + 1 = 7 + 1 = 8, where the radius stays.
    EXPECT_EQ(jet(v).searchRadius, 200 / 28 + 1);
    EXPECT_EQ(head(v).orders, nullptr);
    // The largest 16-bit value. A tick must leave it there and not step it past.
    jet(v).searchRadius = 32767;
    ticks(v, 1);
    EXPECT_EQ(jet(v).searchRadius, 32767) << "no wrap through the 16-bit range";
}

TEST_F(JetTest, TheCrowdCannonAimsAtTheNearestReachablePersonWithAController) {
    const PixelPos at = PixelIn(10, 10);
    const std::int16_t v = cannon(kTypF303, at.x, at.y);
    jet(v).autoAim = 1;
    persons(4);
    // Without the last argument a person has no controller and is passed over, though nearest.
    person(0, 0, at.x + 10, at.y);  // nearest, but without a controller
    Person& near = person(1, 0, at.x + 40, at.y, 1);
    person(2, 0, at.x + 80, at.y, 1);
    person(3, 0, at.x + 300, at.y, 1);  // out of range

    ticks(v, 1);
    EXPECT_EQ(jet(v).targetPerson, 1);
    EXPECT_EQ(jet(v).retargetTicks, 0);
    EXPECT_EQ(jet(v).active, 1);
    EXPECT_EQ(jet(v).targetX, at.x + 40);
    EXPECT_EQ(jet(v).targetY, at.y);
    EXPECT_EQ(jet(v).height, 0);
    EXPECT_EQ(jet(v).floor, 0);

    // With energy 0 the current target no longer counts.
    near.energy = 0;
    ticks(v, 1);
    EXPECT_EQ(jet(v).targetPerson, 2) << "the target gone, the next is chosen";

    // The choice stands for 20 ticks, then the nearest is chosen again.
    near.energy = 1000000;
    ticks(v, 19);
    EXPECT_EQ(jet(v).targetPerson, 2);
    ticks(v, 1);
    EXPECT_EQ(jet(v).targetPerson, 1);

    // With nobody left the jet goes off and the cannon looks again every tick.
    near.energy = 0;
    Personen[2].present = 0;
    ticks(v, 1);
    EXPECT_EQ(jet(v).targetPerson, -1);
    EXPECT_EQ(jet(v).retargetTicks, 20);
    EXPECT_EQ(jet(v).active, 0);
    EXPECT_EQ(splash(v).visible, 0);

    // Orders, or the water switched off, leave the aim alone.
    near.energy = 1000000;
    // Order 7 is pending, so the cannon does not aim.
    AppendBefehl(head(v), 7, 10, 0, 0, 0, 0);
    ticks(v, 1);
    EXPECT_EQ(jet(v).targetPerson, -1);
    ClearBefehle(head(v));
    jet(v).autoAim = 0;
    ticks(v, 1);
    EXPECT_EQ(jet(v).targetPerson, -1);
    // Never a run-on: the crowd cannon keeps no countdown.
    EXPECT_EQ(jet(v).countdown, -1);
}

TEST_F(JetTest, TheCrowdCannonsWaterPushesItsTargetAwayFromTheVehicle) {
    const PixelPos at = PixelIn(10, 10);
    const std::int16_t v = cannon(kTypF303, at.x, at.y);
    jet(v).autoAim = 1;
    persons(2);
    person(0, 0, at.x + 40, at.y, 1);
    person(1, 0, at.x + 60, at.y, 1);  // not aimed at: never pushed
    const test::EvadeRecorder pushes;
    // The nozzle turns towards the target a step a tick before the water lands.
    ticks(v, kDirectionCount + 2);
    ASSERT_FALSE(pushes.Calls().empty());
    const test::EvadeCall expected{
        0, static_cast<float>(at.x), static_cast<float>(at.y), kVehiclePushStrength, 8, 0, -1};
    // Every call must equal the expected push from the vehicle's position, so a push on person 1
    // would fail it.
    for (const test::EvadeCall& c : pushes.Calls()) EXPECT_EQ(c, expected);
}

class JetImagesTest : public test::HeadlessTest {
  protected:
    void writeJet(const std::vector<sampledata::Canvas>& frames) {
        // Writes a generated jet picture file into the scratch directory, where the test's working
        // directory points.
        dir.write("sobj/jet.vff", [&] {
            const auto bytes = sampledata::MakeVff(frames);
            return std::string(bytes.begin(), bytes.end());
        }());
    }
    test::ScratchDir dir;
};

TEST_F(JetImagesTest, TheSampleDataHoldsFourStretchesOfOneWidth) {
    test::WorkingDirectory cwd{kv::test::sampleDataDir()};
    LoadSobjJet();
    ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    ASSERT_EQ(FrameCount(JetImages), 4u);
    for (int f = 1; f < 4; ++f) EXPECT_EQ(JetImages[f].width, JetImages[0].width);
    FreeSobjJet();
    EXPECT_EQ(JetImages, nullptr);
    // A second free after the pointer is already null.
    FreeSobjJet();
}

TEST_F(JetImagesTest, TooFewOrTooNarrowFramesCountAsMissing) {
    using sampledata::Canvas;
    test::WorkingDirectory cwd{dir.path()};
    // Frames at least as wide as the first pass, whatever their height.
    writeJet({Canvas(16, 6, 1), Canvas(20, 6, 1), Canvas(16, 3, 1), Canvas(16, 6, 1)});
    LoadSobjJet();
    EXPECT_FALSE(FatalErrorRaised()) << "wider frames and other heights are fine";
    EXPECT_NE(JetImages, nullptr);

    // Three frames, or a frame narrower than the first, fail. The error names the file as if it
    // were missing.
    for (const auto& frames :
         {std::vector<Canvas>{Canvas(16, 6, 1), Canvas(16, 6, 1), Canvas(16, 6, 1)},
          std::vector<Canvas>{Canvas(16, 6, 1), Canvas(16, 6, 1), Canvas(15, 6, 1),
                              Canvas(16, 6, 1)}}) {
        ResetFatalError();
        writeJet(frames);
        LoadSobjJet();
        EXPECT_TRUE(FatalErrorRaised());
        EXPECT_EQ(FatalErrorMessage(), "file not found: 'sobj\\jet.vff'");
        EXPECT_EQ(JetImages, nullptr);
    }
}

}  // namespace
}  // namespace kv
