// Mission 30 on the sample data: its set-up and harbour, the shark's cycle and tour, the drift in
// the water, the passengers jumping overboard, the clicks on the shark, the quay ladder and for
// the fire boat, its checks and its evaluation.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "generate/tile_art.h"
#include "mission/evaluation.h"
#include "mission/mission_frame.h"
#include "mission/mission_tick.h"
#include "missions/mission_rows.h"
#include "missions/swimmer_drift.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/hints.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "vehicles/boot_punkte.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/terrain.h"
#include "world/tile_set.h"

namespace kv {
namespace {

// Person slot of the first ship passenger. Set-up stores it in MissionScratch.S2, and the jump
// cases move and push this person.
constexpr std::int16_t kFirstPassenger = 18;

// A world point in pixels, used for route points, berth corners and mouse positions alike.
struct Pt {
    int x;
    int y;
};
// The shark's tour in the order its move orders must appear. Each queued target may lie up to 10
// px off these points, from x-10 up to but not including x+10, and likewise for y.
constexpr Pt kRoute[] = {{1515, 281}, {1640, 429}, {2044, 303}, {2390, 202},
                         {2816, 359}, {3201, 569}, {3421, 699}, {3593, 568},
                         {3392, 430}, {2883, 128}, {2777, 269}, {2386, 256}};
// Fire boat berth corners, all at y 972: a west pair and an east pair. The click cases expect the
// east goal list as 3520 then 3600, and the west one as 1088 then 1004, which is the reverse of
// their order here.
constexpr Pt kFireBoatGoals[] = {{1004, 972}, {1088, 972}, {3520, 972}, {3600, 972}};

class MissionThirty : public test::SampleMissionTest {
  protected:
    MissionThirty() : SampleMissionTest(30, 3) {}

    // Both hooks are called directly rather than through a game tick, so a case controls exactly
    // how many updates and checks run.
    static void update() { kMissionHooksM30.UpdateMission(); }
    static void check() { kMissionHooksM30.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    static Fahrzeug& V(std::int32_t i) { return Fahrzeuge[static_cast<std::size_t>(i)]; }
    // Sets the globals the cursor and click hooks read. The click loop treats a mode under 1000 as
    // a vehicle selection and any other as a person selection.
    static void select(std::uint16_t mode, std::int32_t index) {
        SelectionMode = mode;
        SelectedIndex = static_cast<std::uint16_t>(index);
    }
    // The mouse on a world point.
    static void mouseAt(int x, int y) {
        // With the mouse at screen (400, 300), the world point is origin plus mouse. For example,
        // mouseAt(2304, 800) sets the origin to (1904, 500). Points must keep x-400 and y-300
        // within int16.
        ViewOrigin = {static_cast<std::int16_t>(x - 400), static_cast<std::int16_t>(y - 300)};
        MouseX = 400;
        MouseY = 300;
    }
    // Shark state in S1: 0 counts down the timer, 1 queues a tour, 2 is on the tour. The tour test
    // walks 0 to 1 after 7200 updates and back to 0 with a 1200-tick rest.
    static std::uint16_t& boatState() { return MissionScratch.S1; }
    // S0 read as signed; set-up leaves it at 7200.
    static std::int16_t boatTimer() { return static_cast<std::int16_t>(MissionScratch.S0); }
    // Whether the map cell under a world point is open to a movement class.
    static bool passable(int x, int y, int moveClass) {
        // A point whose cell falls outside the map counts as blocked. Otherwise the terrain speed
        // for the class decides, and any positive speed means open.
        const CellPos c = CellFromPixel(x, y);
        if (!CellInMap(c.column, c.row)) return false;
        const MapCell& cell = MapCells[static_cast<std::size_t>(CellIndex(c.column, c.row))];
        return TerrainSpeed(cell.terrain, moveClass) > 0;
    }
    // Nobody hurt or in the water, and no fire: the harbour as at a win.
    static void clearHarbour() {
        // Deletes every present person who is hurt or in distress, then zeroes each fire cell and
        // both burning counters. A check case can then change exactly one thing from a state that
        // wins.
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            if (p.type != -1 && (p.casualty != 0 || (p.controlFlags & kPersonInDistress) != 0))
                DeletePerson(static_cast<std::int32_t>(i));
        }
        for (BrandState& s : BrandStates) s.burning = 0;
        BurningCellCount = 0;
        BurningHouseCount = 0;
    }
};

// The deck fire burns until it is fought: left alone it still burns at tick 3000, spreads over
// the planking, and in the end reaches the oil tanks over the cargo on the quay.
TEST_F(MissionThirty, LeftAloneTheDeckFireReachesTheOilTanksAndLosesEvenOnceBurntOut) {
    // Scans row 51, columns 135 to 147, and row 63, columns 145 to 154, for any burning cell.
    // These are the cells this test treats as the oil tanks.
    const auto tankBurns = [] {
        const auto burns = [](int column, int row) {
            return BrandStates[static_cast<std::size_t>(CellIndex(column, row))].burning != 0;
        };
        for (int column = 135; column <= 147; ++column)
            if (burns(column, 51)) return true;
        for (int column = 145; column <= 154; ++column)
            if (burns(column, 63)) return true;
        return false;
    };
    while (TickCounter < 3000) RunGameTicks(0);
    // Tick 3000 only proves the fire neither died out nor stayed in one cell.
    EXPECT_GT(BurningCellCount, 2) << "the deck burns on and has spread";
    while (TickCounter < 40000 && !tankBurns()) RunGameTicks(0);
    EXPECT_TRUE(tankBurns()) << "tick " << TickCounter;
    // The hints give the player that time in minutes of play at the first speed, 20 ticks a
    // second.
    const char* const minutes[] = {"EINER", "ZWEI", "DREI", "VIER", "FÜNF", "SECHS", "SIEBEN"};
    // Rounds the catch tick to whole minutes at 1200 ticks a minute, with +600 rounding half up.
    // For example, tick 5000 gives 5600 / 1200 = 4, so the hint must say VIER.
    const std::uint32_t caughtAfter = (TickCounter + 600) / 1200;
    // The hint words cover one to seven minutes; both asserts keep minutes[caughtAfter - 1] inside
    // the array.
    ASSERT_GE(caughtAfter, 1u);
    ASSERT_LE(caughtAfter, std::size(minutes));
    // HintText is CP1252, so it is converted before the UTF-8 search.
    LoadHintText();
    EXPECT_NE(Cp1252ToUtf8(HintText).find(std::string("NACH ETWA ") + minutes[caughtAfter - 1] +
                                          " MINUTEN ERREICHT ES DIE ÖLTANKS"),
              std::string::npos)
        << "caught at tick " << TickCounter;
    // Meanwhile the player was on the map or in a station, where the world runs on without the
    // mission's check: the tanks and the fire have burnt out when it next looks, and it still
    // loses.
    while (TickCounter < 40000 && BurningCellCount > 0) RunGameTicks(0);
    ASSERT_EQ(BurningCellCount, 0) << "tick " << TickCounter;
    EXPECT_FALSE(tankBurns());
    // The check runs only now, with the tanks already cold, and must still report the tank loss.
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Öltanks haben Feuer gefangen!");
}

TEST_F(MissionThirty, SetsUpTheSharkPeopleContainersHousesAndTheHarbour) {
    // The shark sits in slot 0, off the left edge at (-100, 200). This is the same start as the
    // tour case "from the edge".
    ASSERT_EQ(V(0).type, kTypHAI);
    EXPECT_EQ(V(0).x, -100.0f);
    EXPECT_EQ(V(0).y, 200.0f);
    EXPECT_EQ(V(0).direction, 9);
    int cars = 0;
    for (const Fahrzeug& v : Fahrzeuge) cars += v.type != -1;
    // Nine slots are in use, the shark included.
    EXPECT_EQ(cars, 9);

    int persons = 0;
    int inWater = 0;
    int casualties = 0;
    for (const Person& p : Personen) {
        if (p.type == -1) continue;
        ++persons;
        inWater += (p.controlFlags & kPersonInDistress) != 0;
        casualties += p.casualty != 0;
    }
    EXPECT_EQ(persons, 24);
    // The eight people in the water occupy person slots 0 to 7, as the coin-toss test relies on.
    EXPECT_EQ(inWater, 8);
    EXPECT_EQ(casualties, 5);
    EXPECT_EQ(static_cast<std::int16_t>(MissionScratch.S2), kFirstPassenger);
    EXPECT_EQ(P(kFirstPassenger).type, 49);
    EXPECT_EQ(P(kFirstPassenger).x, 1562.0f);
    // The same 7200 the tour test counts down before the first tour.
    EXPECT_EQ(boatTimer(), 7200);
    EXPECT_EQ(boatState(), 0);

    // Slots 0 to 32 share one type and 33 to 35 are hydrants. The click test shows the container
    // cursor answering at slot 32 and not at 33.
    for (int s = 0; s < 33; ++s) EXPECT_EQ(O(s).type, 18) << s;
    EXPECT_EQ(O(15).x, 2070.0f);
    EXPECT_EQ(O(30).x, 3570.0f);
    EXPECT_EQ(O(30).y, 1040.0f);
    EXPECT_EQ(O(32).x, 3510.0f);
    for (int s = 33; s < 36; ++s) EXPECT_EQ(O(s).type, kSobjHydrant) << s;
    ASSERT_GE(Houses.size(), 4u);
    for (int h = 0; h < 4; ++h) EXPECT_EQ(Houses[static_cast<std::size_t>(h)].type, 73);
    // Exactly one boat point is loaded.
    ASSERT_EQ(BootPunktCount, 1);
    EXPECT_GT(BurningCellCount, 0u) << "the deck fire comes with the level";

    // The shark's tour and the fire boat's corners lie on water open to both.
    const int shark = FahrzeugTypAt(kTypHAI)->terrainColumn;
    // The fire boat is not on the map at set-up, so its type is loaded first; the assert guards
    // the dereference below.
    LoadFahrzeugTyp(kTypF115);
    ASSERT_NE(FahrzeugTypAt(kTypF115), nullptr);
    const int fireBoat = FahrzeugTypAt(kTypF115)->terrainColumn;
    // The shark is tested at (x-10, y-10) and (x+10, y+10), and the fire boat at (x-10, y+10) and
    // (x+10, y-10). Between them these cover all four corners of the box a move order may land in.
    for (const Pt& p : kRoute)
        for (int d : {-10, 10}) {
            EXPECT_TRUE(passable(p.x + d, p.y + d, shark)) << p.x << "," << p.y;
            EXPECT_TRUE(passable(p.x + d, p.y - d, fireBoat)) << p.x << "," << p.y;
        }
    for (const Pt& p : kFireBoatGoals) {
        EXPECT_TRUE(passable(p.x, p.y, shark)) << p.x;
        EXPECT_TRUE(passable(p.x, p.y, fireBoat)) << p.x;
    }

    // The ladder's picture rises high over the water, and the mouse on it finds its cell.
    ASSERT_GT(TileImages.size(), sampledata::tile::kQuayLadder);
    // The size assert keeps the index in range before the ladder picture's height is read.
    EXPECT_GE(TileImages[sampledata::tile::kQuayLadder].height, 151);
    // Origin (0, 300) plus mouse (320, 200) is world (320, 500), the point the fire-fighter ladder
    // click uses. RunMissionFrame fills HoverKind and HoverIds from it.
    ViewOrigin = {0, 300};
    MouseX = 320;
    MouseY = 200;
    RunMissionFrame();
    EXPECT_EQ(HoverKind, kHoverMapCell);
    // Either id 20 or 21 is accepted, matching the two ladder cases below.
    EXPECT_TRUE(HoverIds[0] == 20 || HoverIds[0] == 21) << HoverIds[0];
    EXPECT_EQ(HoverIds[1], 22);
}

TEST_F(MissionThirty, TheSharkWaitsSailsItsTourAndRests) {
    // 7200 ticks to state 1.
    for (int t = 0; t < 7199; ++t) update();
    EXPECT_EQ(boatState(), 0);
    update();
    EXPECT_EQ(boatState(), 1);

    struct Case {
        const char* what;
        float x;
        float y;
        std::size_t first;  // the route point the tour starts at
    };
    // A route point at most 100 px from the shark is skipped. For example, from (1615, 281) point
    // 0 is exactly 100 px away, so the tour starts at point 1. From (1515, 382) it is 101 px away
    // and is kept.
    const Case cases[] = {
        {"from the edge, the first point", -100.0f, 200.0f, 0},
        {"a point 100 px away is skipped", 1615.0f, 281.0f, 1},
        {"a point 101 px away is taken", 1515.0f, 382.0f, 0},
    };
    for (const Case& c : cases) {
        ClearBefehle(V(0));
        V(0).x = c.x;
        V(0).y = c.y;
        boatState() = 1;
        update();
        const std::vector<test::Order> orders = test::Orders(V(0));
        // One move per remaining route point plus a closing circle order. Starting at point 1 that
        // is 11 + 1 = 12 orders.
        ASSERT_EQ(orders.size(), std::size(kRoute) - c.first + 1) << c.what;
        for (std::size_t k = 0; k + 1 < orders.size(); ++k) {
            const Pt& p = kRoute[c.first + k];
            EXPECT_EQ(orders[k][0], kOpMove) << c.what;
            EXPECT_GE(orders[k][1], p.x - 10) << c.what << " " << k;
            EXPECT_LT(orders[k][1], p.x + 10) << c.what << " " << k;
            EXPECT_GE(orders[k][2], p.y - 10) << c.what << " " << k;
            EXPECT_LT(orders[k][2], p.y + 10) << c.what << " " << k;
        }
        EXPECT_EQ(orders.back()[0], kOpCircle) << c.what;
        // A boat with orders gets no second tour.
        update();
        EXPECT_EQ(test::Orders(V(0)).size(), orders.size()) << c.what;
    }

    // On its tour the state holds while it has orders; with an empty queue it rests 1200 ticks.
    boatState() = 2;
    update();
    EXPECT_EQ(boatState(), 2);
    ClearBefehle(V(0));
    update();
    EXPECT_EQ(boatState(), 0);
    EXPECT_EQ(boatTimer(), 1200);
    // Without the shark in slot 0 nothing runs.
    V(0).type = kTypF116;
    update();
    EXPECT_EQ(boatTimer(), 1200);
}

TEST_F(MissionThirty, TheSharkFindsAPersonInTheWaterByCoinToss) {
    // The persons in the water are slots 0..7. Only two stay candidates: 2 and 5.
    for (std::int16_t i = 0; i < 8; ++i)
        if (i != 2 && i != 5) P(i).controlFlags &= static_cast<std::uint8_t>(~kPersonInDistress);
    bool sawFirst = false;
    bool sawSecond = false;
    bool sawNone = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // Predicts the hook's draws: an even first Rand picks 2; otherwise a second Rand picks 5
        // or nobody. Reseeding gives the hook the same sequence.
        const std::int16_t expected = Rand() % 2 == 0 ? 2 : Rand() % 2 == 0 ? 5 : -1;
        SeedRandom(seed);
        const std::int16_t found = kMissionHooksM30.FindPersonInWater();
        EXPECT_EQ(found, expected) << seed;
        sawFirst |= found == 2;
        sawSecond |= found == 5;
        sawNone |= found == -1;
    }
    // Across 40 seeds all three outcomes must occur, so the prediction is checked on every branch.
    EXPECT_TRUE(sawFirst && sawSecond && sawNone);
    // Off the map or not present, a person in the water is passed over; nobody left gives -1.
    P(2).offMap = 1;
    P(5).present = 0;
    SeedRandom(1);
    EXPECT_EQ(kMissionHooksM30.FindPersonInWater(), -1);
}

TEST_F(MissionThirty, APersonHoldingARingDriftsEveryFifthTickWithinThreePixels) {
    // Person 6 lies in the western water; once it holds a ring it bobs about.
    Person& p = P(6);
    const float x0 = p.x;
    const float y0 = p.y;
    SeedRandom(5);
    TickCounter = 1;
    // In distress but without the ring animation, no drift is applied.
    update();
    EXPECT_EQ(p.x, x0) << "still in distress, without a ring, it stays";
    p.anim = kAnimHoldingRing;
    // Ticks 1 to 4 must leave the person still; drift begins at tick 5.
    for (TickCounter = 1; TickCounter < 5; ++TickCounter) update();
    EXPECT_EQ(p.x, x0);
    EXPECT_EQ(p.y, y0);
    bool moved = false;
    // The bound is measured from the starting spot, not from the last step, so the bobbing never
    // wanders more than 3 px away in 2000 ticks.
    for (TickCounter = 5; TickCounter < 2000; ++TickCounter) {
        update();
        EXPECT_LE(std::abs(p.x - x0), 3.0f);
        EXPECT_LE(std::abs(p.y - y0), 3.0f);
        moved |= p.x != x0 || p.y != y0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(p.anim, kAnimHoldingRing);
    // Drifting neither changes the animation nor sets idleStand.
    EXPECT_EQ(p.idleStand, 0);
}

TEST_F(MissionThirty, PassengersJumpWhenPressedOrOnTheHour) {
    struct Case {
        const char* what;
        std::uint32_t tick;
        bool pushed;
        float x;
        float y;
        std::uint8_t flags;
        std::vector<int> opcodes;
        int spotX;  // the jump spot taken; 0 for none
    };
    // A pushed passenger is one with a non-zero evadeX and jumps at once. Tick 3600 makes an
    // unpushed one jump after a wait and sets flags to 3. Tick 0 moves nobody. From (2321, 806)
    // both jump spots are equally far, and the first spot, at 3102, is taken.
    const Case cases[] = {
        {"a pushed passenger", 1, true, 1562, 836, 0, {kOpMove, kOpTurn, 221}, 1540},
        {"on the hour", 3600, false, 1562, 836, 3, {kOpWait, kOpMove, kOpTurn, 221}, 1540},
        {"at tick 0 nobody", 0, false, 1562, 836, 3, {}, 0},
        {"between the spots the first wins", 1, true, 2321, 806, 0, {kOpMove, kOpTurn, 221}, 3102},
    };
    for (const Case& c : cases) {
        // Each case starts again from the mission's set-up, so orders and flags from an earlier
        // case do not carry over.
        restart();
        Person& p = P(kFirstPassenger);
        p.x = c.x;
        p.y = c.y;
        if (c.pushed) p.evadeX = 5.0f;
        TickCounter = c.tick;
        update();
        EXPECT_EQ(p.controlFlags, c.flags) << c.what;
        std::vector<int> opcodes;
        for (const test::Order& o : test::Orders(p)) opcodes.push_back(o[0]);
        EXPECT_EQ(opcodes, c.opcodes) << c.what;
        if (c.opcodes.empty()) continue;
        const std::vector<test::Order> orders = test::Orders(p);
        const test::Order& jump = orders.back();
        const bool east = c.spotX == 3102;
        // The jump order carries the whole spot: the position, another field, and a second point
        // after it.
        EXPECT_EQ(jump, (east ? test::Order{221, 3102, 763, 2, 3210, 770}
                              : test::Order{221, 1540, 850, 9, 1406, 884}))
            << c.what;
        if (c.opcodes[0] == kOpWait) {
            // The leading wait is shorter than 400 ticks.
            EXPECT_LT(orders[0][1], 400) << c.what;
        }
    }
    // The tie case is a true tie in integer distance.
    EXPECT_EQ(DistanceInt(2321, 806, 3102, 763), DistanceInt(2321, 806, 1540, 850));
}

TEST_F(MissionThirty, ClicksOnTheSharkTheLadderAndForTheFireBoat) {
    const std::int16_t boat = vehicle(kTypF116, 400, 400);
    const std::int16_t fireBoat = vehicle(kTypF115, 1050, 972);
    // Both people stand below the ladder at (322, 660); a ladder click sends them up to (322,
    // 627).
    const std::int16_t fighter = staff(1, 322, 660);
    const std::int16_t carrier = staff(46, 322, 660);
    // The cannon's range, 600 px, decides below whether a target counts as in reach of a berth
    // corner.
    const int range = FahrzeugTypOf(V(fireBoat)).kanone->range;
    ASSERT_EQ(range, 600);

    enum class On { Vehicle, Ground };
    struct Case {
        const char* what;
        On on;
        std::uint16_t mode;
        std::int16_t selected;
        Pt mouse;
        std::uint16_t hoverKind;
        std::array<std::uint16_t, 4> hoverIds;
        Pt fireBoatAt;
        std::uint16_t cursorBefore;
        // The hover hook must return 1 and set this cursor; 0 means it must return 0 and leave the
        // cursor.
        std::uint16_t cursor;  // 0: not claimed
        std::uint8_t click;
        std::vector<test::Order> orders;
    };
    // The boat chases only when hovered id 0, the shark's slot, is under the mouse. A ladder click
    // needs both the ids and a mouse on the ladder: (360, 500) with the same ids fails. The fire
    // boat picks the side by target x against 2304, the midpoint of 1088 and 3520. A target within
    // 600 px of a corner gets a two-goal list instead: (3200, 900) is about 328 px from (3520,
    // 972). Targets off the ship are shot from where the boat is if in reach; otherwise a route
    // leg comes first, with the cannon order's last field 1.
    const Case cases[] = {
        {"the chase",
         On::Vehicle,
         kTypF116,
         boat,
         {0, 0},
         kHoverFahrzeug,
         {0, 0, 0, 0},
         {0, 0},
         0,
         kCursorRescue,
         1,
         {{kOpChase, 0, 0, 0, 0, 0}}},
        {"a car is no quarry",
         On::Vehicle,
         kTypF116,
         boat,
         {0, 0},
         kHoverFahrzeug,
         {1, 0, 0, 0},
         {0, 0},
         0,
         0,
         0,
         {}},
        {"the fire boat chases nothing",
         On::Vehicle,
         kTypF115,
         fireBoat,
         {0, 0},
         kHoverFahrzeug,
         {0, 0, 0, 0},
         {0, 0},
         0,
         0,
         0,
         {}},
        {"the ladder for a fire-fighter",
         On::Ground,
         1001,
         fighter,
         {320, 500},
         kHoverMapCell,
         {20, 22, 0, 0},
         {0, 0},
         0,
         kCursorRescue,
         1,
         {{kOpMove, 322, 627, 0, 0, 0}, {219, 322, 627, 0, 0, 1}}},
        {"the ladder for a ring carrier",
         On::Ground,
         1046,
         carrier,
         {340, 600},
         kHoverMapCell,
         {21, 22, 0, 0},
         {0, 0},
         0,
         kCursorRescue,
         1,
         {{kOpMove, 322, 627, 0, 0, 0}, {220, 322, 627, 0, 0, 1}}},
        {"stale ids after a person",
         On::Ground,
         1001,
         fighter,
         {320, 500},
         kHoverPerson,
         {20, 22, 0, 0},
         {0, 0},
         0,
         0,
         0,
         {}},
        {"beside the ladder",
         On::Ground,
         1001,
         fighter,
         {360, 500},
         kHoverMapCell,
         {21, 22, 0, 0},
         {0, 0},
         0,
         0,
         0,
         {}},
        {"the fire boat at X 2304 drives east",
         On::Ground,
         kTypF115,
         fireBoat,
         {2304, 800},
         kHoverMapCell,
         {100, 28, 0, 0},
         {1050, 972},
         kCursorWater,
         0,
         1,
         {{kOpMove, 3524, 973, 0, 0, 0}, {kOpCannonAtCell, 2304, 800, 100, 28, 1}}},
        {"the fire boat at X 2303 drives west",
         On::Ground,
         kTypF115,
         fireBoat,
         {2303, 800},
         kHoverMapCell,
         {100, 28, 0, 0},
         {1050, 972},
         kCursorWater,
         0,
         1,
         {{kOpMove, 1084, 973, 0, 0, 0}, {kOpCannonAtCell, 2303, 800, 100, 28, 1}}},
        {"in reach of the east corner",
         On::Ground,
         kTypF115,
         fireBoat,
         {3200, 900},
         kHoverMapCell,
         {128, 32, 0, 0},
         {1050, 972},
         kCursorWater,
         0,
         1,
         {{kOpGoals, 0, 2, 0, 0, 0}, {kOpCannonAtCell, 3200, 900, 128, 32, 1}}},
        {"in reach of the west corner",
         On::Ground,
         kTypF115,
         fireBoat,
         {1500, 900},
         kHoverMapCell,
         {63, 32, 0, 0},
         {1050, 972},
         kCursorWater,
         0,
         1,
         {{kOpGoals, 0, 2, 0, 0, 0}, {kOpCannonAtCell, 1500, 900, 63, 32, 1}}},
        {"outside the ship, in reach",
         On::Ground,
         kTypF115,
         fireBoat,
         {800, 500},
         kHoverMapCell,
         {33, 17, 0, 0},
         {700, 400},
         kCursorWater,
         0,
         1,
         {{kOpCannonAtCell, 800, 500, 33, 17, 0}}},
        {"outside the ship, out of reach",
         On::Ground,
         kTypF115,
         fireBoat,
         {3400, 400},
         kHoverMapCell,
         {111, 14, 0, 0},
         {700, 400},
         kCursorWater,
         0,
         1,
         {{kOpRouteLeg, 3400, 392, 0, 0, 0}, {kOpCannonAtCell, 3400, 400, 111, 14, 1}}},
        {"the fire boat without the water cursor",
         On::Ground,
         kTypF115,
         fireBoat,
         {3200, 900},
         kHoverMapCell,
         {128, 32, 0, 0},
         {1050, 972},
         kCursorPointer,
         0,
         0,
         {}},
    };
    for (const Case& c : cases) {
        for (const std::int16_t v : {boat, fireBoat}) ClearBefehle(V(v));
        for (const std::int16_t p : {fighter, carrier}) ClearBefehle(P(p));
        // The fire boat is only moved when a case gives a position; otherwise it stays where the
        // previous case left it.
        if (c.fireBoatAt.x != 0) {
            V(fireBoat).x = static_cast<float>(c.fireBoatAt.x);
            V(fireBoat).y = static_cast<float>(c.fireBoatAt.y);
        }
        mouseAt(c.mouse.x, c.mouse.y);
        HoverKind = c.hoverKind;
        HoverIds = c.hoverIds;
        select(c.mode, c.selected);
        CursorId = c.cursorBefore;
        const bool onVehicle = c.on == On::Vehicle;
        const std::uint8_t claimed =
            onVehicle ? kMissionHooksM30.CursorOnFahrzeug() : kMissionHooksM30.CursorOnGround();
        EXPECT_EQ(claimed, c.cursor != 0 ? 1 : 0) << c.what;
        if (c.cursor != 0) {
            EXPECT_EQ(CursorId, c.cursor) << c.what;
        }
        // Sets the cursor the hover step would leave, so the click hook sees the same state as
        // after a real hover.
        CursorId = c.cursor != 0 ? c.cursor : c.cursorBefore;
        const std::uint8_t click =
            onVehicle ? kMissionHooksM30.ClickOnFahrzeug() : kMissionHooksM30.ClickOnGround();
        EXPECT_EQ(click, c.click) << c.what;
        // The selection mode decides whether the orders come from the vehicle or the person slot.
        const UnitHead& unit =
            c.mode < 1000 ? static_cast<const UnitHead&>(V(c.selected)) : P(c.selected);
        std::vector<test::Order> orders = test::Orders(unit);
        EXPECT_EQ(orders, c.orders) << c.what;
    }

    // The goal lists at the corners: the east pair faces 9, the west pair 3.
    mouseAt(3200, 900);
    HoverKind = kHoverMapCell;
    HoverIds = {128, 32, 0, 0};
    select(kTypF115, fireBoat);
    CursorId = kCursorWater;
    ASSERT_EQ(kMissionHooksM30.ClickOnGround(), 1);
    const GoalList& east = V(fireBoat).orders->goals;
    ASSERT_EQ(east.size(), 2u);
    EXPECT_EQ(east[0].x, 3520.0f);
    EXPECT_EQ(east[1].x, 3600.0f);
    EXPECT_EQ(east[0].y, 972.0f);
    EXPECT_EQ(east[0].facing, 9);
    mouseAt(1500, 900);
    // The second click replaces the east list; the west pair comes back nearest corner first.
    ASSERT_EQ(kMissionHooksM30.ClickOnGround(), 1);
    const GoalList& west = V(fireBoat).orders->goals;
    ASSERT_EQ(west.size(), 2u);
    EXPECT_EQ(west[0].x, 1088.0f);
    EXPECT_EQ(west[1].x, 1004.0f);
    EXPECT_EQ(west[1].facing, 3);

    // A selection whose vehicle is gone, or a hovered vehicle past the array, answers nothing.
    select(kTypF116, 9999);
    HoverKind = kHoverFahrzeug;
    HoverIds = {0, 0, 0, 0};
    EXPECT_EQ(kMissionHooksM30.ClickOnFahrzeug(), 0);
    select(kTypF116, boat);
    HoverIds = {9999, 0, 0, 0};
    EXPECT_EQ(kMissionHooksM30.CursorOnFahrzeug(), 0);
    EXPECT_EQ(kMissionHooksM30.ClickOnFahrzeug(), 0);

    // The containers answer up to slot 32.
    const std::int16_t tanker = vehicle(kTypF104, 3450, 1250);
    select(kTypF104, tanker);
    HoverIds = {32, 0, 0, 0};
    CursorId = 0;
    EXPECT_EQ(kMissionHooksM30.CursorOnSonderObj(), 1);
    EXPECT_EQ(CursorId, kCursorWater);
    HoverIds = {33, 0, 0, 0};
    CursorId = 0;
    EXPECT_EQ(kMissionHooksM30.CursorOnSonderObj(), 0);
}

TEST_F(MissionThirty, ChecksInTheirOrder) {
    enum class Set { Dead4, Dead5, OilTank, Cleared, InWater, HouseBurns };
    struct Case {
        Set set;
        std::uint32_t mode;
        const char* message;
    };
    // Four dead keep the mission running and five lose it. A burning tank cell loses even when
    // everything else is cleared, so the tanks are checked before the win. One person in distress
    // or one burning house holds the win back.
    const Case cases[] = {
        {Set::Dead4, 2, ""},
        {Set::Dead5, 4, "Zu viele Tote!"},
        {Set::OilTank, 4, W("Öltanks haben Feuer gefangen!")},
        {Set::Cleared, 5, ""},
        {Set::InWater, 2, ""},
        {Set::HouseBurns, 2, ""},
    };
    for (const Case& c : cases) {
        restart();
        switch (c.set) {
            case Set::Dead4:
                ToteCount = 4;
                break;
            case Set::Dead5:
                ToteCount = 5;
                break;
            case Set::OilTank:
                // Everything else would win.
                clearHarbour();
                // A single cell inside the row-63 tank span is enough.
                BrandStates[static_cast<std::size_t>(brand::FireCellIndex(150, 63))].burning = 1;
                break;
            case Set::Cleared:
                clearHarbour();
                break;
            case Set::InWater:
                clearHarbour();
                // Puts one passenger back in the water after clearing, so only that condition
                // differs from the winning case.
                P(kFirstPassenger).controlFlags = kPersonInDistress | kPersonController;
                break;
            case Set::HouseBurns:
                clearHarbour();
                BurningHouseCount = 1;
                break;
        }
        check();
        EXPECT_EQ(GameMode, c.mode) << static_cast<int>(c.set);
        // The message is compared only for losses; for the other modes the line is not checked.
        if (c.mode == 4) {
            EXPECT_EQ(message(), c.message) << static_cast<int>(c.set);
        }
    }
}

TEST_F(MissionThirty, Evaluation) {
    // 18000 ticks is 15 minutes at 1200 ticks a minute. One dead gives 50 percent on the first
    // result line, with 100 on the other two.
    ToteCount = 1;
    TickCounter = 18000;
    Money = 8000;
    kMissionHooksM30.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 50);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(ResultLines[2].percent, 100);
    EXPECT_EQ(EvaluationEfficiency, 75);
    EXPECT_EQ(EvaluationPoints, 508);
    // A second dead drops the first line to 0 percent with the same time and money.
    ToteCount = 2;
    kMissionHooksM30.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 0);
}

}  // namespace
}  // namespace kv
