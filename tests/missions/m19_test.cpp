// Mission 19 on the sample data: the hidden mountaineer at one of his nine places, the scan of the
// selected helicopter that finds him, the scanner's frame counter, the traffic-jam sign's cursor
// and click, the checks and the evaluation.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/view.h"
#include "mission/evaluation.h"
#include "mission/mission_tick.h"
#include "mission/scan_display.h"
#include "mission/scroll_view.h"
#include "missions/mission_rows.h"
#include "missions/motorway.h"
#include "missions/mountaineer_places.h"
#include "movement/befehl_opcodes.h"
#include "movement/traffic_paths.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/explosions.h"
#include "world/geometry.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

// Slot of the traffic-jam sign, the only fixed special object this mission sets up; the sign and
// check tests address it through this index.
constexpr std::int16_t kM19Sign = 0;

class MissionNineteen : public test::SampleMissionTest {
  protected:
    MissionNineteen() : SampleMissionTest(19, 5) {}

    static void update() { kMissionHooksM19.UpdateMission(); }
    static void check() { kMissionHooksM19.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    static Person& mountaineer() { return P(MountaineerIndex); }
    // Indexes the global vehicle table directly, so it works for any index the fixture's vehicle()
    // hands back.
    static Fahrzeug& F(std::int32_t v) { return Fahrzeuge[static_cast<std::size_t>(v)]; }
    // The rescue helicopter, selected, dx, dy from the mountaineer.
    static std::int16_t helicopterAt(int dx, int dy) {
        const Person& m = mountaineer();
        // The helicopter is placed relative to his truncated position, so each dx and dy below is
        // an exact pixel distance from him.
        const std::int16_t heli = vehicle(kTypF203, static_cast<std::int16_t>(TruncInt(m.x) + dx),
                                          static_cast<std::int16_t>(TruncInt(m.y) + dy));
        select(heli);
        return heli;
    }
    static void select(std::int16_t heli) {
        // A vehicle counts as selected when SelectionMode holds its type and SelectedIndex its
        // slot; the tests use 0xFFFF to drop the selection.
        SelectionMode = static_cast<std::uint16_t>(kTypF203);
        SelectedIndex = static_cast<std::uint16_t>(heli);
    }
    static void moveTo(std::int16_t heli, int dx, int dy) {
        // Whole-pixel offsets from his truncated position, as in helicopterAt, so a move keeps
        // distances exact.
        F(heli).x = static_cast<float>(TruncInt(mountaineer().x) + dx);
        F(heli).y = static_cast<float>(TruncInt(mountaineer().y) + dy);
    }
    static std::uint8_t cursorOn(std::int16_t slot) {
        HoverIds = {static_cast<std::uint16_t>(slot), 0, 0, 0};
        // CursorId is cleared first, so a nonzero value afterwards can only come from the hook;
        // the hook's return is 1 when it took the hover.
        CursorId = 0;
        return kMissionHooksM19.CursorOnSonderObj();
    }
    static std::uint8_t clickOn(std::int16_t slot) {
        HoverIds = {static_cast<std::uint16_t>(slot), 0, 0, 0};
        // CursorId is left alone here; only the hook's return tells whether the click was taken.
        return kMissionHooksM19.ClickOnSonderObj();
    }
};

TEST_F(MissionNineteen, SetsUpTheLevelTheLanesAndTheSign) {
    EXPECT_EQ(MapWidth, 168);
    EXPECT_EQ(MapHeight, 96);
    EXPECT_EQ(ScrollRows, 94);
    EXPECT_EQ(ViewOrigin.x, 3000);
    EXPECT_EQ(HomeView.y, 2140);
    EXPECT_EQ(RoadEntry.y, 2394);
    EXPECT_EQ(RoadExit.x, 3958);
    EXPECT_EQ(RoadExit.side, kEdgeRight);
    EXPECT_EQ(Money, 5000);
    EXPECT_EQ(ScannerFrameCounter, 0);
    EXPECT_EQ(SearchTicks, 0);
    EXPECT_EQ(ScanOffset.x, kScanOutOfRange);

    // R = 32 x 168 - 16 x 96 + 100.
    ASSERT_EQ(ZFWegCount, 3);
    struct Lane {
        std::int32_t fromX, toX, y;
        std::int16_t interval;
        float speed;
        std::size_t types;
    };
    // Two westbound lanes run from 3940 to -100 at y 2250 and 2172, and one eastbound lane from
    // -100 to 3940 at y 2476, the lane parkOnTheLane drives the ambulance onto.
    const std::array<Lane, 3> lanes = {{
        {3940, -100, 2250, 240, 22.0f, 12},
        {3940, -100, 2172, 160, 15.0f, 16},
        {-100, 3940, 2476, 300, 15.0f, 11},
    }};
    for (std::size_t r = 0; r < lanes.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(ZFWege[r].startX, lanes[r].fromX);
        EXPECT_EQ(ZFWege[r].targetX, lanes[r].toX);
        EXPECT_EQ(ZFWege[r].startY, lanes[r].y);
        EXPECT_EQ(ZFWege[r].interval, lanes[r].interval);
        EXPECT_EQ(ZFWege[r].speed, lanes[r].speed);
        EXPECT_EQ(ZFWege[r].typeCount, lanes[r].types);
    }
    // The sign starts at frame 0 with all four block bits set (15).
    EXPECT_EQ(FixedSonderObjCount, 1);
    EXPECT_EQ(O(kM19Sign).type, 20);
    EXPECT_EQ(O(kM19Sign).x, 366.0f);
    EXPECT_EQ(O(kM19Sign).y, 2518.0f);
    EXPECT_EQ(O(kM19Sign).frame, 0);
    EXPECT_EQ(O(kM19Sign).blockMask, 15);
}

// The place comes from the first random draw; he lies hidden but bleeds from the first tick.
TEST_F(MissionNineteen, TheMountaineerLiesHiddenAtTheDrawnPlaceAndBleeds) {
    // Positions from both seeds go into a set, so two distinct entries prove the draw really
    // selects the place.
    std::set<std::pair<int, int>> places;
    for (const std::uint32_t seed : {5u, 1u}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        // The same first draw the mission makes: the seed is set again before StartMission, so the
        // mission consumes this value. For column 10, row 5 the check below expects x 32 x 10 - 16
        // x 5 + 45 = 285 and y 28 x 5 - 4 = 136.
        const int draw = Rand() % 9;
        const auto [column, row] = kMountaineerPlaces[static_cast<std::size_t>(draw)];
        // The fixture's running mission is shut down so this one starts fresh under the chosen
        // seed.
        ShutdownMission(1);
        GameSpeed = 1;
        SeedRandom(seed);
        CampaignPosition = CampaignPositionOf(19);
        StartMission(kNewMission);
        leaveKarte();
        ASSERT_EQ(GameMode, 2u);
        ASSERT_GE(MountaineerIndex, 0);
        const Person& m = mountaineer();
        EXPECT_EQ(m.type, kPersonTypMountaineer);
        EXPECT_EQ(TruncInt(m.x), 32 * column - 16 * row + 45);
        EXPECT_EQ(TruncInt(m.y), 28 * row - 4);
        places.insert({TruncInt(m.x), TruncInt(m.y)});
        EXPECT_NE(m.casualty, 0);
        // present 0 is hidden: he is neither shown nor found yet, though marked as a casualty.
        EXPECT_EQ(m.present, 0);
        EXPECT_EQ(m.offMap, 0);
        EXPECT_EQ(m.energyLoss, 2);
        EXPECT_EQ(m.storey, 0);
        const std::int32_t before = m.energy;
        // Full game ticks, not just the mission update, so the energy loss of 2 is applied while
        // he is still hidden.
        for (int t = 0; t < 10; ++t) RunGameTicks(0);
        EXPECT_LT(m.energy, before) << "hidden, he still bleeds";
    }
    EXPECT_EQ(places.size(), 2u) << "the two seeds draw two places";
}

// The search counts ticks in a row within 80 px of the selected helicopter; anything else starts
// it again, and at 50 he is found for good.
TEST_F(MissionNineteen, TheSearchFindsHimOnlyAfterFiftyTicksInARowNearby) {
    struct Case {
        const char* what;
        int ticks;  // ticks at (dx, dy) with the helicopter selected
        int dx, dy;
        bool thenAway;  // then one tick 200 px away
        bool thenDeselect;
        std::int16_t searchTicks;
        std::uint8_t present;
    };
    // Traced: 49 ticks at 79 px bring the count to 49 and one tick at 200 px resets it to 0; 50
    // ticks set present and the count then stays at 50 even away; dropping the selection resets
    // it; exactly 80 px never counts, so the circle is strict.
    const std::vector<Case> cases = {
        {"49 ticks at 79 px, then out of the circle", 49, 79, 0, true, false, 0, 0},
        {"50 ticks: found, and stays found", 50, 0, 79, true, false, 50, 1},
        {"deselected after 30", 30, 40, 40, false, true, 0, 0},
        {"at 80 px nothing counts", 60, 80, 0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh mission, so counts and presence never carry over.
        restart();
        const std::int16_t heli = helicopterAt(c.dx, c.dy);
        for (int t = 0; t < c.ticks; ++t) update();
        if (c.thenAway) {
            moveTo(heli, 200, 0);
            update();
        }
        if (c.thenDeselect) {
            SelectionMode = 0xFFFF;
            update();
            // Reselected only after the update, so that tick ran with no selection.
            select(heli);
        }
        EXPECT_EQ(SearchTicks, c.searchTicks);
        EXPECT_EQ(mountaineer().present, c.present);
    }
}

TEST_F(MissionNineteen, TheScanOffsetIsATenthOfTheDistanceWithinRange) {
    const std::int16_t heli = helicopterAt(15, -19);
    update();
    // The offset is his position minus the helicopter's, divided by 10 and truncated: (-15, 19)
    // gives (-1, 1), and -379 on y gives 37.
    EXPECT_EQ(ScanOffset.x, -1) << "-15 / 10 toward zero";
    EXPECT_EQ(ScanOffset.y, 1);
    moveTo(heli, 0, -379);
    update();
    EXPECT_EQ(ScanOffset.y, 37);
    // 379 px still scans and 380 px does not; out of range both axes are marked and the search
    // count stays at 0.
    moveTo(heli, -380, 0);
    update();
    EXPECT_EQ(ScanOffset.x, kScanOutOfRange);
    EXPECT_EQ(ScanOffset.y, kScanOutOfRange);
    EXPECT_EQ(SearchTicks, 0);

    // Once he is in a vehicle or carried, the scan stops where it was.
    moveTo(heli, 30, 0);
    // offMap set stands for him being in a vehicle or carried; at 30 px there is still no scan and
    // no count.
    mountaineer().offMap = 1;
    update();
    EXPECT_EQ(ScanOffset.x, kScanOutOfRange);
    EXPECT_EQ(SearchTicks, 0);
}

// An index from a refused creation or a broken save names nobody: no scan, no search.
TEST_F(MissionNineteen, AnIndexNamingNobodyScansNothing) {
    const std::int16_t heli = helicopterAt(10, 10);
    const std::int16_t real = MountaineerIndex;
    for (const std::int16_t index : {std::int16_t{-1}, std::int16_t{50}, std::int16_t{3000}}) {
        SCOPED_TRACE(index);
        MountaineerIndex = index;
        SearchTicks = 7;
        // Zeroed first so that kScanOutOfRange afterwards proves the update wrote it; SearchTicks
        // at 7 proves the search was not touched.
        ScanOffset = {};
        update();
        EXPECT_EQ(SearchTicks, 7);
        EXPECT_EQ(ScanOffset.x, kScanOutOfRange);
    }
    MountaineerIndex = real;
    // A deleted person keeps his index, so this tests an in-range slot that is freed; the
    // helicopter must survive that update unchanged.
    DeletePerson(real);
    update();
    EXPECT_EQ(ScanOffset.x, kScanOutOfRange) << "a freed slot";
    EXPECT_EQ(F(heli).type, kTypF203);
}

TEST_F(MissionNineteen, TheScannerCounterWrapsAtTwiceItsFrames) {
    SonderObjTyp& scanner = *SonderObjTypAt(18);
    ASSERT_GT(scanner.frameCount, 1);
    // The counter runs 1 to 2 x frameCount - 1 and then wraps to 0; with 4 frames it counts 1 to
    // 7, and the eighth update gives 0.
    const int end = 2 * scanner.frameCount;
    for (int t = 1; t < end; ++t) {
        update();
        ASSERT_EQ(ScannerFrameCounter, t);
    }
    update();
    EXPECT_EQ(ScannerFrameCounter, 0);
    // A larger value from a saved game starts again too, and a scanner without frames stays at 0.
    ScannerFrameCounter = static_cast<std::int16_t>(end + 5);
    update();
    EXPECT_EQ(ScannerFrameCounter, 0);
    const std::int16_t frames = scanner.frameCount;
    // With no frames the counter must stay at 0 over two updates; the real count is put back
    // afterwards so later updates in this test see it.
    scanner.frameCount = 0;
    update();
    update();
    EXPECT_EQ(ScannerFrameCounter, 0);
    scanner.frameCount = frames;
}

TEST_F(MissionNineteen, TheSignTakesAP01AloneAndGivesTheOppositeCommand) {
    using test::Order;
    const std::int16_t police = staff(0, 420, 2600);
    const std::int16_t fireman = staff(1, 440, 2600);
    SelectionMode = 1000;
    SelectedIndex = static_cast<std::uint16_t>(police);
    // Only SelectionMode 1000 with the police officer gets the rescue cursor; the fireman under
    // 1001 and the helicopter's type get neither cursor nor click.
    EXPECT_EQ(cursorOn(kM19Sign), 1);
    EXPECT_EQ(CursorId, kCursorRescue);
    ASSERT_EQ(clickOn(kM19Sign), 1);
    EXPECT_EQ(test::Orders(P(police)), (std::vector<Order>{{kOpGoals, 0, 4, 0, 0, 0},
                                                           {kOpSonderObjCommand, 0, 0, 2, 4, 1}}));
    const SonderObjTyp& t = *SonderObjTypAt(20);
    const GoalPoint& third = P(police).orders->goals[2];
    // The third goal stands at the sign's box corner, seven pixels below its bottom edge, facing
    // 1.
    EXPECT_EQ(third.x, 366.0f + t.boxX0);
    EXPECT_EQ(third.y, 2518.0f + t.boxY1 + 7);
    EXPECT_EQ(third.facing, 1);
    // Still rising at frame 3: the click takes it down.
    O(kM19Sign).frame = 3;
    ASSERT_EQ(clickOn(kM19Sign), 1);
    // Once the sign's frame is 3 the second order's command fields change from 0 and 4 to 1 and
    // 15.
    EXPECT_EQ(test::Orders(P(police))[1], (Order{kOpSonderObjCommand, 0, 1, 2, 15, 1}));

    // Nothing for another selection or another slot.
    EXPECT_EQ(cursorOn(1), 0);
    SelectionMode = 1001;
    SelectedIndex = static_cast<std::uint16_t>(fireman);
    EXPECT_EQ(cursorOn(kM19Sign), 0);
    EXPECT_EQ(clickOn(kM19Sign), 0);
    EXPECT_EQ(P(fireman).orders, nullptr);
    SelectionMode = static_cast<std::uint16_t>(kTypF203);
    EXPECT_EQ(cursorOn(kM19Sign), 0);
}

TEST_F(MissionNineteen, TheChecksFailFirstAndWinOnlyWithHimGoneAndTheSignDown) {
    // Hidden, he awaits rescue all the same.
    check();
    EXPECT_EQ(GameMode, 2u);

    ToteCount = 1;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), "Verletzter gestorben!");

    // A lost vehicle fails once its explosion has ended; even with everything else done.
    restart();
    DeletePerson(MountaineerIndex);
    LostMissionFahrzeugCount = 1;
    // A live explosion holds back the loss from a destroyed vehicle; once it ends the same check
    // fails the mission.
    ExplosionSlots[0].live = 1;
    check();
    EXPECT_EQ(GameMode, 2u);
    ExplosionSlots[0].live = 0;
    check();
    EXPECT_EQ(GameMode, 4u);
    // The message line holds CP1252 text, hence the raw byte for ö; the play-through test converts
    // it to UTF-8.
    EXPECT_EQ(message(), "Zu viele Fahrzeuge zerst\xF6rt!");

    // Rescued but the sign stands: not yet.
    restart();
    DeletePerson(MountaineerIndex);
    // With him gone the win waits for the sign: frame 7 keeps the mission running, frame 0 wins.
    O(kM19Sign).frame = 7;
    check();
    EXPECT_EQ(GameMode, 2u);
    O(kM19Sign).frame = 0;
    check();
    EXPECT_EQ(GameMode, 5u);
}

TEST_F(MissionNineteen, Evaluation) {
    TickCounter = 15000;
    Money = 3000;
    kMissionHooksM19.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 50);
    EXPECT_EQ(ResultLines[1].percent, 100);
    // The expected efficiency of 75 equals the mean of the two result lines, (50 + 100) / 2.
    EXPECT_EQ(EvaluationEfficiency, 75);
    EXPECT_EQ(EvaluationPoints, 675);
}

}  // namespace
}  // namespace kv
