// Mission 4 on the sample data: its set-up, the ringleader at the gate and the storm count, the
// incoming rioters and their chains, the cursor and clicks at the barricades, its checks and its
// evaluation.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/mission_start.h"
#include "mission/mission_tick.h"
#include "missions/approach_points.h"
#include "missions/chain_walk.h"
#include "missions/mission_checks.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person.h"
#include "persons/person_injury.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/explosions.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {
namespace {

// Staff type passed to staff() wherever a test needs a policeman, as beside the ringleader and
// under the rioter.
constexpr std::int8_t kP01 = 0;
// The opcode at the head of the ringleader's queue while he agitates at the gate; tests build it
// with SetBefehl and read it through head().
constexpr std::uint8_t kOpAgitate = 218;
// The failure line expected from message() once the storm count reaches 24000.
const std::string kStormed = W("Die Demonstranten haben das Gefängnis gestürmt!");

// Each test starts from mission 4 set up on the sample data; tests that need a fresh start inside
// one case call restart().
class MissionFour : public test::SampleMissionTest {
  protected:
    MissionFour() : SampleMissionTest(4, 4) {}

    // MissionScratch.S0 holds the ringleader's person index; the slot is looked up on every call,
    // so a reference taken from it sees the mission's later writes.
    static Person& ringleader() { return P(MissionScratch.S0); }
    // MissionScratch.S2 is the storm count, read as a signed 16-bit value, so its ceiling is
    // 32767.
    static std::int16_t storm() { return static_cast<std::int16_t>(MissionScratch.S2); }
    // An empty queue reads as -1, so a test can compare the head with an opcode without a null
    // check.
    static int head(const UnitHead& u) { return u.orders != nullptr ? u.orders->opcode : -1; }
    // The mission's hooks are called directly, outside a tick, so a test sees exactly one update
    // or one check.
    static void update() { kMissionHooksM04.UpdateMission(); }
    static void check() { kMissionHooksM04.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    // Whole game ticks, mission update included: the storm count rises by one for each of them
    // while the ringleader agitates.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) RunGameTicks(0);
    }
    // Every rioter gone, as arrested and driven off.
    static void removeRioters() {
        // Empty slots (type -1) are skipped; only persons with the rival flag go, so the
        // ringleader, an onlooker, stays.
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type != -1 && (Personen[i].controlFlags & kPersonRival) != 0)
                DeletePerson(static_cast<std::int32_t>(i));
    }
};

// The sample data's fixed figures for mission 4; the view's right edge of 3264 is where four of
// the incoming rioters stand or beyond it.
TEST_F(MissionFour, SetsUpTheCrowdTheBarricadesAndTheGate) {
    EXPECT_EQ(MissionSonderObjTypCount(4), 33);
    EXPECT_EQ(FixedSonderObjCount, 9);
    EXPECT_EQ(ScrollRows, MapHeight - 4);
    EXPECT_EQ(ViewRightEdgeX(), 3264);

    // Controller and onlooker but not rival, so removeRioters and the rival checks leave him out;
    // 995 is the x the agitation order holds on.
    EXPECT_EQ(ringleader().type, 39);
    EXPECT_EQ(ringleader().x, 995.0f);
    EXPECT_EQ(ringleader().controlFlags, kPersonController | kPersonOnlooker);
    // Two start left of x 0 and four at or right of 3264, outside the visible map, in the pairs
    // the chain test sends along chains 1, 2 and 3.
    const std::array<std::array<float, 2>, 6> incoming = {
        {{-20, 1590}, {-30, 1640}, {3284, 387}, {3274, 410}, {3294, 2208}, {3264, 2224}}};
    for (int k = 0; k < 6; ++k) {
        const Person& r = P(MissionScratch.S1 + k);
        EXPECT_EQ(r.type, 32) << k;
        EXPECT_EQ(r.controlFlags, kPersonController | kPersonRival) << k;
        EXPECT_EQ(r.x, incoming[static_cast<std::size_t>(k)][0]) << k;
        EXPECT_EQ(r.y, incoming[static_cast<std::size_t>(k)][1]) << k;
    }
    // With S1 at 13 the six fill slots 13 to 18.
    EXPECT_EQ(MissionScratch.S1 + 6, 19) << "the incoming six are the last persons made";
    // The storm count starts at zero and moves only once the ringleader agitates.
    EXPECT_EQ(MissionScratch.S2, 0);

    // A slot is in use unless its type is -1.
    int cars = 0;
    for (const Fahrzeug& v : Fahrzeuge) cars += v.type != -1;
    EXPECT_EQ(cars, 14);
    int houses = 0;
    for (const House& h : Houses) houses += h.type >= 0;
    EXPECT_EQ(houses, 41);

    // Slot 2 is the gate; slots 3, 5 and 6 are clicked as barricades in the cursor test.
    const std::int16_t types[] = {18, 18, 20, 21, 29, 25, 25, 29};
    for (int s = 0; s < 8; ++s) EXPECT_EQ(O(s).type, types[s]) << s;
    EXPECT_EQ(O(8).type, -1);
    EXPECT_EQ(O(9).type, 7) << "the hydrants after the fixed slots";
    // The gate blocks no way (mask 0) while slot 3 blocks with mask 15.
    const SonderObj& gate = O(2);
    EXPECT_EQ(gate.x, 973.0f);
    EXPECT_EQ(gate.y, 728.0f);
    EXPECT_EQ(gate.blockMask, 0);
    EXPECT_EQ(gate.depthLayer, 2);
    EXPECT_EQ(gate.z, 130.0f);
    EXPECT_EQ(gate.visible, 1);
    EXPECT_EQ(O(3).blockMask, 15);
}

// The first tick puts the agitation order at his head and counts 1; 99 more ticks make 100, with
// his anim at 3 while he agitates.
TEST_F(MissionFour, TheRingleaderAgitatesAtTheGateAndTheStormCountRunsOnlyThen) {
    ticks(1);
    EXPECT_EQ(head(ringleader()), kOpAgitate);
    EXPECT_EQ(storm(), 1);
    ticks(99);
    EXPECT_EQ(storm(), 100);
    EXPECT_EQ(ringleader().anim, 3);

    // Led away: his queue replaced, the count stops; back at the gate it goes on.
    Person& r = ringleader();
    // A move to (1100, 700) replaces the agitation at the head, and the count holds at 100 for the
    // 20 ticks.
    SetBefehl(r, PersonTypOf(r), kOpMove, -1, 1100, 700, 0, 0, 0);
    ticks(20);
    EXPECT_EQ(storm(), 100);
    ClearBefehle(r);
    // With his queue emptied the mission sends him back; up to 600 ticks are allowed until the
    // agitation is at his head again.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600; ++i) {
            if (head(r) == kOpAgitate) return true;
            ticks(1);
        }
        return false;
    }());
    // Back on x 995 facing direction 9 the count rises one per tick again: before plus 10 after 10
    // ticks.
    EXPECT_EQ(r.x, 995.0f);
    EXPECT_EQ(r.direction, 9);
    const std::int16_t before = storm();
    EXPECT_GT(before, 100);
    ticks(10);
    EXPECT_EQ(storm(), before + 10);

    // Paired with a policeman he is left alone; no longer the ringleader's type, nothing.
    const std::int16_t officer = staff(kP01, 1050, 700);
    // A link to the officer's index makes update() give him nothing; so does a type other than the
    // ringleader's, and the count stays at before plus 10.
    ClearBefehle(r);
    r.link = static_cast<std::uint16_t>(officer);
    update();
    EXPECT_EQ(r.orders, nullptr);
    r.link = kNoLink;
    r.type = 27;
    update();
    EXPECT_EQ(r.orders, nullptr);
    EXPECT_EQ(storm(), before + 10);
}

// The order is run by hand on his index; a half pixel off the spot still holds, a whole pixel or a
// different direction does not.
TEST_F(MissionFour, Order218HoldsOnlyOnTheSpotFacingThePrison) {
    Person& r = ringleader();
    const std::int16_t index = static_cast<std::int16_t>(MissionScratch.S0);
    struct Case {
        const char* what;
        float x;
        std::int8_t direction;
        bool holds;
    };
    for (const Case& c : {Case{"on the spot", 995.5f, 9, true}, Case{"a pixel off", 996, 9, false},
                          Case{"facing away", 995, 6, false}}) {
        SCOPED_TRACE(c.what);
        r.x = c.x;
        r.direction = c.direction;
        r.anim = 0;
        SetBefehl(r, PersonTypOf(r), kOpAgitate, -1, 0, 0, 0, 0, 0);
        // The appended wait shows that a failed hold empties the whole queue, not just its head.
        AppendBefehl(r, kOpWait, 5, 0, 0, 0, 1);
        // Run twice, so a hold is shown to stay at the head rather than finish after one step.
        RunPersonBefehl218M04(index);
        RunPersonBefehl218M04(index);
        EXPECT_EQ(head(r), c.holds ? kOpAgitate : -1);
        EXPECT_EQ(r.anim, c.holds ? 3 : 0);
    }
}

// With an explosion live and four dead, 23999 keeps the mission running; 24000 fails it at once
// with the storm line and hides the gate.
TEST_F(MissionFour, TheStormFailsAtOnceAndBeforeTheDead) {
    ExplosionSlots[0].live = 1;
    MissionScratch.S2 = 23999;
    ToteCount = 4;
    check();
    EXPECT_EQ(GameMode, 2u) << "the dead wait for the explosion";
    MissionScratch.S2 = 24000;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), kStormed);
    EXPECT_EQ(O(2).visible, 0) << "the gate stands in nobody's way";
    ExplosionSlots[0].live = 0;

    // The count cannot wrap while no check runs: it stops at its largest value and still fails.
    restart();
    // One tick lets him agitate; the count set to 32767 stays there over three ticks instead of
    // wrapping negative, and the check still fails.
    ticks(1);
    MissionScratch.S2 = 32767;
    ticks(3);
    EXPECT_EQ(storm(), 32767);
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), kStormed);
}

// At tick 1800 none of the six is sent; at 1801 all six get their chain at once.
TEST_F(MissionFour, TheIncomingRiotersSetOffAfterTick1800AlongTheirChains) {
    const std::int32_t first = MissionScratch.S1;
    TickCounter = 1800;
    update();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(P(first + k).orders, nullptr) << k;

    // Each walks its whole chain: from the left edge chain 1, from the top right chain 2, from
    // the bottom right chain 3, every point a little off.
    using Chain = std::vector<std::array<int, 2>>;
    const Chain chain1 = {{317, 1450}, {1008, 1444}, {1194, 1119}, {926, 955}, {1066, 712}};
    const Chain chain2 = {{2889, 389}, {2539, 456}, {2016, 420}, {1570, 388}, {1168, 540}};
    const Chain chain3 = {{2500, 2210}, {2586, 1700}, {2716, 1362}, {1937, 1312},
                          {1592, 948},  {1662, 667},  {1212, 668}};
    // Rioters 0 and 1 start left of the map, 2 and 3 at the top right, 4 and 5 at the bottom
    // right, matching the start positions in the set-up test.
    const Chain* chains[] = {&chain1, &chain1, &chain2, &chain2, &chain3, &chain3};
    TickCounter = 1801;
    update();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const Chain& chain = *chains[k];
        const std::vector<test::Order> o = test::Orders(P(first + k));
        // A move for each point and a wait between each two: chain 3's 7 points make 13 orders,
        // with moves at 0, 2, 4 and waits at 1, 3, 5.
        ASSERT_EQ(o.size(), 2 * chain.size() - 1);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const test::Order& walk = o[i == 0 ? 0 : 2 * i];
            EXPECT_EQ(walk[0], kOpMove);
            EXPECT_NEAR(walk[1], chain[i][0], 10);
            EXPECT_NEAR(walk[2], chain[i][1], 10);
            if (i == 0) continue;
            const test::Order& wait = o[2 * i - 1];
            EXPECT_EQ(wait[0], kOpWait);
            EXPECT_GE(wait[1], 200);
            EXPECT_LE(wait[1], 399);
        }
    }
}

// Only the first incoming rioter is left; the others are deleted so their walks cannot disturb the
// cases.
TEST_F(MissionFour, ARioterIsHeldWithin140PxOfThePrisonAndSentOnFromTheNearestPoint) {
    const std::int16_t rioter = static_cast<std::int16_t>(MissionScratch.S1);
    for (int k = 1; k < 6; ++k) DeletePerson(rioter + k);
    Person& p = P(rioter);
    TickCounter = 1801;
    struct Case {
        const char* what;
        float x;
        float y;
        int orders;
        int firstX;
        int firstY;
    };
    // Orders follow 2 × points − 1: 7 orders walk 4 points, 5 orders 3, and a single order is
    // either the hold or the walk to the end.
    const Case cases[] = {
        {"140 px", 1240, 635, 1, -1, -1},
        {"141 px walks to chain 3's end", 1241, 635, 1, 1212, 668},
        // As near to (256, 460) as to (317, 1450): the first of the two is taken, chain 0.
        {"a tie", 12, 972, 7, 256, 460},
        // Nearer the prison than the chain's first point: on from the point after it.
        {"past a point", 300, 600, 5, 446, 460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBefehle(p);
        p.x = c.x;
        p.y = c.y;
        update();
        const std::vector<test::Order> o = test::Orders(p);
        ASSERT_EQ(static_cast<int>(o.size()), c.orders);
        // A negative first x marks the held case, whose only order is a hold.
        if (c.firstX < 0) {
            EXPECT_EQ(o[0][0], kOpHold);
            continue;
        }
        EXPECT_EQ(o[0][0], kOpMove);
        EXPECT_NEAR(o[0][1], c.firstX, 10);
        EXPECT_NEAR(o[0][2], c.firstY, 10);
    }

    // Only a rioter with an empty queue and the rival flag is sent.
    ClearBefehle(p);
    // Without the rival flag an idle rioter is not sent.
    p.controlFlags = kPersonController;
    update();
    EXPECT_EQ(p.orders, nullptr);
    // A word naming nobody sends nobody.
    MissionScratch.S1 = 65535;
    // With S1 at 65535 no incoming rioter is named, so even a rival with an empty queue gets
    // nothing.
    p.controlFlags = kPersonController | kPersonRival;
    update();
    EXPECT_EQ(p.orders, nullptr);
}

// The draws are recorded first and then replayed from the same seed, so the expected orders are
// built from the same numbers WalkChainJittered uses.
TEST_F(MissionFour, TheChainWalkDrawsXThenYThenTheWait) {
    const std::int16_t i = staff(kP01, 1300, 700);
    const std::array<Point16, 3> chain = {{{100, 200}, {300, 400}, {500, 600}}};
    SeedRandom(77);
    std::vector<int> draws;
    for (int n = 0; n < 8; ++n) draws.push_back(Rand());
    SeedRandom(77);
    WalkChainJittered(P(i), chain);
    // Each later point draws its x, its y and then the wait before it: draws 2 and 3 place point
    // 2, draw 4 its wait; a draw of 37 gives 37 % 20 − 10 = +7.
    const auto at = [&](std::size_t n) { return draws[n] % 20 - 10; };
    const std::vector<test::Order> expected = {
        {kOpMove, 100 + at(0), 200 + at(1), 0, 0, 0}, {kOpWait, draws[4] % 200 + 200, 0, 0, 0, 1},
        {kOpMove, 300 + at(2), 400 + at(3), 0, 0, 1}, {kOpWait, draws[7] % 200 + 200, 0, 0, 0, 1},
        {kOpMove, 500 + at(5), 600 + at(6), 0, 0, 1},
    };
    EXPECT_EQ(test::Orders(P(i)), expected);
}

// Over each slot the hook claims the cursor only for the listed selections; the gate and the
// hydrant are never claimed, and a burning barricade is refused for the crane.
TEST_F(MissionFour, CursorAndClicksAtTheBarricades) {
    const std::int16_t crane = vehicle(kTypF110, 1350, 800);
    const std::int16_t engine = vehicle(kTypF104, 1350, 700);
    const std::int16_t police = vehicle(kTypF301, 1380, 900);
    struct Case {
        const char* what;
        std::uint16_t slot;
        std::uint16_t mode;
        std::int32_t selected;
        bool burning;
        std::uint16_t cursor;  // 0: not claimed
    };
    const Case cursors[] = {
        {"F104", 3, 3, engine, false, 21},        {"F105", 4, 4, engine, false, 21},
        {"F107", 5, 6, engine, true, 21},         {"F115", 7, 13, engine, false, 21},
        {"F106", 3, 5, engine, false, 0},         {"crane", 6, 9, crane, false, 19},
        {"crane, burning", 6, 9, crane, true, 0}, {"gate", 2, 3, engine, false, 0},
        {"hydrant", 9, 3, engine, false, 0},
    };
    for (const Case& c : cursors) {
        SCOPED_TRACE(c.what);
        HoverIds = {c.slot, 0, 0, 0};
        SelectionMode = c.mode;
        SelectedIndex = static_cast<std::uint16_t>(c.selected);
        O(c.slot).burning = c.burning ? 1 : 0;
        // Reset so that a cursor left over from the previous case cannot pass an unclaimed one.
        CursorId = 0;
        EXPECT_EQ(kMissionHooksM04.CursorOnSonderObj(), c.cursor != 0 ? 1 : 0);
        EXPECT_EQ(CursorId, c.cursor);
        O(c.slot).burning = 0;
    }

    // Sets hover, selection and cursor as a real click would, and returns the hook's result: 1
    // taken, 0 left to the default handling.
    const auto clickOn = [](std::uint16_t slot, std::uint16_t mode, std::int32_t selected,
                            std::uint16_t cursor) {
        HoverIds = {slot, 0, 0, 0};
        SelectionMode = mode;
        SelectedIndex = static_cast<std::uint16_t>(selected);
        CursorId = cursor;
        return kMissionHooksM04.ClickOnSonderObj();
    };
    // The crane takes a barricade that does not burn.
    const Fahrzeug& c = Fahrzeuge[static_cast<std::size_t>(crane)];
    // Taken: a goals order with the four approach points ApproachPoints gives for slot 5, then
    // taking up object 5 with 25.
    ASSERT_EQ(clickOn(5, 9, crane, 19), 1);
    ASSERT_NE(c.orders, nullptr);
    EXPECT_EQ(c.orders->opcode, kOpGoals);
    ASSERT_EQ(c.orders->goals.size(), 4u);
    const GoalList points = ApproachPoints(5, c);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(c.orders->goals[k].x, points[k].x);
        EXPECT_EQ(c.orders->goals[k].facing, points[k].facing);
    }
    EXPECT_EQ(test::Orders(c)[1], (test::Order{kOpTakeUpObject, 5, 25, 0, 0, 1}));
    ClearBefehle(Fahrzeuge[static_cast<std::size_t>(crane)]);
    O(5).burning = 1;
    // A burning slot 5 is refused and no orders are given; the gate is refused even with the
    // crane's cursor.
    EXPECT_EQ(clickOn(5, 9, crane, 0), 0) << "a burning one is left to the engine";
    EXPECT_EQ(c.orders, nullptr);
    O(5).burning = 0;
    EXPECT_EQ(clickOn(2, 9, crane, 19), 0);

    // Water: with nothing chosen the click is taken; a car without a cannon leaves it.
    EXPECT_EQ(clickOn(3, 65535, 65535, 21), 1);
    // A selection mode of 1000 with index 0 is taken as well.
    EXPECT_EQ(clickOn(3, 1000, 0, 21), 1);
    EXPECT_EQ(clickOn(3, kTypF301, police, 21), 0);
    EXPECT_EQ(clickOn(3, kTypF301, 999, 21), 0) << "a selected index out of range";
    EXPECT_EQ(clickOn(3, 3, engine, 0), 0) << "without the water cursor";
    // In reach the cannon aims at once, out of reach the engine drives up first.
    const Fahrzeug& e = Fahrzeuge[static_cast<std::size_t>(engine)];
    // Only the view origin and the mouse differ between the two clicks on slot 6, so they alone
    // decide whether the cannon is in reach.
    ViewOrigin = {1000, 600};
    MouseX = 300;
    MouseY = 60;
    ASSERT_EQ(clickOn(6, 3, engine, 21), 1);
    EXPECT_EQ(head(e), kOpCannonAtObject);
    ViewOrigin = {0, 1800};
    MouseX = 100;
    MouseY = 100;
    ASSERT_EQ(clickOn(6, 3, engine, 21), 1);
    EXPECT_EQ(head(e), kOpRouteLeg);
    EXPECT_EQ(test::Orders(e)[1][0], kOpCannonAtObject);
}

// Checked first with the rioters still there, then after removing them; each blocker is set on
// person 2 or on a fire count alone.
TEST_F(MissionFour, WonOnceNoRioterNoCasualtyAndNoFireIsLeft) {
    check();
    EXPECT_EQ(GameMode, 2u) << "the rioters are still there";
    removeRioters();
    // A burning barricade alone does not keep the mission open.
    O(3).burning = 1;
    ++BurningSonderObjCount;

    struct Case {
        const char* what;
        void (*make)();
    };
    const Case blockers[] = {
        {"a casualty", [] { P(2).casualty = 1; }},
        {"a person on fire", [] { P(2).type = 7; }},
        {"a rival", [] { P(2).controlFlags |= kPersonRival; }},
        {"a burning cell", [] { BurningCellCount = 1; }},
        {"a burning house", [] { BurningHouseCount = 1; }},
    };
    for (const Case& c : blockers) {
        SCOPED_TRACE(c.what);
        // Only the three fields the blockers change are restored, together with both fire counts.
        const Person saved = P(2);
        c.make();
        check();
        EXPECT_EQ(GameMode, 2u);
        P(2).casualty = saved.casualty;
        P(2).type = saved.type;
        P(2).controlFlags = saved.controlFlags;
        BurningCellCount = 0;
        BurningHouseCount = 0;
    }
    // With every blocker undone, the burning barricade alone still lets the mission be won.
    check();
    EXPECT_EQ(GameMode, 5u);
}

// An officer struck down beside a rioter at the end of his chain can come to lie under him; the
// rioter walks off the officer's spot all the same, every way out.
TEST_F(MissionFour, ARioterWalksOffAFallenOfficer) {
    struct Case {
        const char* what;
        float toX;
        float toY;
    };
    const Case ways[] = {
        {"south-east", 1250, 600},
        {"south", 1165, 640},
        {"west past the officer", 1040, 560},
    };
    for (const Case& c : ways) {
        SCOPED_TRACE(c.what);
        // Each way starts from a fresh mission, so one case's fallen officer and moved rioter
        // cannot change the next.
        restart();
        const std::int16_t officer = staff(kP01, 1142, 533, 0, 9);
        // The rioter is put 20 px east of the officer, facing direction 6, with an empty queue.
        const std::int16_t rioter = static_cast<std::int16_t>(MissionScratch.S1 + 2);
        ASSERT_GE(officer, 0);
        InjurePerson(officer, 400000, kPushEverywhere, kInjureNoScream);
        Person& r = P(rioter);
        ClearBefehle(r);
        r.x = 1162;
        r.y = 532;
        r.direction = 6;
        UpdatePersonDrawPos(r);
        // Lying where he fell, the officer's box meets the rioter's.
        P(officer).x = 1142;
        P(officer).y = 533;
        P(officer).direction = 9;
        UpdatePersonDrawPos(P(officer));
        SetBefehl(r, PersonTypOf(r), kOpMove, -1, static_cast<int>(c.toX), static_cast<int>(c.toY),
                  0, 0, 1);
        // 400 ticks, then the rioter must be within 8 px of the target.
        ticks(400);
        EXPECT_LT(std::hypot(r.x - c.toX, r.y - c.toY), 8.0f) << "stuck at " << r.x << " " << r.y;
    }
}

// Three dead keep the mission running; the fourth fails it with its own line when no explosion is
// live.
TEST_F(MissionFour, FourDeadFail) {
    ToteCount = 3;
    check();
    EXPECT_EQ(GameMode, 2u);
    ToteCount = 4;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), "Zu viele Tote!");
}

// 45000 ticks are shown as 37:30, i.e. 2250 seconds at 20 ticks a second; with two dead and Money
// at 13000 the lines read 50, 50 and 100 percent.
TEST_F(MissionFour, Evaluation) {
    ToteCount = 2;
    TickCounter = 45000;
    Money = 13000;
    kMissionHooksM04.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 50);
    EXPECT_EQ(ResultLines[1].percent, 50);
    EXPECT_EQ(ResultLines[2].percent, 100);
    EXPECT_EQ(EvaluationEfficiency, 62);
    EXPECT_EQ(EvaluationPoints, 810);
    EXPECT_EQ(std::string(ResultLines[0].text.data()), "Tote: 2");
    EXPECT_EQ(std::string(ResultLines[1].text.data()), "Zeit: 37:30");
}

}  // namespace
}  // namespace kv
