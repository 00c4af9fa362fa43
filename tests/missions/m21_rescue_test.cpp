// Mission 21's rescue tasks on the sample data: the cushion places and the ladder's basket at the
// door, the door, trees and cannons, stepping into and out of the basket, the passengers who jump
// or wander into the water, pulling them out, and the damage from an aircraft part's whole box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/hover.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/input/selected_unit.h"
#include "missions/airliner_points.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person_befehle.h"
#include "persons/person_lead.h"
#include "persons/person_link.h"
#include "persons/person_windows.h"
#include "persons/personen.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_befehle.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/explosions.h"
#include "world/geometry.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

// Person types handed to staff() and order opcodes kept as bare numbers; the cases below show what
// each opcode does by what it queues or changes. kDoor is the slot of the aircraft's door among
// the special objects.
constexpr std::int8_t kP02 = 1;
constexpr std::int8_t kP202 = 6;
constexpr std::int8_t kM21Cutter = 9;
constexpr std::uint8_t kOp83 = 83;
constexpr std::uint8_t kOp179 = 179;
constexpr std::uint8_t kOp224 = 224;
constexpr std::uint8_t kOp225 = 225;
constexpr std::uint8_t kOp226 = 226;
constexpr std::uint8_t kOp227 = 227;
constexpr std::int16_t kDoor = 1;

// Each test starts on the sample data for mission 21. Cases that change the world call restart()
// first, so each case begins from the mission's own state rather than the previous case's
// leftovers.
class MissionTwentyOneRescue : public test::SampleMissionTest {
  protected:
    MissionTwentyOneRescue() : SampleMissionTest(21, 5) {}

    // A reference to the shared scratch word S2. The tests read and reset it here: the set-down at
    // the door raises it by one, and getting back into the basket lowers it again.
    static std::uint16_t& transfers() { return MissionScratch.S2; }
    // The mouse over a world point.
    static void mouseAt(int x, int y) {
        // The view is pinned at (1700, 450), so a world point maps to mouse coordinates by
        // subtracting that origin. For example, world (1850, 600) becomes mouse (150, 150). The
        // hooks then add the origin back.
        ViewOrigin = {1700, 450};
        MouseX = x - 1700;
        MouseY = y - 450;
    }
    // CursorId is reset so that a cursor check sees only what the hook sets in that call. A mode
    // below 1000 is a vehicle type and 1000 or more is a person selection; the unit casts further
    // down rely on that split.
    static void select(std::uint16_t mode, std::int16_t index) {
        SelectionMode = mode;
        SelectedIndex = static_cast<std::uint16_t>(index);
        CursorId = 0;
    }
    // The index is cast straight to size_t, so callers pass only indices that vehicle() returned.
    static Fahrzeug& V(std::int32_t i) { return Fahrzeuge[static_cast<std::size_t>(i)]; }
    // The door is open while its sprite is hidden: visible 0 means open and 1 means closed.
    static void setDoorOpen(bool open) { O(kDoor).visible = open ? 0 : 1; }
    // An F106 with its ladder set up and its basket at the column.
    static std::int16_t setUpLadder(std::uint8_t column) {
        // The cases in this file treat anim 3 as "ladder set up". Column 2 is the basket at the
        // door, and column 3 is the basket at home.
        const std::int16_t v = vehicle(kTypF106, 1790, 690);
        V(v).anim = 3;
        V(v).kanzel->column = column;
        return v;
    }
    // Animation slot 0 of the F106. Its hot spot is the offset between the point the player aims
    // at and the point the vehicle must reach.
    static const AnimSlot& ladderSlot() { return FahrzeugAnimSlot(kTypF106, 0, 0); }
    // The orders that set the ladder up at p.
    static std::vector<test::Order> ladderTo(int px, int py) {
        // The target is shifted by the hot spot, and the queue is built from it. The vehicle moves
        // there twice, waits one step, turns to facing 3, sets up, and lowers the basket. Only the
        // first order carries 0 in the last field.
        const int x = px + ladderSlot().hotX;
        const int y = py + ladderSlot().hotY;
        return {{kOpMove, x, y, 0, 0, 0},      {kOpMove, x, y, 0, 0, 1},
                {kOpWait, 1, 0, 0, 0, 1},      {kOpTurn, x, y, 3, 0, 1},
                {kOpSetUp, x, y, 3, 65535, 1}, {kOpBasketDown, 0, 0, 0, 0, 1}};
    }
    // One call runs one step of the person's order queue. Multi-step orders therefore need
    // repeated calls.
    static void run(std::int16_t person) { ExecutePersonBefehl(person); }
    // Every onlooker and casualty gone, so a test's persons have the field to themselves.
    static void clearPersons() {
        // A type of -1 marks a free slot. Every other slot is deleted, including staff made
        // earlier in the same test.
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type != -1) DeletePerson(static_cast<std::int32_t>(i));
    }
};

// From the cases: place 1 takes clicks from x 1825 to 1884 and y 570 to 629, inclusive, and only
// while the door is open. Place 2 takes x 2391 to 2450 and y 577 to 636 whatever the door's state.
// The ladder claims place 1 only with the door closed and never claims place 2. A fire-fighter on
// the ground claims neither.
TEST_F(MissionTwentyOneRescue, PlacesClaimClicksByEdgeDoorAndSelection) {
    const std::int16_t crew = staff(kP202, 1700, 800);
    const std::int16_t ladder = vehicle(kTypF106, 1700, 900);
    const std::int16_t ff = staff(kP02, 1650, 800);
    struct Case {
        const char* what;
        std::uint16_t mode;
        std::int16_t unit;
        int x, y;
        bool doorOpen;
        std::vector<test::Order> orders;  // empty: not claimed
    };
    // The cushion crew walks to its place's stand point and turns to facing 1 there. The point is
    // the same whichever corner of the place was clicked.
    const std::vector<test::Order> toPlace1 = {{kOpMove, 1837, 690, 0, 0, 0},
                                               {kOpTurn, 1837, 690, 1, 0, 1}};
    const std::vector<test::Order> toPlace2 = {{kOpMove, 2403, 697, 0, 0, 0},
                                               {kOpTurn, 2403, 697, 1, 0, 1}};
    const Case cases[] = {
        {"crew, place 1's top left", 1006, crew, 1825, 570, true, toPlace1},
        {"crew, place 1's bottom right", 1006, crew, 1884, 629, true, toPlace1},
        {"crew, left of place 1", 1006, crew, 1824, 600, true, {}},
        {"crew, below place 1", 1006, crew, 1850, 630, true, {}},
        {"crew, place 1 with the door closed", 1006, crew, 1850, 600, false, {}},
        {"crew, place 2's top left", 1006, crew, 2391, 577, false, toPlace2},
        {"crew, place 2's bottom right", 1006, crew, 2450, 636, false, toPlace2},
        {"crew, right of place 2", 1006, crew, 2451, 600, false, {}},
        {"ladder, place 1 with the door closed", kTypF106, ladder, 1850, 600, false,
         ladderTo(1774, 675)},
        {"ladder, place 2", kTypF106, ladder, 2400, 600, false, {}},
        {"a fire-fighter on the ground, place 1", 1001, ff, 1850, 600, true, {}},
    };
    // Both queues are cleared before each case, so an expected order list is compared against that
    // case's click alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBefehle(P(crew));
        ClearBefehle(V(ladder));
        setDoorOpen(c.doorOpen);
        mouseAt(c.x, c.y);
        select(c.mode, c.unit);
        const bool claimed = !c.orders.empty();
        // On the same mouse position and selection, the cursor hook and the click hook must agree.
        // Both return 1 only for a claimed click, and a claim also shows the rescue cursor.
        EXPECT_EQ(kMissionHooksM21.CursorOnMapArea(), claimed ? 1 : 0);
        EXPECT_EQ(CursorId, claimed ? kCursorRescue : 0);
        EXPECT_EQ(kMissionHooksM21.ClickOnMapArea(), claimed ? 1 : 0);
        // The cast gives both branches of the conditional the common base type, so the same order
        // check works for a vehicle and for a person.
        const UnitHead& unit = c.mode < 1000 ? static_cast<const UnitHead&>(V(c.unit)) : P(c.unit);
        EXPECT_EQ(test::Orders(unit), c.orders);
    }
}

// With the basket at home (column 3), the click first raises it and then swings it to column 2.
// From column 0 it only swings. Either way, the person's set-down is appended after the swing.
TEST_F(MissionTwentyOneRescue, TheBasketGoesToTheDoorAndSetsItsPassengerDown) {
    struct Case {
        const char* what;
        std::uint8_t column;
        std::vector<test::Order> orders;
    };
    const Case cases[] = {
        {"at home it rises first",
         3,
         {{kOpBasketUp, 0, 0, 0, 0, 0}, {kOpBasketToColumn, 2, 0, 0, 0, 1}}},
        {"away from home it swings over", 0, {{kOpBasketToColumn, 2, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh ladder whose basket starts at that case's column.
        restart();
        const std::int16_t v = setUpLadder(c.column);
        mouseAt(1850, 600);
        select(kTypF106, v);
        ASSERT_EQ(kMissionHooksM21.ClickOnMapArea(), 1);
        EXPECT_EQ(test::Orders(V(v)), c.orders);

        // A person in the basket clicks the door's place: the basket goes and sets it down.
        ClearBefehle(V(v));
        // (1856, 725) is where boarding puts a person in the basket at the door; see the boarding
        // test. The person is linked to the ladder through basketVehicle, and anim 4 is set so the
        // click can be seen to reset it to 0.
        const std::int16_t p = staff(kM21Cutter, 1856, 725);
        P(p).basketVehicle = static_cast<std::uint16_t>(v);
        P(p).anim = 4;
        select(PersonSelection(kM21Cutter), p);
        setDoorOpen(false);
        EXPECT_EQ(kMissionHooksM21.CursorOnMapArea(), 0) << "the door is closed";
        setDoorOpen(true);
        EXPECT_EQ(kMissionHooksM21.CursorOnMapArea(), 1);
        ASSERT_EQ(kMissionHooksM21.ClickOnMapArea(), 1);
        // The expected queue is the case's basket moves followed by order 83 naming the person.
        // The basket therefore reaches the door before it sets the person down.
        std::vector<test::Order> withSetDown = c.orders;
        withSetDown.push_back({kOp83, p, 0, 0, 0, 1});
        EXPECT_EQ(test::Orders(V(v)), withSetDown);
        EXPECT_EQ(P(p).anim, 0);
    }
}

// Each case pairs a hovered object slot with a selection. Slot 0 is the fuselage, 7 the engine and
// 13 a piece of luggage, as the case names say. Only the listed pairings claim the click.
TEST_F(MissionTwentyOneRescue, DoorTreesAndPartsAnswerTheirSelections) {
    const std::int16_t ladder = vehicle(kTypF106, 1700, 900);
    const std::int16_t crane = vehicle(kTypF110, 1700, 1000);
    const std::int16_t engine = vehicle(kTypF104, 1900, 720);
    const std::int16_t cutter = staff(kM21Cutter, 1600, 800);
    const std::int16_t ff = staff(kP02, 1650, 800);
    // Two trees are made in free slots, of types 37 and 39. Fire-fighters claim only type 37 and
    // the crane only type 39.
    const std::int16_t tree1 = FindFreeSonderObj();
    CreateSonderObj(tree1, 37, 1500, 900, 0, 15, 0, 0.0f, 0);
    const std::int16_t tree2 = FindFreeSonderObj();
    CreateSonderObj(tree2, 39, 1400, 950, 0, 15, 0, 0.0f, 0);
    // A basket waiting at the door, for the cases that put their person inside it.
    const std::int16_t basket = setUpLadder(2);
    // The cannon order of the engine case aims at (1900, 700), exactly this mouse point, so the
    // cannon takes the mouse's world position and not the object's.
    mouseAt(1900, 700);

    struct Case {
        const char* what;
        std::int16_t slot;
        std::uint16_t mode;
        std::int16_t unit;
        bool inBasket;
        std::uint16_t cursor;  // 0: not claimed
        std::vector<test::Order> orders;
    };
    const Case cases[] = {
        {"the ladder at the door", kDoor, kTypF106, ladder, false, kCursorRescue,
         ladderTo(1845 - 61, 588 + 87)},
        {"a cutter in the basket at the door",
         kDoor,
         PersonSelection(kM21Cutter),
         cutter,
         true,
         kCursorRescue,
         {{kOpTurn, 0, 0, 1, 0, 0}, {kOpWorkAtSonderObj, 1, 19, 12, -1, 14}}},
        {"a cutter on the ground at the door",
         kDoor,
         PersonSelection(kM21Cutter),
         cutter,
         false,
         0,
         {}},
        {"a fire-fighter in the basket at the door", kDoor, 1001, ff, true, 0, {}},
        {"a fire-fighter at tree 37",
         tree1,
         1001,
         ff,
         false,
         kCursorRescue,
         {{kOpGoals, 0, 4, 0, 0, 0}, {kOp179, tree1, 1500, 900, 37, 1}}},
        {"a cutter at tree 37", tree1, PersonSelection(kM21Cutter), cutter, false, 0, {}},
        {"the crane at tree 39",
         tree2,
         kTypF110,
         crane,
         false,
         kCursorRescue,
         {{kOpGoals, 0, 4, 0, 0, 0}, {kOpTakeUpObject, tree2, 39, 0, 0, 1}}},
        {"the crane at tree 37", tree1, kTypF110, crane, false, 0, {}},
        {"an engine at the fuselage",
         0,
         kTypF104,
         engine,
         false,
         kCursorWater,
         {{kOpCannonAtObject, 1900, 700, 0, 0, 0}}},
        {"an engine at the door", kDoor, kTypF104, engine, false, 0, {}},
        {"an engine at a piece of luggage", 13, kTypF104, engine, false, 0, {}},
        {"the crane at the engine", 7, kTypF110, crane, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both persons are taken out of any basket before each case, with 0xFFFF meaning no
        // basket. Only cases marked inBasket put their unit back in.
        for (const std::int16_t p : {cutter, ff}) {
            ClearBefehle(P(p));
            P(p).basketVehicle = 0xFFFF;
        }
        for (const std::int16_t v : {ladder, crane, engine}) ClearBefehle(V(v));
        if (c.inBasket) P(c.unit).basketVehicle = static_cast<std::uint16_t>(basket);
        // Hovering is set up directly: the kind says a special object is under the mouse, and the
        // first id gives its slot.
        HoverKind = kHoverSonderObj;
        HoverIds = {static_cast<std::uint16_t>(c.slot), 0, 0, 0};
        select(c.mode, c.unit);
        EXPECT_EQ(kMissionHooksM21.CursorOnSonderObj(), c.cursor != 0 ? 1 : 0);
        EXPECT_EQ(CursorId, c.cursor);
        EXPECT_EQ(kMissionHooksM21.ClickOnSonderObj(), c.cursor != 0 ? 1 : 0);
        const UnitHead& unit = c.mode < 1000 ? static_cast<const UnitHead&>(V(c.unit)) : P(c.unit);
        EXPECT_EQ(test::Orders(unit), c.orders);
    }

    // The tree's four spots, each facing the tree.
    HoverIds = {static_cast<std::uint16_t>(tree1), 0, 0, 0};
    select(1001, ff);
    ASSERT_EQ(kMissionHooksM21.ClickOnSonderObj(), 1);
    const std::vector<GoalPoint>& goals = P(ff).orders->goals;
    ASSERT_EQ(goals.size(), 4u);
    const GoalPoint expected[] = {
        {1493, 930, 1, 0}, {1493, 918, 3, 0}, {1524, 900, 7, 0}, {1523, 906, 9, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(goals[i].x, expected[i].x) << i;
        EXPECT_EQ(goals[i].y, expected[i].y) << i;
        EXPECT_EQ(goals[i].facing, expected[i].facing) << i;
    }

    // The callback of the door's work opens it.
    ASSERT_EQ(O(kDoor).visible, 1);
    // The door's work-done callback, called with the door's slot, hides the door sprite and so
    // opens it. The second call passes slot 9999 and checks nothing afterwards; it only has to
    // return.
    OnBefehlDone14M21(kDoor, cutter);
    EXPECT_EQ(O(kDoor).visible, 0);
    OnBefehlDone14M21(9999, cutter);
}

// A swimmer is a person of type 49, 50 or 51 with anim 3. Fire-fighters in modes 1001 and 1003
// claim one, while the cushion crew (mode 1006) does not, nor does anyone for another animation or
// for an onlooker.
TEST_F(MissionTwentyOneRescue, ThePulledAndTheBoardingClaimOnlyWhatTheyCanDo) {
    clearPersons();
    const std::int16_t ff = staff(kP02, 1245, 812);
    const std::int16_t crew = staff(kP202, 1700, 800);
    const std::int16_t swimmer = staff(50, 1265, 812);
    P(swimmer).anim = 3;
    struct PersonCase {
        const char* what;
        std::int8_t type;
        std::int8_t anim;
        std::uint16_t mode;
        std::int16_t unit;
        bool claimed;
    };
    for (const PersonCase& c :
         {PersonCase{"a P02 at a swimmer", 50, 3, 1001, ff, true},
          PersonCase{"a swimmer of type 49", 49, 3, 1001, ff, true},
          PersonCase{"a swimmer of type 51", 51, 3, 1003, ff, true},
          PersonCase{"a swimmer in another animation", 50, 2, 1001, ff, false},
          PersonCase{"an onlooker", 27, 3, 1001, ff, false},
          PersonCase{"a cushion crew at a swimmer", 50, 3, 1006, crew, false}}) {
        SCOPED_TRACE(c.what);
        ClearBefehle(P(ff));
        P(swimmer).type = c.type;
        P(swimmer).anim = c.anim;
        HoverKind = kHoverPerson;
        HoverIds = {static_cast<std::uint16_t>(swimmer), 0, 0, 0};
        select(c.mode, c.unit);
        EXPECT_EQ(kMissionHooksM21.CursorOnPerson(), c.claimed ? 1 : 0);
        EXPECT_EQ(kMissionHooksM21.ClickOnPerson(), c.claimed ? 1 : 0);
        if (c.claimed && c.unit == ff) {
            EXPECT_EQ(test::Orders(P(ff)),
                      (std::vector<test::Order>{{kOpGoals, 0, 2, 0, 0, 0},
                                                {kOp227, swimmer, 0, 0, 0, 1}}));
        }
    }
    // The swimmer is restored to type 50 and anim 3, so this click's goals can be inspected. They
    // are 20 px either side of the swimmer at x 1265: 1245 facing 3 and 1285 facing 9. Those are
    // the only two stances from which the pulling order seizes.
    P(swimmer).type = 50;
    P(swimmer).anim = 3;
    select(1001, ff);
    ASSERT_EQ(kMissionHooksM21.ClickOnPerson(), 1);
    ASSERT_NE(P(ff).orders, nullptr);
    const std::vector<GoalPoint>& goals = P(ff).orders->goals;
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].x, 1245.0f);
    EXPECT_EQ(goals[0].facing, 3);
    EXPECT_EQ(goals[1].x, 1285.0f);
    EXPECT_EQ(goals[1].facing, 9);

    // Boarding: every condition of the waiting basket.
    const std::int16_t v = setUpLadder(2);
    struct BasketCase {
        const char* what;
        std::int8_t anim;
        std::uint8_t column, position, persons;
        bool lowering;
        bool claimed;
    };
    for (const BasketCase& c : {BasketCase{"waiting at the door", 3, 2, 0, 0, false, true},
                                BasketCase{"the turned ladder", 13, 2, 0, 0, false, true},
                                BasketCase{"not set up", 0, 2, 0, 0, false, false},
                                BasketCase{"at home", 3, 3, 0, 0, false, false},
                                BasketCase{"raised", 3, 2, 1, 0, false, false},
                                BasketCase{"occupied", 3, 2, 0, 1, false, false},
                                BasketCase{"moving", 3, 2, 0, 0, true, false}}) {
        SCOPED_TRACE(c.what);
        ClearBefehle(V(v));
        ClearBefehle(P(ff));
        V(v).anim = c.anim;
        V(v).kanzel->column = c.column;
        V(v).kanzel->position = c.position;
        V(v).kanzel->persons = c.persons;
        // Any queued order, even a single lowering, makes the basket count as moving.
        if (c.lowering) PushBefehl(V(v), kOpBasketDown, 0, 0, 0, 0, 0);
        HoverKind = kHoverFahrzeug;
        HoverIds = {static_cast<std::uint16_t>(v), 0, 0, 0};
        select(1001, ff);
        EXPECT_EQ(kMissionHooksM21.CursorOnFahrzeug(), c.claimed ? 1 : 0);
        EXPECT_EQ(kMissionHooksM21.ClickOnFahrzeug(), c.claimed ? 1 : 0);
        if (c.claimed) {
            EXPECT_EQ(test::Orders(P(ff)),
                      (std::vector<test::Order>{{kOpMove, 1863, 607, 0, 0, 0},
                                                {kOp226, 1863, 607, v, 2, 1}}));
        }
    }
    select(kTypF106, v);
    EXPECT_EQ(kMissionHooksM21.CursorOnFahrzeug(), 0) << "a vehicle does not board";
}

// Reach is 31 px, and 32 px fails. Entering the water turns types 27 and 28 into 50, types 29 and
// 30 into 51, and type 31 into 49. The person is also stood on the water point with anim 3 and
// controlFlags 65.
TEST_F(MissionTwentyOneRescue, IntoTheWaterFromNearEnoughUnlessSomeoneStandsThere) {
    clearPersons();
    const AirlinerWaterPoint& w = kAirlinerWaterPoints[0];
    const int wx = w.water.x;
    const int wy = w.water.y;
    struct Case {
        const char* what;
        std::int8_t type;
        int dx;
        bool blocker;
        std::int8_t becomes;  // -1: stays on the bank
    };
    for (const Case& c :
         {Case{"31 px away", 27, -31, false, 50}, Case{"type 29", 29, -20, false, 51},
          Case{"type 30", 30, -20, false, 51}, Case{"type 31", 31, -20, false, 49},
          Case{"type 28", 28, -20, false, 50}, Case{"32 px away", 27, -32, false, -1},
          Case{"someone in the way", 27, -20, true, -1}}) {
        SCOPED_TRACE(c.what);
        clearPersons();
        // The tick is fixed so that every case builds its deadline plan from the same tick.
        TickCounter = 2000;
        const std::int16_t p =
            staff(c.type, static_cast<std::int16_t>(wx + c.dx), static_cast<std::int16_t>(wy));
        P(p).controlFlags = 2;
        if (c.blocker) {
            // The blocker is made elsewhere and then moved onto the water point. Its draw position
            // is refreshed so the new position is the one in force.
            const std::int16_t b = staff(kP02, static_cast<std::int16_t>(wx + c.dx), 700);
            P(b).x = static_cast<float>(wx);
            P(b).y = static_cast<float>(wy);
            UpdatePersonDrawPos(P(b));
        }
        // The trailing wait shows that this order empties the whole queue, both when the person
        // goes in and when it stays on the bank.
        AppendBefehl(P(p), kOp224, wx, wy, 0, 0, 0);
        AppendBefehl(P(p), kOpWait, 5, 0, 0, 0, 0);
        run(p);
        EXPECT_EQ(P(p).orders, nullptr);
        if (c.becomes < 0) {
            EXPECT_EQ(P(p).type, c.type);
            EXPECT_EQ(P(p).x, static_cast<float>(wx + c.dx)) << "back where it stood";
            EXPECT_TRUE(P(p).attachment.empty());
            continue;
        }
        EXPECT_EQ(P(p).type, c.becomes);
        EXPECT_EQ(P(p).x, static_cast<float>(wx));
        EXPECT_EQ(P(p).y, static_cast<float>(wy));
        EXPECT_EQ(P(p).direction, 0);
        EXPECT_EQ(P(p).anim, 3);
        EXPECT_EQ(P(p).controlFlags, 65);
        const DeadlinePlan* plan = P(p).attachment.plan();
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(plan->active, 1);
        EXPECT_EQ(plan->startX, wx);
        EXPECT_EQ(plan->deadline, 100 + 3600);
        EXPECT_EQ(plan->approachDx, -1);
        EXPECT_EQ(plan->approachDy, -1);
    }

    // Order 225 lowers the person by its a and stands it that high.
    const std::int16_t p = staff(27, 1900, 600);
    AppendBefehl(P(p), kOp225, 70, 0, 0, 0, 0);
    run(p);
    EXPECT_EQ(P(p).y, 670.0f);
    EXPECT_EQ(P(p).height, 70.0f);
    EXPECT_EQ(P(p).orders, nullptr);
}

// The leader stands on the boarding point (1863, 607), with the led person 11 px to its left. The
// led person's flag 16 and the two links make LedBy find the pair. Both must end up in the basket.
TEST_F(MissionTwentyOneRescue, IntoTheBasketWithTheLedAndOutAtTheDoor) {
    clearPersons();
    const std::int16_t v = setUpLadder(2);
    const std::int16_t leader = staff(kP02, 1863, 607);
    const std::int16_t led = staff(27, 1852, 607);
    P(led).moverFlags |= 16;
    P(led).link = static_cast<std::uint16_t>(leader);
    P(leader).link = static_cast<std::uint16_t>(kLeadsLinkBase + led);
    ASSERT_EQ(LedBy(P(leader)), &P(led));
    select(1001, leader);
    P(leader).selected = 1;
    transfers() = 0;

    // Waits while the basket moves.
    PushBefehl(V(v), kOpBasketToColumn, 2, 0, 0, 0, 0);
    AppendBefehl(P(leader), kOp226, 1863, 607, v, 2, 0);
    run(leader);
    EXPECT_EQ(HeadBefehlOpcode(P(leader)), kOp226);
    EXPECT_EQ(P(leader).basketVehicle, 0xFFFF);
    ClearBefehle(V(v));

    // With the basket idle, the leader boards at (1856, 725) at height 108. The led person sits 11
    // px left of the leader. The lead is dropped, and the selection switches to the ladder.
    run(leader);
    EXPECT_EQ(P(leader).basketVehicle, v);
    EXPECT_EQ(P(leader).x, 1856.0f);
    EXPECT_EQ(P(leader).y, 725.0f);
    EXPECT_EQ(P(leader).height, 108.0f);
    EXPECT_EQ(P(led).basketVehicle, v);
    EXPECT_EQ(P(led).x, 1845.0f) << "11 px left of the leader";
    EXPECT_EQ(P(led).y, 725.0f);
    EXPECT_EQ(V(v).kanzel->persons, 2) << "counted twice";
    EXPECT_EQ(LedBy(P(leader)), nullptr) << "released";
    EXPECT_EQ(transfers(), 0) << "boarding without a set-down does not wrap the count";
    EXPECT_EQ(SelectionMode, kTypF106);
    EXPECT_EQ(SelectedIndex, v);
    EXPECT_EQ(P(leader).orders, nullptr);

    // Off its point, or for a vehicle that is no ladder, the queue is cleared.
    const std::int16_t late = staff(kP02, 1870, 607);
    AppendBefehl(P(late), kOp226, 1863, 607, v, 2, 0);
    AppendBefehl(P(late), kOpWait, 9, 0, 0, 0, 0);
    run(late);
    EXPECT_EQ(P(late).orders, nullptr);
    P(late).x = 1700;
    const std::int16_t wrong = staff(kP02, 1863, 607);
    AppendBefehl(P(wrong), kOp226, 1863, 607, 77, 2, 0);
    run(wrong);
    EXPECT_EQ(P(wrong).orders, nullptr);
    DeletePerson(wrong);

    // Set down: blocked, the order pops and nobody moves.
    const std::int16_t blocker = staff(kP02, 1863, 607);
    UpdatePersonDrawPos(P(blocker));
    AppendBefehl(V(v), kOp83, leader, 0, 0, 0, 0);
    ExecuteFahrzeugBefehl(v);
    EXPECT_EQ(V(v).orders, nullptr);
    EXPECT_EQ(P(leader).basketVehicle, v);
    EXPECT_EQ(P(leader).height, 108.0f);
    DeletePerson(blocker);

    // Free: at the door, on the ground, and the fuselage follows the count.
    AppendBefehl(V(v), kOp83, leader, 0, 0, 0, 0);
    ExecuteFahrzeugBefehl(v);
    EXPECT_EQ(V(v).orders, nullptr);
    EXPECT_EQ(P(leader).x, 1863.0f);
    EXPECT_EQ(P(leader).y, 607.0f);
    EXPECT_EQ(P(leader).height, 0.0f);
    EXPECT_EQ(P(leader).basketVehicle, 0xFFFF);
    EXPECT_EQ(V(v).kanzel->persons, 1);
    EXPECT_EQ(transfers(), 1);
    kMissionHooksM21.UpdateMission();
    EXPECT_EQ(O(0).visible, 0);

    // Someone who is not in this basket: the order pops and nothing changes.
    AppendBefehl(V(v), kOp83, late, 0, 0, 0, 0);
    ExecuteFahrzeugBefehl(v);
    EXPECT_EQ(V(v).orders, nullptr);
    EXPECT_EQ(transfers(), 1);

    // Back into the basket: the count and the fuselage are back.
    AppendBefehl(P(leader), kOp226, 1863, 607, v, 2, 0);
    run(leader);
    EXPECT_EQ(transfers(), 0);
    kMissionHooksM21.UpdateMission();
    EXPECT_EQ(O(0).visible, 1);

    // The basket's count stops at 0.
    V(v).kanzel->persons = 0;
    AppendBefehl(V(v), kOp83, leader, 0, 0, 0, 0);
    ExecuteFahrzeugBefehl(v);
    EXPECT_EQ(V(v).kanzel->persons, 0);
}

// The rescuer must stand within 20 px of the swimmer and face it: from the left with facing 3, or
// from the right with facing 9. Once seized, the rescuer becomes a type 12 carrier linked to the
// target. The target leaves the map as a casualty, with its plan dropped and its energy set within
// the checked range.
TEST_F(MissionTwentyOneRescue, PullingOutFromBesideFacingIt) {
    struct Case {
        const char* what;
        int dx;
        std::int8_t facing;
        bool seizes;
    };
    for (const Case& c :
         {Case{"from the left facing 3", -20, 3, true},
          Case{"from the right facing 9", 20, 9, true},
          Case{"from the left facing 9", -20, 9, false}, Case{"21 px to the left", -21, 3, false},
          Case{"from the right facing 3", 20, 3, false}}) {
        SCOPED_TRACE(c.what);
        clearPersons();
        const std::int16_t t = staff(50, 1265, 812);
        P(t).anim = 3;
        P(t).attachment.makePlan();
        const std::int16_t r =
            staff(kP02, static_cast<std::int16_t>(1265 + c.dx), 812, 0, c.facing);
        AppendBefehl(P(r), kOp227, t, 0, 0, 0, 0);
        run(r);
        if (!c.seizes) {
            EXPECT_EQ(P(r).orders, nullptr);
            continue;
        }
        EXPECT_EQ(P(r).anim, 4);
        // Seizing takes several steps. The loop runs until the type changes and is capped at 200,
        // so a rescuer that never converts ends the loop instead of hanging.
        for (int k = 0; k < 200 && P(r).type == kP02; ++k) run(r);
        EXPECT_EQ(P(r).type, 12);
        EXPECT_EQ(P(r).link, t);
        EXPECT_EQ(P(t).offMap, 1);
        EXPECT_EQ(P(t).casualty, 1);
        EXPECT_TRUE(P(t).attachment.empty());
        EXPECT_GE(P(t).energy, 333333);
        EXPECT_LE(P(t).energy, 344255);

        // Now a carrier, it turns round and is done.
        run(r);
        // Directions count 12 steps, so adding 6 turns the rescuer round. Facing 3 becomes 9, and
        // facing 9 becomes 3.
        EXPECT_EQ(P(r).direction, (c.facing + 6) % 12);
        EXPECT_EQ(P(r).orders, nullptr);
    }

    // A target that is no longer in the water, or names nobody, ends the order.
    clearPersons();
    const std::int16_t t = staff(27, 1265, 812);
    const std::int16_t r = staff(kP02, 1245, 812, 0, 3);
    for (const std::int32_t target : {static_cast<std::int32_t>(t), 9999, -1}) {
        AppendBefehl(P(r), kOp227, target, 0, 0, 0, 0);
        run(r);
        EXPECT_EQ(P(r).orders, nullptr) << target;
    }
}

// S1 holds the first of four consecutive passengers, and S0 is set to 0xFFFF to switch the
// wanderers off. A crew counts as ready within 8 px of its place; at 9 px nobody jumps. The jump
// point follows the place, not the crew: place 2 (2403, 697) gives (2421, 607), and place 1 (1837,
// 690) gives (1855, 600), both +18, -90.
TEST_F(MissionTwentyOneRescue, PassengersJumpOnlyToACrewThatStandsReady) {
    const std::int16_t b = SignedWord(MissionScratch.S1);
    ASSERT_EQ(P(b).x, 2421.0f);
    // Keep the wanderers out of it.
    MissionScratch.S0 = 0xFFFF;
    struct Case {
        const char* what;
        int crewX, crewY;
        bool jumps;
        int jumpX, jumpY;
    };
    for (const Case& c : {Case{"no crew", 100, 100, false, 0, 0},
                          Case{"a crew 8 px off place 2", 2403, 705, true, 2421, 607},
                          Case{"a crew 9 px off place 2", 2403, 706, false, 0, 0},
                          Case{"a crew at place 1", 1837, 690, true, 1855, 600}}) {
        SCOPED_TRACE(c.what);
        restart();
        MissionScratch.S0 = 0xFFFF;
        const std::int16_t crew =
            staff(kP202, static_cast<std::int16_t>(c.crewX), static_cast<std::int16_t>(c.crewY));
        kMissionHooksM21.UpdateMission();
        if (!c.jumps) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(P(b + k).orders, nullptr) << k;
            continue;
        }
        EXPECT_EQ(test::Orders(P(b)),
                  (std::vector<test::Order>{{kOpMove, c.jumpX, c.jumpY, 0, 0, 0},
                                            {kOpTurn, c.jumpX, c.jumpY, 7, 0, 1},
                                            {kOpClimbOut, c.jumpX, c.jumpY, 1, 0, 1},
                                            {kOp225, 70, 0, 0, 0, 1},
                                            {kOpFall, crew, 0, 0, 0, 1}}));
    }

    // Only idle onlookers on the ground inside the cabin's area jump.
    restart();
    MissionScratch.S0 = 0xFFFF;
    staff(kP202, 2403, 697);
    P(b + 1).controlFlags = 0;
    P(b + 2).height = 5;
    P(b + 3).x = 2460;
    kMissionHooksM21.UpdateMission();
    EXPECT_NE(P(b).orders, nullptr);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(P(b + k).orders, nullptr) << k;
}

// S0 holds the first of four wanderers, and S1 is set to 0xFFFF to switch the passengers off. The
// expected queues are rebuilt by drawing from the same seed in the same order as the mission
// update. Each person draws its count first and then one wait per point, so any change to that
// order breaks the match.
TEST_F(MissionTwentyOneRescue, WanderersWalkOnThroughThePointsIntoTheWater) {
    const std::int16_t a = SignedWord(MissionScratch.S0);
    MissionScratch.S1 = 0xFFFF;
    // Replay the draws: per person the count, then one wait per point.
    SeedRandom(11);
    std::vector<std::vector<test::Order>> expected;
    for (int k = 0; k < 4; ++k) {
        const Person& p = P(a + k);
        // The count is 1 to 7, because a draw of 0 still gives 1. Each wait is 100 to 280 in steps
        // of 20; for example, a draw of 3 gives 160.
        const int count = std::max(Rand() % 8, 1);
        const Point16 at{static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
        std::size_t start = 0;
        std::int32_t best = 9999;
        // The walk starts at the nearest walk point at least 101 px away. If no point qualifies,
        // start stays 0.
        for (std::size_t i = 0; i < kAirlinerWalkPoints.size(); ++i) {
            const std::int32_t d =
                DistanceInt(at.x, at.y, kAirlinerWalkPoints[i].x, kAirlinerWalkPoints[i].y);
            if (d >= 101 && d < best) {
                best = d;
                start = i;
            }
        }
        std::vector<test::Order> orders;
        Point16 last{};
        for (int i = 0; i < count; ++i) {
            const int wait = Rand() % 10 * 20 + 100;
            last = kAirlinerWalkPoints[(start + static_cast<std::size_t>(i)) % 7];
            orders.push_back({kOpWait, wait, 0, 0, 0, i == 0 ? 0 : 1});
            orders.push_back({kOpMove, last.x, last.y, 0, 0, 1});
        }
        // After the last walk point, the person heads for the nearest water point and ends with
        // the order that tries to enter the water.
        std::size_t water = 0;
        std::int32_t nearest = 99999;
        for (std::size_t i = 0; i < kAirlinerWaterPoints.size(); ++i) {
            const Point16 wp = kAirlinerWaterPoints[i].water;
            const std::int32_t d = DistanceInt(last.x, last.y, wp.x, wp.y);
            if (d < nearest) {
                nearest = d;
                water = i;
            }
        }
        const Point16 wp = kAirlinerWaterPoints[water].water;
        orders.push_back({kOpMove, wp.x, wp.y, 0, 0, 1});
        orders.push_back({kOp224, wp.x, wp.y, 0, 0, 1});
        expected.push_back(orders);
    }
    SeedRandom(11);
    kMissionHooksM21.UpdateMission();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(test::Orders(P(a + k)), expected[k]) << k;

    // Only idle onlookers on the map wander: not a person in the water, a carried casualty or
    // staff that took a freed slot.
    restart();
    MissionScratch.S1 = 0xFFFF;
    P(a).controlFlags = 65;
    P(a + 1).offMap = 1;
    P(a + 2).casualty = 1;
    P(a + 3).controlFlags = 0;
    kMissionHooksM21.UpdateMission();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(P(a + k).orders, nullptr) << k;
}

// The distance is measured from the edge of the fuselage's box. A person 249 px left of that edge
// is hurt, while a casualty already at 0 energy is neither hurt nor counted again. The high heat
// ensures the explosion does damage.
TEST_F(MissionTwentyOneRescue, APartHurtsByTheGapFromItsWholeBox) {
    clearPersons();
    // The fuselage's box, in world pixels.
    const SonderObjTyp& t = *SonderObjTypAt(O(0).type);
    const int left = TruncInt(O(0).x) + t.boxX0;
    const int middleY = TruncInt(O(0).y) + (t.boxY0 + t.boxY1) / 2;
    ASSERT_GT(t.boxX1 - t.boxX0, 100) << "the box is wide enough that its middle lies far off";
    const std::int16_t near =
        staff(kP02, static_cast<std::int16_t>(left - 249), static_cast<std::int16_t>(middleY));
    const std::int16_t dead =
        CreateVerletzter(27, static_cast<std::int16_t>(left - 100),
                         static_cast<std::int16_t>(middleY), 0, 1, 0, 0, 0, 0);
    ToteCount = 0;
    O(0).heat = 5000000;
    const std::int32_t before = P(near).energy;
    ExplosionDamage(kDamageFromSonderObj, 0);
    EXPECT_LT(P(near).energy, before) << "249 px from the box's edge";
    EXPECT_EQ(P(dead).energy, 0);
    EXPECT_EQ(ToteCount, 0u) << "the dead are not counted again";

    // Another mission keeps the engine's distance from the middle.
    P(near).energy = before;
    // Measured from the middle instead, the same person is more than 249 plus 50 px away, since
    // the box is over 100 px wide. It then loses no energy.
    SonderObjExplosionDamage(0, ExplosionReach::Centre);
    EXPECT_EQ(P(near).energy, before);
}

}  // namespace
}  // namespace kv
