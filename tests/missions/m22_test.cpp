// Mission 22 on the sample data: its set-up, the stranded person's jump, the workers' evacuation,
// the cushion crew's ground click, the checks in their order and the evaluation.

#include <gtest/gtest.h>

#include <cstdint>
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
#include "mission/evaluation.h"
#include "mission/input/click_on_person.h"
#include "mission/input/ground_click.h"
#include "mission/mission_tick.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/traffic_paths.h"
#include "persons/person_houses.h"
#include "persons/person_windows.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/houses.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

using test::Order;
using test::Orders;

// Person type handed to staff() for the cushion crew; the jump, ground-click and catch tests all
// place their crew with it.
constexpr std::int8_t kCushionTyp = 6;

// Fixture loading mission 22 on the sample data, with helpers that run the mission's update, check
// and ground-click hooks directly rather than through the full game loop.
class MissionTwentyTwo : public test::SampleMissionTest {
  protected:
    MissionTwentyTwo() : SampleMissionTest(22, 22) {}

    // The mission keeps the stranded person's index in scratch slot S0, read back as a signed
    // word; the start test expects it to be 11.
    static std::int16_t stranded() { return SignedWord(MissionScratch.S0); }
    // The first call runs the worker evacuation and sets S1. Later calls look for a cushion crew
    // at its stand, so tests call it once before changing the map.
    static void update() { kMissionHooksM22.UpdateMission(); }
    // Everybody but the stranded person taken off the map.
    static void onlyTheStranded() {
        // Walks every slot, empty ones included, so only the stranded person and whatever a test
        // adds afterwards take part in update and the ticks.
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (static_cast<std::int16_t>(i) != stranded())
                DeletePerson(static_cast<std::int32_t>(i));
    }
    // Clears every burning flag and both counters, so in the check test the reactor outcome
    // depends only on setReactorBurning.
    static void noFire() {
        for (BrandState& b : BrandStates) b.burning = 0;
        BurningCellCount = 0;
        BurningHouseCount = 0;
    }
    static void setReactorBurning(bool burning) {
        // The reactor's fire cell at map cell (116, 60); the ASSERT returns from this void helper
        // before a negative index could be used.
        const std::ptrdiff_t cell = brand::FireCellIndex(116, 60);
        ASSERT_GE(cell, 0);
        BrandStates[static_cast<std::size_t>(cell)].burning = burning ? 1 : 0;
    }
    // A civilian car of the mission at x on its road, driving route link.
    static std::int16_t car(std::int16_t x, std::int16_t y, std::uint16_t link,
                            std::uint8_t owner = kOwnerMission) {
        // The type is loaded before the create call. A failed create records a failed expectation
        // and returns the negative index, which callers pass on unchecked.
        LoadFahrzeugTyp(kTypZF01);
        const std::int16_t v = CreateFahrzeug(kTypZF01, x, y, 9);
        EXPECT_GE(v, 0);
        if (v < 0) return v;
        SetupFahrzeug(v, owner);
        // link is the route index; the check reads it to choose which route's test line applies,
        // and kNoLink or an index past the three routes means no line.
        Fahrzeuge[static_cast<std::size_t>(v)].link = link;
        return v;
    }
    static void check() {
        // Mode 2 and an empty line are set first, so a fail (mode 4) or win (mode 5) and the
        // message can only come from this call; when nothing is decided, mode stays 2.
        GameMode = 2;
        ClearMessageLine();
        kMissionHooksM22.CheckMission();
    }
    // The message line is held in CP1252, so it is converted before comparing with the German
    // texts.
    static std::string message() { return Cp1252ToUtf8(MessageLine.data()); }
};

TEST_F(MissionTwentyTwo, StartsContaminatedWithTheStrandedPersonHighUp) {
    int persons = 0;
    int contaminated = 0;
    int casualties = 0;
    for (const Person& p : Personen) {
        if (p.type == -1) continue;
        ++persons;
        contaminated += p.contamination == 2;
        casualties += p.casualty != 0;
    }
    EXPECT_EQ(persons, 14);
    // A contamination value of 2 is counted as contaminated; 13 of the 14 persons, leaving the
    // stranded person clean.
    EXPECT_EQ(contaminated, 13) << "eleven onlookers and both casualties";
    EXPECT_EQ(casualties, 2);

    ASSERT_EQ(stranded(), 11);
    const Person& s = P(stranded());
    EXPECT_EQ(s.type, 27);
    EXPECT_EQ(s.x, 2334.0f);
    EXPECT_EQ(s.y, 1800.0f);
    EXPECT_EQ(s.height, 144.0f);
    EXPECT_EQ(s.direction, 6);
    // It is left under the mission's control and not selectable, yet it can still be targeted,
    // which the no-orders test relies on.
    EXPECT_EQ(s.controlFlags, kPersonController);
    EXPECT_EQ(s.selectable, 0);
    EXPECT_EQ(s.targetable, 1);
    EXPECT_EQ(s.contamination, 0);

    int houses = 0;
    for (std::size_t n = 0; n < Houses.size(); ++n)
        houses += PlacedHouse(static_cast<int>(n)) != nullptr;
    EXPECT_EQ(houses, 20);
    int hydrants = 0;
    for (const SonderObj& o : SonderObjs) hydrants += o.type == kSobjHydrant;
    EXPECT_EQ(hydrants, 10);
    int cars = 0;
    for (const Fahrzeug& v : Fahrzeuge) cars += v.type != -1;
    EXPECT_EQ(cars, 18);
    EXPECT_EQ(Money, 15000);
    EXPECT_GT(BurningCellCount, 0) << "the level's fire";

    ASSERT_EQ(ZFWegCount, 3);
    // The routes start 100 px beyond the map's right edge, and the 4420 it must equal pins the
    // map's size.
    const int right = 32 * MapWidth - 16 * MapHeight + 100;
    EXPECT_EQ(right, 4420);
    struct Route {
        int startX, startY, startDir, targetX, targetY, turnX, turnY, interval;
    };
    // Routes 0 and 1 run west from the right edge to -100 with direction 9, and route 2 runs east
    // from -100 with direction 3; each turn point lies 50 to 55 px off its own road.
    const Route routes[] = {
        {right, 2685, 9, -100, 2685, right, 2740, 3600},
        {right, 955, 9, -100, 955, right, 1005, 4800},
        {-100, 1005, 3, right, 1005, -100, 955, 4200},
    };
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ZFWeg& w = ZFWege[k];
        const Route& r = routes[k];
        EXPECT_EQ(w.startX, r.startX);
        EXPECT_EQ(w.startY, r.startY);
        EXPECT_EQ(w.startDir, r.startDir);
        EXPECT_EQ(w.targetX, r.targetX);
        EXPECT_EQ(w.targetY, r.targetY);
        EXPECT_EQ(w.turnX, r.turnX);
        EXPECT_EQ(w.turnY, r.turnY);
        EXPECT_EQ(w.interval, r.interval);
    }
    // The road exit lies 50 px further out than the route starts (4420 + 50).
    EXPECT_EQ(RoadExit.x, 4470);
}

// A cushion crew within 8 px of its stand on both axes starts the jump; the jump names the crew.
TEST_F(MissionTwentyTwo, ACrewWithinEightPixelsOfTheStandStartsTheJump) {
    // Update runs before the deletion so the worker script has already fired and S1 is set,
    // leaving later updates only the stand check.
    update();
    onlyTheStranded();
    struct Case {
        int dx;
        int dy;
        bool found;
    };
    // Each axis is compared separately with an inclusive 8 px bound around the stand (2322, 1823),
    // so the diagonal (-8, 8) still counts while 9 on either axis does not.
    const Case cases[] = {
        {8, 0, true}, {0, -8, true}, {-8, 8, true}, {9, 0, false}, {0, -9, false}, {-9, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        const std::int16_t crew = staff(kCushionTyp, static_cast<std::int16_t>(2322 + c.dx),
                                        static_cast<std::int16_t>(1823 + c.dy));
        update();
        // The stranded person turns to direction 7 on its spot, climbs out and falls, and the fall
        // order carries the crew's index.
        const std::vector<Order> jump = {
            {kOpTurn, 2334, 1800, 7, 0, 0},
            {kOpClimbOut, 2334, 1800, 1, 0, 0},
            {kOpFall, crew, 0, 0, 0, 0},
        };
        EXPECT_EQ(Orders(P(stranded())), c.found ? jump : std::vector<Order>{});
        // Orders and crew are removed after each case so the next case starts with no jump queued.
        ClearBefehle(P(stranded()));
        DeletePerson(crew);
    }
}

TEST_F(MissionTwentyTwo, TheCrewAtItsStandCatchesTheJump) {
    update();
    onlyTheStranded();
    staff(kCushionTyp, 2322, 1823);
    Person& s = P(stranded());
    // Up to 200 ticks are run, stopping at landing, and the body must end within 12 px of the
    // crew's stand.
    for (int n = 0; n < 200 && s.height > 0.0f; ++n) RunGameTicks(0);
    ASSERT_EQ(s.height, 0.0f);
    EXPECT_NEAR(s.x, 2323.0f, 12.0f);
    EXPECT_NEAR(s.y, 1823.0f, 12.0f);
    EXPECT_EQ(s.casualty, 0);
    // Fifty more ticks show that the landing does not turn it into a casualty later.
    for (int n = 0; n < 50; ++n) RunGameTicks(0);
    EXPECT_EQ(s.casualty, 0);
    EXPECT_EQ(ToteCount, 0);
    EXPECT_NE(s.controlFlags & kPersonOnlooker, 0) << "the script has let it go";
}

// At tick 9600 it jumps without a cushion, dies on landing, counted once, and the mission fails.
TEST_F(MissionTwentyTwo, WithoutACrewItJumpsAtTheDeadlineAndDiesOnce) {
    update();
    onlyTheStranded();
    // Nine ticks from 9590 reach 9599, which must leave it without orders; the jump comes only at
    // 9600.
    TickCounter = 9590;
    Person& s = P(stranded());
    for (int n = 0; n < 9; ++n) RunGameTicks(0);
    EXPECT_EQ(s.orders, nullptr) << "not before tick 9600";
    for (int n = 0; n < 200 && s.height > 0.0f; ++n) RunGameTicks(0);
    ASSERT_EQ(s.height, 0.0f);
    // The extra ticks show the death is counted once (ToteCount 1), not once per tick on the
    // ground.
    for (int n = 0; n < 50; ++n) RunGameTicks(0);
    EXPECT_EQ(s.energy, 0);
    EXPECT_EQ(ToteCount, 1);
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), "Verletzter gestorben!");
}

// Falling when the deadline comes, it keeps its jump rather than being sent back up its spot.
TEST_F(MissionTwentyTwo, AJumpUnderWayAtTheDeadlineGoesOn) {
    update();
    onlyTheStranded();
    const std::int16_t crew = staff(kCushionTyp, 2322, 1823);
    // The crew starts the jump at 9595, so it is still falling when 9600 arrives; a clean landing
    // shows the deadline did not replace the fall.
    TickCounter = 9595;
    Person& s = P(stranded());
    for (int n = 0; n < 200 && s.height > 0.0f; ++n) RunGameTicks(0);
    EXPECT_EQ(s.height, 0.0f);
    EXPECT_EQ(s.casualty, 0);
    EXPECT_EQ(ToteCount, 0);
    EXPECT_GE(crew, 0);
}

// The player cannot select it, so neither a click on it nor one on the ground walks it off its
// spot in mid-air.
TEST_F(MissionTwentyTwo, TheStrandedPersonTakesNoOrders) {
    update();
    const Person& s = P(stranded());
    // Selection mode 0 with the hover on the stranded person, followed by a click on the map cell
    // (100, 70); neither click may queue an order.
    SelectionMode = 0;
    HoverKind = kHoverPerson;
    HoverIds = {static_cast<std::uint16_t>(stranded()), 0, 0, 0};
    HandlePersonClick({2334, 1800, 2334, 1800});
    HoverKind = kHoverMapCell;
    HoverIds = {100, 70, 0, 0};
    ClickOnMapCell({2000, 2000, 2000, 2000});
    EXPECT_EQ(s.orders, nullptr);
    RunGameTicks(0);
    EXPECT_EQ(s.x, 2334.0f);
    EXPECT_EQ(s.y, 1800.0f);
    EXPECT_EQ(s.height, 144.0f);
}

// The crew starts well away from its stand at (2000, 2000), so the expected move to (2322, 1823)
// comes only from the ground click.
TEST_F(MissionTwentyTwo, TheCushionCrewIsPlacedFromRowSixtyFour) {
    const std::int16_t crew = staff(kCushionTyp, 2000, 2000);
    struct Case {
        const char* what;
        std::uint16_t mode;
        std::uint16_t column;
        std::uint16_t row;
        bool placed;
    };
    // Only selection mode 1006 with the hovered cell on row 64 in columns 103 to 110 inclusive
    // places the crew; one cell outside on either side, or another selection mode, does nothing.
    const Case cases[] = {
        {"column 103", 1006, 103, 64, true},      {"column 110", 1006, 110, 64, true},
        {"column 102", 1006, 102, 64, false},     {"column 111", 1006, 111, 64, false},
        {"row 63", 1006, 105, 63, false},         {"row 65", 1006, 105, 65, false},
        {"a fire fighter", 1001, 105, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionMode = c.mode;
        SelectedIndex = static_cast<std::uint16_t>(crew);
        HoverKind = kHoverMapCell;
        HoverIds = {c.column, c.row, 0, 0};
        // The cursor is reset so that kCursorRescue can only come from this case's CursorOnGround
        // call.
        CursorId = 0;
        EXPECT_EQ(kMissionHooksM22.CursorOnGround(), c.placed ? 1 : 0);
        EXPECT_EQ(CursorId, c.placed ? kCursorRescue : 0);
        EXPECT_EQ(kMissionHooksM22.ClickOnGround(), c.placed ? 1 : 0);
        const std::vector<Order> placed = {{kOpMove, 2322, 1823, 0, 0, 0},
                                           {kOpTurn, 2322, 1823, 1, 0, 1}};
        EXPECT_EQ(Orders(P(crew)), c.placed ? placed : std::vector<Order>{});
        ClearBefehle(P(crew));
    }
}

// The four workers walk to their buildings on the first tick: a marked building gets no mark
// again, and a casualty or someone off the map is sent nowhere. The script runs once.
TEST_F(MissionTwentyTwo, TheWorkersEvacuateTheirBuildingsOnce) {
    // Preconditions: house 4 already carries its mark, worker 2 is a casualty and worker 3 is off
    // the map.
    Houses[4].evacuated = 1;
    P(2).casualty = 1;
    P(3).offMap = 1;
    update();
    EXPECT_EQ(MissionScratch.S1, 1);

    const auto door = [](int house) {
        const auto d = HouseDoorSpot(house);
        EXPECT_TRUE(d.has_value());
        return d.value_or(PixelPos{});
    };
    const PixelPos d8 = door(8);
    // Each worker stops at door y + 36, steps to y + 34, enters, then moves to y - 2; for house 8,
    // 2640 - 36 gives a door y of 2604.
    const int y8 = d8.y + 28;
    EXPECT_EQ(d8.x, 3344);
    EXPECT_EQ(y8 + 8, 2640);
    // Only house 8 gets a kOpMarkHouse order, because house 4 was marked already; both walks start
    // with a move to (3075, 2700).
    const std::vector<Order> toEight = {
        {kOpMove, 3075, 2700, 0, 0, 0},    {kOpMove, d8.x, y8 + 8, 0, 0, 1},
        {kOpTurn, d8.x, y8 + 8, 0, 0, 1},  {kOpMarkHouse, 8, d8.x, y8 + 8, 0, 1},
        {kOpMove, d8.x, y8 + 6, 0, 0, 1},  {kOpEnterHouse, d8.x, y8 + 6, 8, -1, 1},
        {kOpMove, d8.x, y8 - 30, 0, 0, 1},
    };
    EXPECT_EQ(Orders(P(0)), toEight);

    const PixelPos d4 = door(4);
    const int y4 = d4.y + 28;
    EXPECT_EQ(d4.x, 4016);
    EXPECT_EQ(y4 + 8, 904);
    const std::vector<Order> toFour = {
        {kOpMove, 3075, 2700, 0, 0, 0},          {kOpMove, d4.x, y4 + 8, 0, 0, 1},
        {kOpTurn, d4.x, y4 + 8, 0, 0, 1},        {kOpMove, d4.x, y4 + 6, 0, 0, 1},
        {kOpEnterHouse, d4.x, y4 + 6, 4, -1, 1}, {kOpMove, d4.x, y4 - 30, 0, 0, 1},
    };
    EXPECT_EQ(Orders(P(1)), toFour);
    EXPECT_EQ(P(2).orders, nullptr);
    EXPECT_EQ(P(3).orders, nullptr);

    // After clearing worker 0's orders a second update gives it none, because S1 stops the script
    // from running again.
    ClearBefehle(P(0));
    update();
    EXPECT_EQ(P(0).orders, nullptr);
}

// A car of a route past its test line has carried contamination out; parked cars and bought
// vehicles drive no route.
TEST_F(MissionTwentyTwo, ACarPastItsRoutesLineFailsTheMission) {
    struct Case {
        const char* what;
        std::int16_t x;
        std::int16_t y;
        std::uint16_t link;
        std::uint8_t owner;
        bool fails;
    };
    // Westbound routes fail below their line (route 0 at 2749, route 1 at 3399), and eastbound
    // route 2 fails above 1800; each car is removed before the next case.
    const Case cases[] = {
        {"route 0 at 2750", 2750, 2685, 0, kOwnerMission, false},
        {"route 0 at 2749", 2749, 2685, 0, kOwnerMission, true},
        {"route 1 at 3400", 3400, 955, 1, kOwnerMission, false},
        {"route 1 at 3399", 3399, 955, 1, kOwnerMission, true},
        {"route 2 at 1800", 1800, 1005, 2, kOwnerMission, false},
        {"route 2 at 1801", 1801, 1005, 2, kOwnerMission, true},
        {"no route", 100, 2685, kNoLink, kOwnerMission, false},
        {"a route past the paths", 100, 2685, 3, kOwnerMission, false},
        {"a bought vehicle", 100, 2685, 0, kOwnerBought, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int16_t v = car(c.x, c.y, c.link, c.owner);
        check();
        EXPECT_EQ(GameMode, c.fails ? 4u : 2u);
        EXPECT_EQ(message(), c.fails ? "Zivilisten verseucht!" : "");
        RemoveFahrzeug(v, kRemoveDrivenOff);
    }
}

// The script is run and the fires cleared first, so each case's outcome comes only from the
// conditions it sets.
TEST_F(MissionTwentyTwo, ChecksDeathThenTrafficThenReactorAndWinsOnlyWhenAllIsClear) {
    update();
    onlyTheStranded();
    noFire();
    struct Case {
        const char* what;
        std::uint16_t dead;
        bool traffic;
        bool reactor;
        bool strandedUp;
        bool contaminated;
        std::uint32_t mode;
        const char* message;
    };
    // The cases are ordered so each drops the condition checked first: a death is reported before
    // traffic and traffic before the reactor. A person still high up or a contaminated one holds
    // mode 2, and only the last case reaches 5.
    const Case cases[] = {
        {"all three", 1, true, true, false, false, 4, "Verletzter gestorben!"},
        {"traffic and reactor", 0, true, true, false, false, 4, "Zivilisten verseucht!"},
        {"the reactor", 0, false, true, false, false, 4, "Brand ist ausser Kontrolle geraten!"},
        {"still up there", 0, false, false, true, false, 2, ""},
        {"contaminated, unhurt", 0, false, false, false, true, 2, ""},
        {"all clear", 0, false, false, false, false, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToteCount = c.dead;
        // A car at x 100 on route 0 is far past that route's 2750 line.
        const std::int16_t v = c.traffic ? car(100, 2685, 0) : -1;
        setReactorBurning(c.reactor);
        P(stranded()).height = c.strandedUp ? 144.0f : 0.0f;
        const std::int16_t p = c.contaminated ? staff(27, 1500, 2000) : -1;
        if (p >= 0) P(p).contamination = 2;
        check();
        EXPECT_EQ(GameMode, c.mode);
        EXPECT_EQ(message(), c.message);
        if (v >= 0) RemoveFahrzeug(v, kRemoveDrivenOff);
        if (p >= 0) DeletePerson(p);
        setReactorBurning(false);
    }
    // Reset so later tests do not start with a dead person counted.
    ToteCount = 0;
}

// With no dead the first line scores 100 and the other two score 50; counting the dead twice gives
// (2 × 100 + 50 + 50) / 4 = 75 efficiency.
TEST(MissionTwentyTwoEvaluation, TheDeadWeighTwice) {
    ResetEvaluation();
    ToteCount = 0;
    TickCounter = 33000;
    Money = 3500;
    kMissionHooksM22.EvaluateMission();
    EXPECT_EQ(std::string(ResultLines[0].text.data()), "Tote: 0");
    EXPECT_EQ(ResultLines[0].percent, 100);
    EXPECT_EQ(ResultLines[1].percent, 50);
    EXPECT_EQ(ResultLines[2].percent, 50);
    EXPECT_EQ(EvaluationEfficiency, 75);
    EXPECT_EQ(EvaluationPoints, 491);
}

}  // namespace
}  // namespace kv
