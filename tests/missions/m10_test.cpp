// Mission 10 on the sample data: its set-up, the gates, the train setting off, the blockades and
// their orders, the train's run against what lies on the line, its checks and its evaluation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "mission/evaluation.h"
#include "mission/mission_tick.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person_befehle.h"
#include "persons/person_types.h"
#include "persons/person_update.h"
#include "persons/personen.h"
#include "persons/rival_persons.h"
#include "platform/cp1252.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/level_map.h"
#include "world/materials.h"
#include "world/sonder_obj.h"
#include "world/terrain.h"

namespace kv {
namespace {

using test::Order;
using test::Orders;

// Person types handed to staff(). The tests use 0 as the officer who opens gates and 9 as the
// worker who cuts a chained demonstrator free.
constexpr std::int8_t kOfficer = 0;
constexpr std::int8_t kCutter = 9;
// The anim value a demonstrator of type 38 keeps while he lies chained on his point. The blockade
// start skips him while he has it, and the train counts a person with it as run over instead of
// stopping for him.
constexpr std::uint8_t kAnimOnRails = 3;

// Mission 10 of the sample data, variant 1. The helpers set the hover and selection globals the
// way a click would, then call the mission's hooks directly, so each test drives one hook at a
// time without the input loop.
class MissionTen : public test::SampleMissionTest {
  protected:
    MissionTen() : SampleMissionTest(10, 1) {}

    // One call of the mission's per-tick hook. The gate, the train's start and the blockade orders
    // advance only through it.
    static void update() { kMissionHooksM10.UpdateMission(); }
    static Fahrzeug& F(std::int32_t i) { return Fahrzeuge[static_cast<std::size_t>(i)]; }
    static void check() { kMissionHooksM10.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    // The hooks read HoverKind and HoverIds[0] to find what lies under the cursor, so a test sets
    // both before calling CursorOn… or ClickOn….
    static void hoverObject(std::int16_t slot) {
        HoverKind = kHoverSonderObj;
        HoverIds[0] = static_cast<std::uint16_t>(slot);
    }
    static void hoverPerson(std::int16_t index) {
        HoverKind = kHoverPerson;
        HoverIds[0] = static_cast<std::uint16_t>(index);
    }
    // SelectionMode is 1000 plus the person's type, so selecting a type 38 demonstrator gives
    // 1038, as the cutter test expects after the click.
    static void select(std::int16_t index) {
        SelectedIndex = static_cast<std::uint16_t>(index);
        SelectionMode = static_cast<std::uint16_t>(1000 + P(index).type);
    }
    // The head order's opcode, -1 for an empty queue.
    static int head(const Person& p) { return p.orders != nullptr ? p.orders->opcode : -1; }
    // Runs the persons for some ticks, until this one's queue is empty.
    static void run(std::int16_t p, int ticks) {
        // Every person is updated each tick, not only p. The loop ends early once p's queue
        // empties, so ticks is only an upper bound.
        for (int t = 0; t < ticks && P(p).orders != nullptr; ++t) UpdatePersonen();
    }
    // A demonstrator of the mission moved onto a point, idle.
    static void standAt(std::int16_t p, int x, int y, std::uint8_t facing) {
        // The queue is cleared first so that no old order walks him off the point. The draw
        // position is recomputed because x, y and direction are written directly.
        ClearBefehle(P(p));
        P(p).x = static_cast<float>(x);
        P(p).y = static_cast<float>(y);
        P(p).direction = static_cast<std::int8_t>(facing);
        UpdatePersonDrawPos(P(p));
    }
    // Runs the train's run until it stands (its companion's word is no longer 0) or ticks pass.
    static std::int16_t runTrain(int ticks) {
        // Sets the train in slot 0 going and watches the container's word in slot 4. It returns
        // kTransportRunning if the ticks run out while the train still moves, and otherwise the
        // word that ended the run.
        SetSonderObjCommand(0, kCmdTransport, 0, 0, 0);
        for (int t = 0; t < ticks; ++t) {
            UpdateSonderObj();
            if (O(4).user != kTransportRunning) break;
        }
        return O(4).user;
    }
};

// Checks the state right after InitLevel: the scroll area, the road exit, the six objects and the
// 31 persons.
TEST_F(MissionTen, SetsUpTheLineTheGatesAndThirtyOnePeople) {
    // The container must reach column 287 to win. The world's right edge has to leave room for it
    // there, or the train halts at the edge first.
    EXPECT_GE(WorldMaxX, 8596 + 239) << "else the train stops short of column 287";
    kMissionHooksM10.InitLevel();
    EXPECT_EQ(ScrollCols, MapWidth - 6);
    EXPECT_EQ(ScrollRows, MapHeight - 2);
    EXPECT_EQ(RoadExit.x, 7975);
    EXPECT_EQ(RoadExit.y, 28 * ScrollRows + 150);
    EXPECT_EQ(RoadExit.side, kEdgeBottom);
    EXPECT_EQ(BlockadeActive, 0);
    // Slots 0 to 5 hold types 18 to 23. Slot 0 is the train the tests send off, slots 1 and 2 the
    // gates, and slot 4 the container, whose word starts at kTransportArrived.
    const std::int16_t types[] = {18, 19, 20, 21, 22, 23};
    const std::int16_t slots[] = {0, 1, 2, 3, 4, 5};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(O(slots[k]).type, types[k]);
    EXPECT_EQ(O(1).x, 1552.0f);
    EXPECT_EQ(O(4).depthLayer, 2);
    EXPECT_EQ(O(4).blockMask, 0);
    EXPECT_EQ(O(4).user, kTransportArrived);

    // Persons 0 to 15 are the demonstrators: six of type 39, then four of 36, four of 37 and two
    // of 38, all at y 0. Persons 16 to 30 are of type 32, and 16 is the bottle thrower in the fire
    // test.
    int persons = 0;
    for (const Person& p : Personen) persons += p.type != -1;
    EXPECT_EQ(persons, 31);
    const std::int8_t demoTypes[] = {39, 39, 39, 39, 39, 39, 36, 36,
                                     36, 36, 37, 37, 37, 37, 38, 38};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(P(i).type, demoTypes[i]) << i;
        EXPECT_EQ(P(i).y, 0.0f);
    }
    EXPECT_EQ(P(15).x, 3740.0f);
    for (int i = 16; i < 31; ++i) EXPECT_EQ(P(i).type, 32) << i;
    EXPECT_EQ(P(16).x, 1620.0f);
    EXPECT_EQ(P(28).direction, 9);
    EXPECT_EQ(P(30).x, 8640.0f);

    // The six trees on the line's top row; the line passes the train everywhere else.
    for (const int column : {102, 114, 118, 132, 134, 143})
        EXPECT_EQ(MapCells[static_cast<std::size_t>(CellIndex(column, 33))].terrain, kTreeTerrain);
    // GameMode 2 is what a check leaves when nothing has failed or been won. Later tests show 4
    // after a failure and 5 after the win.
    check();
    EXPECT_EQ(GameMode, 2u) << "status -1 fails nothing";
}

TEST_F(MissionTen, AGateOpensOnlyWhereItStandsClosed) {
    const std::int16_t officer = staff(kOfficer, 1583, 1180);
    select(officer);
    hoverObject(1);
    struct Case {
        float x;
        std::uint8_t claimed;
    };
    for (const Case& c : {Case{1551.9f, 0}, Case{1552.0f, 1}}) {
        SCOPED_TRACE(c.x);
        O(1).x = c.x;
        CursorId = 0;
        EXPECT_EQ(kMissionHooksM10.CursorOnSonderObj(), c.claimed);
        EXPECT_EQ(CursorId, c.claimed != 0 ? kCursorRescue : 0);
        // The queue is cleared before each click, so after the loop the officer holds only the
        // orders of the last, claimed click: a walk, then opcode 190 at the same point.
        ClearBefehle(P(officer));
        EXPECT_EQ(kMissionHooksM10.ClickOnSonderObj(), c.claimed);
    }
    EXPECT_EQ(Orders(P(officer)),
              (std::vector<Order>{{0, 1583, 1152, 0, 0, 0}, {190, 1583, 1152, 0, 0, 1}}));

    // Gate 2 opens from inside the yard, west of it.
    hoverObject(2);
    kMissionHooksM10.ClickOnSonderObj();
    // Gate 2 gives the same pair at its own point. The fourth field of the 190 order is 1 here
    // where gate 1's was 0.
    EXPECT_EQ(Orders(P(officer)),
              (std::vector<Order>{{0, 1911, 953, 0, 0, 0}, {190, 1911, 953, 1, 0, 1}}));
    // A demonstrator selected opens nothing.
    select(0);
    EXPECT_EQ(kMissionHooksM10.CursorOnSonderObj(), 0);

    // The crane takes the container only off a train that stands: to its points, takes it up
    // and waits at it, which freezes the train's word.
    const std::int16_t crane = vehicle(kTypF110, 1300, 1060);
    SelectedIndex = static_cast<std::uint16_t>(crane);
    SelectionMode = 9;
    hoverObject(4);
    for (const std::int16_t status : {kTransportArrived, kTransportRunning, kTransportStopped}) {
        SCOPED_TRACE(status);
        O(4).user = status;
        // The claim is derived by comparing against kTransportStopped, so the cases' expectations
        // depend on how the three status constants are ordered.
        const std::uint8_t claimed = status >= kTransportStopped ? 1 : 0;
        EXPECT_EQ(kMissionHooksM10.CursorOnSonderObj(), claimed);
        EXPECT_EQ(kMissionHooksM10.ClickOnSonderObj(), claimed);
    }
    // The crane ends with three orders: kOpGoals, kOpTakeUpObject and 70. The take-up order names
    // slot 4 and type 22, which are the container's slot and type from the set-up test.
    std::vector<int> opcodes;
    for (const Order& o : Orders(F(crane))) opcodes.push_back(o[0]);
    EXPECT_EQ(opcodes, (std::vector<int>{kOpGoals, kOpTakeUpObject, 70}));
    EXPECT_EQ(Orders(F(crane))[1][1], 4);
    EXPECT_EQ(Orders(F(crane))[1][2], 22);
}

// Opening gate 2 to its end is what sets the train off and starts the blockades.
TEST_F(MissionTen, GateTwosEndSetsTheTrainOffOnceWithTheSixteenWaits) {
    GateOpening2 = 1;
    int ticks = 0;
    while (GateOpening2 != 0 && ticks < 1000) {
        update();
        ++ticks;
    }
    // The gate rises 7/11 of a pixel each tick over 110 pixels. 110 × 11 / 7 is 172.9, so the gate
    // reaches its end on tick 173.
    EXPECT_EQ(ticks, 173) << "110 px up at 7/11 a tick";
    EXPECT_LT(O(2).y, 801.0f);
    ASSERT_NE(O(0).commands, nullptr);
    EXPECT_EQ(O(0).commands->kind, kCmdTransport);
    EXPECT_EQ(BlockadeActive, 1);
    // The waits of seed 1 after the gate's ticks, drawn in index order for the random ones.
    const int waits[] = {300,  700,  1200, 1400, 3620, 3300, 2000, 5660,
                         6180, 4200, 3200, 3280, 7300, 3420, 1240, 6780};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(head(P(i)), kOpWait);
        EXPECT_EQ(P(i).orders->aInt(), waits[i]);
    }
    // Clearing the flag and ticking once more proves the start is tied to the gate's end and does
    // not repeat.
    BlockadeActive = 0;
    update();
    EXPECT_EQ(BlockadeActive, 0) << "the gate at its end runs the start once";
}

// Each demonstrator's blockade may start only while the train is far enough from his cell. He also
// must not be led by an officer, and a type 38 must not already lie chained.
TEST_F(MissionTen, ABlockadeStartsOnlyWhileTheTrainIsFarEnoughAndNotForTheLed) {
    BlockadeActive = 1;
    const std::int16_t officer = staff(kOfficer, 3000, 600);
    const std::int16_t medic = staff(5, 3000, 640);
    // The obstacle layers go to the table's point, the others to their cell's corner.
    const Order to8{0, 4917, 965, 0, 0, 0};
    const Order to10{0, 3333, 1000, 0, 0, 0};
    // Demonstrators of types 39 and 38 walk to their cell's corner at 32 × column − 16 × row, 28 ×
    // row. For cell (102, 33) that is (2736, 924), and for (130, 35) it is (3600, 980).
    const Order to0{0, 32 * 102 - 16 * 33, 28 * 33, 0, 0, 0};
    const Order to14{0, 32 * 130 - 16 * 35, 28 * 35, 0, 0, 0};
    struct Case {
        const char* what;
        std::int16_t person;
        float trainX;         // at the bound: 32 x column - 16 x row - 500
        std::int16_t leader;  // -1: nobody
        bool lying;
        std::vector<int> opcodes;
        Order first;
    };
    // Person 8 (type 36) blockades column 171 of row 35: bound 4412.
    const Case cases[] = {
        {"at the bound", 8, 4412.0f, -1, false, {0, 1, 212}, to8},
        {"half a pixel past", 8, 4412.5f, -1, false, {}, to8},
        {"led by an officer", 8, 1174.0f, officer, false, {}, to8},
        {"led by a type 5", 8, 1174.0f, medic, false, {0, 1, 212}, to8},
        {"a type 37", 10, 1174.0f, -1, false, {0, 1, 213}, to10},
        {"a 39 on trees", 0, 1174.0f, -1, false, {0, 1, 214}, to0},
        {"a 38 standing", 14, 1174.0f, -1, false, {0, 1, 215}, to14},
        {"a 38 lying chained", 14, 1174.0f, -1, true, {}, to14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 16; ++i) ClearBefehle(P(i));
        // Only the case's person has controlFlags 1 and an empty queue going in, so the orders
        // read afterwards come from this one update. The other opcodes each start with a walk (0)
        // and an order 1 ahead of the blockade order: 212 for type 36, 213 for 37, 214 for 39 and
        // 215 for 38.
        for (int i = 0; i < 16; ++i) P(i).controlFlags = static_cast<std::uint8_t>(i == c.person);
        O(0).x = c.trainX;
        P(c.person).link = c.leader >= 0 ? static_cast<std::uint16_t>(c.leader) : kNoLink;
        // The one lying lies chained on his point.
        if (c.lying) standAt(c.person, c.first[1], c.first[2], 6);
        P(c.person).anim = c.lying ? kAnimOnRails : 0;
        update();
        const std::vector<Order> orders = Orders(P(c.person));
        std::vector<int> opcodes;
        for (const Order& o : orders) opcodes.push_back(o[0]);
        EXPECT_EQ(opcodes, c.opcodes);
        if (!orders.empty()) {
            EXPECT_EQ(orders[0], c.first);
        }
        if (c.lying) {
            run(c.person, 5);
            EXPECT_EQ(P(c.person).anim, kAnimOnRails) << "he stays lying";
        }
        // The link is reset so that the next case starts unled whatever this case set.
        P(c.person).link = kNoLink;
    }
    // A fire lighter whose cell is no tree only walks and turns.
    MapCells[static_cast<std::size_t>(CellIndex(102, 33))].terrain = 22;
    ClearBefehle(P(0));
    for (int i = 0; i < 16; ++i) P(i).controlFlags = static_cast<std::uint8_t>(i == 0);
    update();
    EXPECT_EQ(Orders(P(0)).size(), 2u);
}

// Each blockade order acts only with the person on its exact point and facing 0. Otherwise a
// single tick empties his queue and places nothing.
TEST_F(MissionTen, TheBlockadeOrdersActOnlyOnTheirPointAndFacing) {
    constexpr int kX = 3333;
    constexpr int kY = 1000;
    const std::int16_t layer = 10;
    const std::int16_t lighter = 0;
    const int lx = 32 * 102 - 16 * 33;
    const int ly = 28 * 33;
    struct Case {
        const char* what;
        std::int16_t person;
        std::uint8_t op;
        int x;
        int y;
        std::uint8_t facing;  // stands facing this; the order asks for 0
        int dCount;           // 214's count before the run
        bool burning;
        bool fullSlots;
        int ticks;
        int head;             // after the ticks
        std::int16_t placed;  // type in the first free slot, -1 none
    };
    const Case cases[] = {
        {"212 off the point", layer, 212, kX + 1, kY, 0, 0, false, false, 1, -1, -1},
        {"212 facing wrong", layer, 212, kX, kY, 6, 0, false, false, 1, -1, -1},
        {"212 lays the obstacle", layer, 212, kX, kY, 0, 0, false, false, 200, -1, 24},
        {"213 the same", layer, 213, kX, kY, 0, 0, false, false, 200, -1, 24},
        {"212 without a slot waits", layer, 212, kX, kY, 0, 0, false, true, 200, 212, -1},
        {"214 at 399 lies on", lighter, 214, lx, ly, 0, 398, false, false, 1, 214, -1},
        {"214 at 400 leaves a pile", lighter, 214, lx, ly, 0, 399, false, false, 1, -1, 9},
        {"214 without a slot stays", lighter, 214, lx, ly, 0, 399, false, true, 3, 214, -1},
        {"214 on a burning cell", lighter, 214, lx, ly, 0, 0, true, false, 1, -1, -1},
    };
    // The first free slot is taken once. Every case expects its placed object in that same slot,
    // which holds only because restart() gives each case the same starting slots.
    const std::int16_t free = FindFreeSonderObj();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        BrandStates[static_cast<std::size_t>(CellIndex(102, 33))].burning = c.burning;
        std::vector<std::int16_t> filled;
        if (c.fullSlots)
            for (std::int16_t s = FindFreeSonderObj(); s >= 0; s = FindFreeSonderObj()) {
                CreateSonderObj(s, 23, 100, 100, 0, 0, 0, 0.0f, 0);
                filled.push_back(s);
            }
        standAt(c.person, c.x, c.y, c.facing);
        // The fifth argument is the order's counter. 214 counts it up each tick and leaves its
        // pile when the counter reaches 400: from 398 it only reaches 399, and from 399 it places
        // the pile.
        AppendBefehl(P(c.person), c.op, c.op == 214 ? lx : kX, c.op == 214 ? ly : kY, 0, c.dCount,
                     0);
        run(c.person, c.ticks);
        EXPECT_EQ(head(P(c.person)), c.head);
        if (c.placed >= 0) {
            EXPECT_EQ(O(free).type, c.placed);
            EXPECT_EQ(P(c.person).anim, 0) << "up again";
        } else if (!c.fullSlots) {
            EXPECT_EQ(O(free).type, -1);
        }
        if (c.fullSlots) {
            // Without a free slot, 214 has already counted up to 400 and keeps that value while
            // waiting. 212 leaves its counter at 0.
            EXPECT_EQ(P(c.person).orders->dInt(), c.op == 214 ? 400 : 0);
        }
        if (c.placed == 24) {
            // The obstacle (type 24) lies 21 pixels left of and 17 above the layer's point, with
            // blockMask 8 and depthLayer 1.
            EXPECT_EQ(O(free).x, kX - 21.0f);
            EXPECT_EQ(O(free).y, kY - 17.0f);
            EXPECT_EQ(O(free).blockMask, 8);
            EXPECT_EQ(O(free).depthLayer, 1);
        }
        if (c.placed == 9) {
            EXPECT_EQ(O(free).x, static_cast<float>(lx));
            // Leaving the pile also turns the cell's trees into terrain 14 and empties the cell's
            // fuel.
            EXPECT_EQ(MapCells[static_cast<std::size_t>(CellIndex(102, 33))].terrain, 14)
                << "the trees burnt";
            EXPECT_EQ(BrandStates[static_cast<std::size_t>(CellIndex(102, 33))].fuel, 0);
        }
    }
}

// Order 215 on cell (130, 35) facing 6 leaves the type 38 lying with anim 3 and an empty queue.
// Only a cutter's order 216 gets him up again.
TEST_F(MissionTen, AChainedDemonstratorLiesUntilACutterFreesHimAndOnlyThen) {
    const std::int16_t chained = 14;
    const int x = 32 * 130 - 16 * 35;
    const int y = 28 * 35;
    standAt(chained, x, y, 6);
    AppendBefehl(P(chained), 215, x, y, 6, 0, 0);
    run(chained, 200);
    EXPECT_EQ(P(chained).anim, kAnimOnRails);
    EXPECT_EQ(head(P(chained)), -1);

    // Without a cutter the click selects him alone and gives nobody an order.
    const std::int16_t officer = staff(kOfficer, x + 100, y + 60);
    select(officer);
    hoverPerson(chained);
    CursorId = 0;
    // With an officer selected, the hook claims the chained man only for selection. The click
    // moves the selection to him (1000 + 38) and leaves the officer unselected and without orders.
    EXPECT_EQ(kMissionHooksM10.CursorOnPerson(), 1);
    EXPECT_EQ(CursorId, kCursorSelect);
    EXPECT_EQ(kMissionHooksM10.ClickOnPerson(), 1);
    EXPECT_EQ(SelectionMode, 1038);
    EXPECT_EQ(SelectedIndex, chained);
    EXPECT_EQ(P(officer).selected, 0);
    EXPECT_EQ(head(P(officer)), -1);

    // The cutter walks beside him, turns to him and cuts him free in one cycle.
    const std::int16_t cutter = staff(kCutter, x + 60, y + 40, 0, 9);
    select(cutter);
    EXPECT_EQ(kMissionHooksM10.CursorOnPerson(), 1);
    EXPECT_EQ(CursorId, kCursorRescue);
    kMissionHooksM10.ClickOnPerson();
    // The cutter's spot is 16 pixels right of and 10 below the chained man. He walks there, turns
    // to facing 9, then carries out 216 with the chained man's index.
    EXPECT_EQ(Orders(P(cutter)), (std::vector<Order>{{0, x + 16, y + 10, 0, 0, 0},
                                                     {1, x + 16, y + 10, 9, 0, 1},
                                                     {216, chained, 0, 0, 0, 1}}));
    // On his spot, facing him, he cuts for one cycle of his work.
    standAt(cutter, x + 16, y + 10, 9);
    SetBefehl(P(cutter), PersonTypOf(P(cutter)), 216, -1, chained, 0, 0, 0, 0);
    run(cutter, 300);
    EXPECT_EQ(head(P(cutter)), -1);
    EXPECT_EQ(P(chained).anim, 0);
    // Once freed, the man's anim is back to 0 and he is held. The hook no longer claims him, so
    // clicks on him fall through to the usual handling.
    EXPECT_EQ(head(P(chained)), kOpHold);
    hoverPerson(chained);
    EXPECT_EQ(kMissionHooksM10.CursorOnPerson(), 0) << "standing, he is anybody";

    // An index out of range or a demonstrator not chained clears the worker's queue.
    for (const int bad : {-1, 16, 90, 13}) {
        SCOPED_TRACE(bad);
        SetBefehl(P(cutter), PersonTypOf(P(cutter)), 216, -1, bad, 0, 0, 0, 0);
        ExecutePersonBefehl(cutter);
        EXPECT_EQ(head(P(cutter)), -1);
    }
}

// The train's box front is at x 1414, so everything here is placed at 1430 to 1440, just ahead of
// it.
TEST_F(MissionTen, TheTrainStopsAtWhatLiesOnTheLine) {
    struct Case {
        const char* what;
        std::int16_t status;
    };
    // Objects just ahead of the train's box, at 1414.
    {
        SCOPED_TRACE("a pile");
        // A pile (type 9) blocks the train, and the next check loses the mission with the blockade
        // message.
        CreateSonderObj(FindFreeSonderObj(), 9, 1430, 924, 0, 15, 0, 0.0f, 0);
        EXPECT_EQ(runTrain(200), kTransportBlocked);
        check();
        EXPECT_EQ(GameMode, 4u);
        EXPECT_EQ(message(), W("Blockade des Zuges nicht beseitigt!"));
    }
    restart();
    {
        SCOPED_TRACE("an obstacle");
        CreateSonderObj(FindFreeSonderObj(), 24, 1430, 960, 0, 8, 1, 0.0f, 0);
        EXPECT_EQ(runTrain(200), kTransportBlocked);
    }
    restart();
    {
        SCOPED_TRACE("a standing type 36");
        standAt(8, 1440, 960, 6);
        // A standing demonstrator only stops the train, and the check leaves the mission running.
        EXPECT_EQ(runTrain(200), kTransportStopped);
        check();
        EXPECT_EQ(GameMode, 2u);
    }
    restart();
    {
        SCOPED_TRACE("a chained demonstrator");
        standAt(14, 1440, 960, 6);
        P(14).anim = kAnimOnRails;
        // A chained man is run over instead. His index is added to kTransportRunOver, and the
        // check then hurts him once, to energy 11.
        EXPECT_EQ(runTrain(200), kTransportRunOver + 14);
        check();
        EXPECT_EQ(GameMode, 4u);
        EXPECT_EQ(message(), W("Demonstrant getötet!"));
        EXPECT_EQ(P(14).energy, 11);
        EXPECT_EQ(P(14).casualty, 1);
        const std::int32_t energy = P(14).energy;
        check();
        EXPECT_EQ(P(14).energy, energy) << "hurt once";
    }
    restart();
    {
        SCOPED_TRACE("a vehicle waiting at the container freezes the word");
        // While a vehicle waits at the container, the word keeps kUserWaitingFahrzeug. The train's
        // run never overwrites it, even with a person on the line.
        O(4).user = kUserWaitingFahrzeug;
        standAt(8, 1440, 960, 6);
        SetSonderObjCommand(0, kCmdTransport, 0, 0, 0);
        for (int t = 0; t < 100; ++t) UpdateSonderObj();
        EXPECT_EQ(O(4).user, kUserWaitingFahrzeug);
    }
}

// On tree terrain only class 11 moves, at a speed from 1 to 25. Classes 0 to 14 otherwise get −1,
// class 15 gets 100 and class 16 gets 60.
TEST_F(MissionTen, TheTrainCrawlsOverTheTreesAndNothingElseChanges) {
    EXPECT_GT(TerrainSpeed(kTreeTerrain, 11), 0);
    EXPECT_LE(TerrainSpeed(kTreeTerrain, 11), 25);
    for (int c = 0; c < 15; ++c)
        if (c != 11) {
            EXPECT_EQ(TerrainSpeed(kTreeTerrain, c), -1) << c;
        }
    EXPECT_EQ(TerrainSpeed(kTreeTerrain, 15), 100);
    EXPECT_EQ(TerrainSpeed(kTreeTerrain, 16), 60);
}

// With x = 8665 the column is (8665 + 519) / 32 = 9184 / 32 = 287, which wins. With 8664 it is
// 9183 / 32, rounded down to 286, so the mission keeps running.
TEST_F(MissionTen, TheContainerWinsFromColumn287UnlessSomethingFails) {
    // The container's row 32, line 12: column = (x + 512 + 7) / 32.
    struct Case {
        const char* what;
        float x;
        std::int16_t status;
        std::uint32_t mode;
    };
    const Case cases[] = {
        {"column 286", 8664.0f, kTransportArrived, 2},
        {"column 287", 8665.0f, kTransportArrived, 5},
        {"run over beats the win", 8665.0f, kTransportRunOver + 14, 4},
        {"a blockade beats the win", 8665.0f, kTransportBlocked, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        O(4).x = c.x;
        O(4).user = c.status;
        check();
        EXPECT_EQ(GameMode, c.mode);
    }
    // Even at column 287 with the arrived word, three dead make the check fail with the dead
    // message.
    restart();
    O(4).x = 8665.0f;
    ToteCount = 3;
    check();
    EXPECT_EQ(message(), W("Zu viele Tote!"));
}

// Nothing in the mission burns but the crowd's bottles. Thrown at the container with an officer and
// a vehicle beside it, each burst warms the container by a few dozen, which it sheds again, far
// below the heat at which it would go off; the officer and the vehicle take no harm.
TEST_F(MissionTen, TheCrowdsBottlesNeitherSetOffTheContainerNorHarmAnyone) {
    // The aim point is at the container. The officer and the car stand within a few dozen pixels
    // of it, and thrower 16 stands 60 pixels to the left and below.
    constexpr int kM10AimX = 1303;
    constexpr int kM10AimY = 968;
    const std::int16_t officer = staff(kOfficer, kM10AimX - 30, kM10AimY + 20);
    const std::int16_t car = vehicle(kTypF201, kM10AimX + 40, kM10AimY + 30);
    ASSERT_GE(officer, 0);
    ASSERT_GE(car, 0);
    const std::int32_t energy = P(officer).energy;
    const std::int16_t thrower = 16;
    P(thrower).x = kM10AimX - 60.0f;
    P(thrower).y = kM10AimY + 60.0f;
    UpdatePersonDrawPos(P(thrower));
    // The container's ignition heat, read from its material.
    const std::int32_t goesOff = MaterialOf(SonderObjTypAt(O(4).type)->material).ignite;
    int bottlesSeen = 0;
    std::int32_t hottest = 0;
    for (int round = 0; round < 3; ++round) {
        OrderRivalThrow(thrower, kM10AimX, kM10AimY);
        bool flying = false;
        for (int t = 0; t < 600; ++t) {
            RunGameTicks(0);
            hottest = std::max(hottest, O(4).heat);
            bool any = false;
            for (const SonderObj& o : SonderObjs) any = any || o.type == kSobjMolotow;
            // A bottle is counted only on the tick a Molotov object appears after none were
            // flying, so one bottle in flight is counted once.
            if (any && !flying) ++bottlesSeen;
            flying = any;
            // The t > 50 guard gives the throw time to start before an empty sky and an empty
            // queue end the round.
            if (!any && P(thrower).orders == nullptr && t > 50) break;
        }
    }
    EXPECT_GE(bottlesSeen, 3);
    EXPECT_GT(hottest, 0) << "the bursts reach the container";
    // The hottest burst must stay below a tenth of the ignition heat.
    EXPECT_LT(hottest * 10, goesOff);
    for (int t = 0; t < 200; ++t) RunGameTicks(0);
    EXPECT_EQ(O(4).heat, 0) << "it cools again";
    EXPECT_EQ(BurningCellCount, 0);
    EXPECT_EQ(P(officer).energy, energy);
    EXPECT_EQ(P(officer).casualty, 0);
    EXPECT_EQ(F(car).heat, 0);
    EXPECT_EQ(ToteCount, 0);
    EXPECT_EQ(LostBoughtFahrzeugCount + LostMissionFahrzeugCount, 0);
}

TEST_F(MissionTen, EvaluatesDeadTimeAndMoney) {
    TickCounter = 12600;
    ToteCount = 0;
    Money = 5000;
    // With 12600 ticks, no dead and 5000 money, the evaluation gives efficiency 100 and 625
    // points.
    kMissionHooksM10.EvaluateMission();
    EXPECT_EQ(EvaluationEfficiency, 100);
    EXPECT_EQ(EvaluationPoints, 625);
}

}  // namespace
}  // namespace kv
