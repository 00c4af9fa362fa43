// Mission 15 on the sample data: its set-up, the rioters' throw, the street and house rioters,
// the leaders and the marchers, its checks, its evaluation and a save in mid-march.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/mission_checksum.h"
#include "mission/mission_tick.h"
#include "mission/view/draw_pictures.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/person_houses.h"
#include "persons/personen.h"
#include "persons/rival_persons.h"
#include "screens/save_game.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "support/saved_slot.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {
namespace {

// The person types the set-up expects: the two leaders in slots 0 and 1 carry the first, and every
// rioter from slot 51 to 67 carries the second.
constexpr std::int8_t kLeaderTyp = 52;
constexpr std::int8_t kRioterTyp = 32;

// Each test starts from mission 15 as SampleMissionTest sets it up. The helpers call the mission's
// own hooks directly, so one call runs a single update or check without a full game tick around
// it.
class MissionFifteen : public test::SampleMissionTest {
  protected:
    MissionFifteen() : SampleMissionTest(15, 3) {}

    static void update() { kMissionHooksM15.UpdateMission(); }
    static void check() { kMissionHooksM15.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    // The leaders are simply the persons in slots 0 and 1, as the set-up test checks.
    static Person& leader(int k) { return P(k); }
    // Everybody but the persons named stays where he is and takes no part.
    static void onlyKeep(std::initializer_list<int> keep) {
        // The loop starts at 2, so the leaders always stay. Slots already empty (type -1) are
        // skipped, so DeletePerson never meets a free slot. With an empty list, everybody but the
        // leaders goes.
        for (std::size_t i = 2; i < Personen.size(); ++i) {
            bool kept = false;
            for (const int k : keep) kept = kept || static_cast<int>(i) == k;
            if (!kept && Personen[i].type != -1) DeletePerson(static_cast<std::int32_t>(i));
        }
    }
    // The leaders moved on to x, both drawn there.
    static void leadersAt(float x) {
        // Only x changes and y is kept. The draw position is brought up to date because the
        // marcher test measures its orders against leader(0).drawX.
        for (int k = 0; k < 2; ++k) {
            leader(k).x = x;
            UpdatePersonDrawPos(leader(k));
        }
    }
};

TEST_F(MissionFifteen, SetsUpLeadersCrowdRiotersHousesCarsAndLanes) {
    int persons = 0;
    for (const Person& p : Personen) persons += p.type != -1;
    EXPECT_EQ(persons, 68) << "the rioters above the top edge are created too";
    EXPECT_EQ(MarchRioterPair, 51);
    EXPECT_EQ(HouseRioterFirst, 53);
    EXPECT_EQ(StreetRioterFirst, 56);
    EXPECT_EQ(StreetRiotersHeld, 0);
    // Slots 51 to 67 are all rioters. The march pair starts at 51, the house rioters at 53, and
    // the street rioters at 56. The street rioters form three groups of four, 56 to 67, as the
    // later tests index them.
    for (int i = 51; i < 68; ++i) EXPECT_EQ(P(i).type, kRioterTyp) << i;
    // A negative y puts a street rioter above the top edge of the map.
    EXPECT_EQ(P(56 + 4).y, -21.0f);
    EXPECT_EQ(P(65).y, -56.0f) << "the last north rioter of group 2";
    EXPECT_NE(P(HouseRioterFirst).house, 0xFFFF) << "inside";
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Person& l = leader(k);
        EXPECT_EQ(l.type, kLeaderTyp);
        EXPECT_EQ(l.x, 100.0f);
        EXPECT_EQ(l.y, k == 0 ? 411.0f : 488.0f);
        EXPECT_EQ(l.direction, 3);
        EXPECT_EQ(l.controlFlags, 0);
        EXPECT_EQ(l.selectable, 0) << "the player cannot steer a leader";
    }
    // Slots 2 to 26 are the marchers, each with both the controller and the onlooker flag.
    for (int i = 2; i < 27; ++i) EXPECT_EQ(P(i).controlFlags, kPersonController | kPersonOnlooker);
    EXPECT_EQ(P(27).storey, 2);
    EXPECT_EQ(HouseCount, 39);
    EXPECT_EQ(Houses[6].type, 65);
    int cars = 0;
    for (const Fahrzeug& v : Fahrzeuge) cars += v.type != -1;
    EXPECT_EQ(cars, 13);
    ASSERT_EQ(ZFWegCount, 3);
    EXPECT_EQ(ZFWege[1].startX, 3405);
    EXPECT_EQ(ZFWege[1].turnY, 945);
    EXPECT_EQ(ZFWege[2].interval, 260);
    EXPECT_EQ(MissionSonderObjTypCount(15), 18) << "the common types only";
    EXPECT_EQ(WorldMaxX, 5951);
}

// The opaque rows of a person's picture as it is now.
int FigureHeight(const Person& p) {
    const VffImage* image = PersonPicture(p).image;
    if (image == nullptr) return 0;
    int top = image->height;
    int bottom = -1;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (image->pixels[static_cast<std::size_t>(y) * image->width + x] != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top + 1;
}

// The leaders stand as tall as the marchers behind them, not twice as tall.
TEST_F(MissionFifteen, TheLeadersAreDrawnAPersonsSize) {
    // A marcher must be over 10 rows tall for the 5/4 bound to mean anything. For example, a
    // 32-row marcher allows leaders of up to 40 rows.
    const int marcher = FigureHeight(P(2));
    ASSERT_GT(marcher, 10);
    for (int k = 0; k < 2; ++k)
        EXPECT_LE(FigureHeight(leader(k)), marcher * 5 / 4) << "leader " << k;
}

// The Part's direction of a throw from the thrower's point to the aim point, and whether the
// 360 wrap took part.
int ThrowDirection(int dx, int dy, bool& wrapped) {
    // theta is the angle in degrees, 0 to 180, between the throw and straight up (0, -1). Throws
    // to the left are measured round the other way. Adding 15 centres each of the twelve 30-degree
    // sectors on a multiple of 30. Right (200, 0): theta 90, a 105, giving 3. Left: 375 - 90 =
    // 285, giving 9. Below: 375 - 180 = 195, giving 6. Up a little left (-30, -300): theta is
    // about 5.7, a is about 369.3, so it wraps to 9.3, giving 0.
    const double theta = std::acos(-dy / std::hypot(dx, dy)) * 180.0 / std::acos(-1.0);
    double a = dx <= 0 ? 375.0 - theta : theta + 15.0;
    wrapped = a >= 360.0;
    if (wrapped) a -= 360.0;
    return static_cast<int>(a / 30.0);
}

// Both paths are seeded with 11 so they make the same random draws. The engine's own throw yields
// turn and throw at indices 0 and 1, and the mission's version must produce the same direction and
// aim one place later, behind the wait already queued.
TEST_F(MissionFifteen, TheThrowTurnsAndThrowsAsTheRivalThrowAimsBehindTheQueue) {
    const int r = StreetRioterFirst;
    Person& p = P(r);
    p.x = 2000;
    p.y = 420;
    struct Case {
        const char* what;
        int dx;
        int dy;
        int direction;
        bool wraps;
    };
    const Case cases[] = {
        {"right", 200, 0, 3, false},
        {"left", -200, 0, 9, false},
        {"below", 0, 150, 6, false},
        {"up, a little left", -30, -300, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tx = static_cast<std::int16_t>(2000 + c.dx);
        const auto ty = static_cast<std::int16_t>(420 + c.dy);
        SeedRandom(11);
        OrderRivalThrow(static_cast<std::int16_t>(r), tx, ty);
        const std::vector<test::Order> engine = test::Orders(p);
        SeedRandom(11);
        // A wait is queued first so the test shows the mission appends its orders instead of
        // replacing the queue.
        GiveOrder(p, PersonTypOf(p), kOpWait, -1, 50);
        SendPersonNearM15(p, tx, ty);
        const std::vector<test::Order> o = test::Orders(p);
        ASSERT_EQ(o.size(), 3u);
        EXPECT_EQ(o[0][0], kOpWait) << "the queue is kept";
        EXPECT_EQ(o[1][0], kOpTurn);
        EXPECT_EQ(o[2][0], kOpThrow);
        EXPECT_EQ(o[1][3], engine[0][3]) << "the direction";
        EXPECT_EQ(o[2][1], engine[1][1]);
        EXPECT_EQ(o[2][2], engine[1][2]);
        EXPECT_EQ(o[2][3], engine[1][3]);
        EXPECT_EQ(o[1][5], 1);
        EXPECT_EQ(o[2][5], 1);
        bool wrapped = false;
        EXPECT_EQ(o[1][3], ThrowDirection(o[2][1] - 2000, o[2][2] - 420, wrapped));
        EXPECT_EQ(o[1][3], c.direction);
        EXPECT_EQ(wrapped, c.wraps);
        // The spread: a quarter of the distance, centred.
        const int q = DistanceInt(2000, 420, tx, ty) / 4;
        EXPECT_LE(std::abs(o[2][1] - tx), q / 2 + 1);
        EXPECT_LE(std::abs(o[2][2] - ty), q / 2 + 1);
    }
}

// On the first update every present street rioter gets a single wait. Group g waits 6000 + 12000 *
// g ticks, plus 0 to 580 in steps of 20, so group 2 waits between 30000 and 30580.
TEST_F(MissionFifteen, TheStreetGroupsWaitTheirTurnFromTheFirstTickOnly) {
    // A rioter gone before the first tick leaves his slot free: it is skipped.
    DeletePerson(StreetRioterFirst + 5);
    update();
    EXPECT_EQ(StreetRiotersHeld, 1);
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(4 * g + k);
            const Person& p = P(StreetRioterFirst + 4 * g + k);
            if (4 * g + k == 5) {
                EXPECT_EQ(p.type, -1);
                continue;
            }
            const std::vector<test::Order> o = test::Orders(p);
            ASSERT_EQ(o.size(), 1u);
            EXPECT_EQ(o[0][0], kOpWait);
            const int extra = o[0][1] - 6000 - 12000 * g;
            EXPECT_GE(extra, 0);
            EXPECT_LE(extra, 580);
            EXPECT_EQ(extra % 20, 0);
        }
    // Once only.
    ClearBefehle(P(StreetRioterFirst));
    // StreetRiotersHeld is already 1, so this update gives him his walk-in orders and no second
    // hold.
    P(StreetRioterFirst).y = 420;
    update();
    EXPECT_NE(test::Orders(P(StreetRioterFirst))[0][0], kOpWait);
}

TEST_F(MissionFifteen, RangesFromWordsNamingNobodyAreEmpty) {
    // Both -1 and -2 name nobody. After restart() each pass sets all three index words to that
    // value and moves the leaders far off, so no rioter from 51 on may get an order.
    for (const std::int16_t none : {std::int16_t{-1}, std::int16_t{-2}}) {
        SCOPED_TRACE(none);
        restart();
        StreetRioterFirst = none;
        HouseRioterFirst = none;
        MarchRioterPair = none;
        leadersAt(5000);
        update();
        EXPECT_EQ(StreetRiotersHeld, 1);
        EXPECT_EQ(MarchRioterPair, none);
        for (int i = 2; i < 68; ++i) {
            if (i >= 51) {
                EXPECT_EQ(P(i).orders, nullptr) << "rioter " << i;
            }
        }
        // -1 + 1 would be leader 0: he keeps to the script.
        EXPECT_EQ(leader(0).orders, nullptr);
    }
}

// StreetRiotersHeld = 1 skips the first-tick holds. onlyKeep leaves only this rioter, so nobody
// else's orders or bodies get in the way. Each case gives the number of move orders and the first
// point, which must be within 10 px.
TEST_F(MissionFifteen, AStreetRioterWalksInFromTheNearestPointAndAttacksInTheBand) {
    const int r = StreetRioterFirst;
    struct Case {
        const char* what;
        float x;
        float y;
        std::size_t orders;
        int firstX;
        int firstY;
    };
    const Case cases[] = {
        {"y 300: chain A from its start", 1300, 300, 7, 1335, 90},
        {"near chain B's last point", 4000, 600, 1, 3984, 524},
        // As near to (4451, 720) as to (4621, 730): the first of the two.
        {"a tie", 4536, 725, 5, 4451, 720},
    };
    StreetRiotersHeld = 1;
    onlyKeep({r});
    Person& p = P(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBefehle(p);
        p.x = c.x;
        p.y = c.y;
        update();
        const std::vector<test::Order> o = test::Orders(p);
        ASSERT_EQ(o.size(), c.orders);
        EXPECT_EQ(o[0][0], kOpMove);
        EXPECT_NEAR(o[0][1], c.firstX, 10);
        EXPECT_NEAR(o[0][2], c.firstY, 10);
        EXPECT_EQ(o.back()[0], kOpMove);
    }

    // Inside the band: up beside the march's head, facing the street, a wait and the throw near
    // where he stood.
    ClearBefehle(p);
    p.x = 2000;
    p.y = 400;
    // With the leaders at 2500 the rioter stands in the band, so he gets five orders: a move to x
    // 2100 to 2299 and y 330 to 349, a turn to 6, a wait of 200 to 580 in steps of 20, then a turn
    // and a throw.
    leadersAt(2500);
    update();
    const std::vector<test::Order> o = test::Orders(p);
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o[0][0], kOpMove);
    EXPECT_GE(o[0][1], 2100);
    EXPECT_LT(o[0][1], 2300);
    EXPECT_GE(o[0][2], 330);
    EXPECT_LT(o[0][2], 350);
    EXPECT_EQ(o[1][0], kOpTurn);
    EXPECT_EQ(o[1][3], 6);
    EXPECT_EQ(o[2][0], kOpWait);
    EXPECT_EQ(o[2][1] % 20, 0);
    EXPECT_GE(o[2][1], 200);
    EXPECT_LE(o[2][1], 580);
    EXPECT_EQ(o[3][0], kOpTurn);
    EXPECT_EQ(o[4][0], kOpThrow);
    // Near (2000 -75..74, 400 + 75..149), spread by up to an eighth of the distance.
    EXPECT_NEAR(o[4][1], 2000, 75 + 25);
    // 112 is the middle of the 75 to 149 offset. 37 is half its width, and 25 is room for the
    // spread.
    EXPECT_NEAR(o[4][2], 400 + 112, 37 + 25);

    // Without the rival flag he is left alone.
    ClearBefehle(p);
    p.y = 300;
    // Setting controlFlags to the controller flag alone clears every other flag he had.
    p.controlFlags = kPersonController;
    update();
    EXPECT_EQ(p.orders, nullptr);
}

// The switch between 2232 and 2233 is one pixel wide, so the test pins the exact comparison. Once
// out, the house is marked evacuated and the rioter's orders use its door spot moved 20 px down.
TEST_F(MissionFifteen, AHouseRioterComesOutOnceTheMarchIsPastHimBy201Px) {
    const int r = HouseRioterFirst;
    Person& p = P(r);
    const std::uint16_t house = p.house;
    ASSERT_EQ(house, 4);
    ASSERT_EQ(Houses[4].type, 10);
    StreetRiotersHeld = 1;
    leadersAt(2232);
    update();
    EXPECT_EQ(p.orders, nullptr) << "200 px past him";
    leadersAt(2233);
    update();
    EXPECT_EQ(Houses[4].evacuated, 1);
    const auto door = HouseDoorSpot(4);
    ASSERT_TRUE(door.has_value());
    EXPECT_EQ(door->x, 2000);
    EXPECT_EQ(door->y + 20, 328);
    const std::vector<test::Order> o = test::Orders(p);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0], (test::Order{kOpMove, 2000, 328, 0, 0, 0}));
    EXPECT_EQ(o[1][0], kOpTurn);
    EXPECT_EQ(o[1][1], 2000);
    EXPECT_EQ(o[1][2], 328);
    EXPECT_EQ(o[1][3], 6);
    EXPECT_EQ(o[2][0], kOpLeaveHouse);
    EXPECT_EQ(o[2][1], 2000);
    EXPECT_EQ(o[2][2], 328);

    // Out of the house he attacks; a house index naming no house counts as out.
    for (const std::uint16_t h : {std::uint16_t{0xFFFF}, std::uint16_t{200}}) {
        SCOPED_TRACE(h);
        ClearBefehle(p);
        p.house = h;
        p.storey = 0;
        update();
        const std::vector<test::Order> a = test::Orders(p);
        ASSERT_EQ(a.size(), 5u);
        EXPECT_EQ(a[4][0], kOpThrow);
    }
}

// With nobody else left, each update moves both leaders 0.3 px together and sets walking anim 1. A
// stop sets anim 0 for both.
TEST_F(MissionFifteen, TheLeadersWalkTogetherAndStopForACarAndAtTheEnd) {
    StreetRiotersHeld = 1;
    onlyKeep({});
    const float x0 = leader(0).x;
    update();
    EXPECT_EQ(leader(0).x, x0 + 0.3f);
    EXPECT_EQ(leader(1).x, x0 + 0.3f);
    EXPECT_EQ(leader(0).anim, 1);
    EXPECT_EQ(leader(1).anim, 1);

    // A car in front of leader 1 stops both.
    const std::int16_t car = vehicle(kTypF301, 130, 488);
    ASSERT_GE(car, 0);
    const float held = leader(0).x;
    update();
    EXPECT_EQ(leader(0).x, held);
    EXPECT_EQ(leader(1).x, held);
    EXPECT_EQ(leader(0).anim, 0);
    EXPECT_EQ(leader(1).anim, 0);
    RemoveFahrzeug(car, kRemoveDrivenOff);
    update();
    EXPECT_EQ(leader(0).x, held + 0.3f);
    EXPECT_EQ(leader(1).anim, 1);

    // Past 5880 they stop for good.
    leadersAt(5880.9f);
    update();
    EXPECT_GT(leader(0).x, 5881.0f);
    const float end = leader(0).x;
    update();
    EXPECT_EQ(leader(0).x, end);
    EXPECT_EQ(leader(1).x, end);
    EXPECT_EQ(leader(0).anim, 0);
}

// The lane from the top edge leads its cars down across the street towards the lower leader: a
// car let in while the leaders cross it would stop in front of leader 1, waiting for him as he
// waits for it. Its cars stop short of the street until the leaders are past the lane, and the
// march walks on through the second side street with the cross traffic running.
TEST_F(MissionFifteen, CarsDownTheLaneFromTheTopWaitShortOfTheStreetWhileTheLeadersCrossIt) {
    // These are full game ticks, not direct hook calls, so cars, lanes and persons all run.
    const auto marchAt = [](int ticks) {
        for (int n = 0; n < ticks; ++n) RunGameTicks(0);
        return leader(0).x;
    };
    // The leaders come up to the lane, which crosses the street at x 3100..3180.
    const float before = marchAt(9000);
    EXPECT_LT(before, 3000.0f);
    bool held = false;
    // A waiting car on lane link 1 with y between 250 and 380 stands above the band from 380 to
    // 510 that the marchers keep to. Seeing one at any tick is enough.
    for (int n = 0; n < 3000; ++n) {
        RunGameTicks(0);
        for (const Fahrzeug& v : Fahrzeuge)
            held = held || (v.type != -1 && v.link == 1 && HeadBefehlOpcode(v) == kOpWait &&
                            v.y < 380.0f && v.y > 250.0f);
    }
    EXPECT_TRUE(held) << "no car came down the lane while the leaders crossed it";
    EXPECT_GT(leader(0).x, 3400.0f);
    EXPECT_EQ(leader(1).x, leader(0).x);
}

// onlyKeep leaves marcher 2 and person 3. Person 3 is parked at (300, 600) unless a case uses him
// as the onlooker in the way. Each case sets one start and blocker, then checks the order given,
// the anim and whether he stepped 0.3 px.
TEST_F(MissionFifteen, MarchersFollowTheLeadersOrFallInBehind) {
    StreetRiotersHeld = 1;
    const int m = 2;
    const int other = 3;
    onlyKeep({m, other});
    enum class Block { None, Onlooker, Leader, Car };
    struct Case {
        const char* what;
        float x;
        float y;
        std::int8_t direction;
        Block block;
        int opcode;  // the order given; -1 none
        int anim;    // after the tick; -1 not looked at
        bool stepped;
    };
    const Case cases[] = {
        {"free", 500, 450, 3, Block::None, -1, 1, true},
        {"ahead of leader 0", 1200, 450, 3, Block::None, kOpMove, -1, false},
        {"above the band", 500, 379, 3, Block::None, kOpMove, -1, false},
        {"below the band", 500, 511, 3, Block::None, kOpMove, -1, false},
        {"facing 9", 500, 450, 9, Block::None, kOpTurn, -1, false},
        {"behind an onlooker", 500, 450, 3, Block::Onlooker, -1, 0, false},
        {"behind a leader", 500, 450, 3, Block::Leader, -1, 0, false},
        {"behind a car", 500, 450, 3, Block::Car, kOpMove, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leadersAt(1000);
        leader(1).y = 488;
        Person& p = P(m);
        ClearBefehle(p);
        p.x = c.x;
        p.y = c.y;
        p.direction = c.direction;
        SetPersonAnim(static_cast<std::int16_t>(m), 0);
        p.idleStand = 1;
        Person& o = P(other);
        ClearBefehle(o);
        o.x = 300;
        o.y = 600;
        std::int16_t car = -1;
        if (c.block == Block::Onlooker) {
            o.x = c.x + 15;
            o.y = c.y;
        }
        if (c.block == Block::Leader) {
            leader(1).x = c.x + 15;
            leader(1).y = c.y;
        }
        // The draw positions must follow the moved x and y, as with leadersAt.
        for (Person* moved : {&p, &o, &leader(1)}) UpdatePersonDrawPos(*moved);
        if (c.block == Block::Car)
            car = vehicle(kTypF301, static_cast<std::int16_t>(c.x + 40),
                          static_cast<std::int16_t>(c.y));
        // A seed whose first draw steps (rand() mod 12 is not 0).
        SeedRandom(5);
        update();
        const std::vector<test::Order> orders = test::Orders(p);
        if (c.opcode < 0) {
            EXPECT_TRUE(orders.empty());
        } else {
            ASSERT_EQ(orders.size(), 1u);
            EXPECT_EQ(orders[0][0], c.opcode);
            if (c.opcode == kOpTurn) {
                EXPECT_EQ(orders[0][3], 3);
            }
            if (c.opcode == kOpMove) {
                // A marcher ahead of leader 0 is sent back to at least 6 px behind leader 0's
                // drawn x.
                EXPECT_LT(orders[0][1], leader(0).drawX - 6 + 1);
                EXPECT_GE(orders[0][2], 380);
                EXPECT_LT(orders[0][2], 510);
            }
        }
        if (c.anim >= 0) {
            EXPECT_EQ(p.anim, c.anim);
        }
        EXPECT_EQ(p.x, c.stepped ? c.x + 0.3f : c.x);
        if (c.stepped) {
            EXPECT_EQ(p.idleStand, 0);
        }
        // The car is removed after its case so that no car is left standing for the cases after
        // it.
        if (car >= 0) RemoveFahrzeug(car, kRemoveDrivenOff);
    }
}

// A marcher stepping along keeps walking from tick to tick: the person update leaves its pose.
TEST_F(MissionFifteen, AMarcherKeepsWalkingFromTickToTick) {
    // Over 40 full ticks he must step on more than 25 of them, and each tick with a step must
    // leave him in walking anim 1.
    onlyKeep({2});
    StreetRiotersHeld = 1;
    Person& p = P(2);
    int stepped = 0;
    for (int n = 0; n < 40; ++n) {
        const float x = p.x;
        RunGameTicks(0);
        if (p.x != x) {
            ++stepped;
            EXPECT_EQ(p.anim, 1) << n;
        }
    }
    EXPECT_GT(stepped, 25);
}

// Each case starts from restart() and changes one value. GameMode 2 means still running, 4 means
// lost (and its message is checked) and 5 means won. Four burning houses are tolerated but five
// are not. Leader 1 at x 5880 wins, and leader 0 at 5879.9 does not. A person marked as a casualty
// keeps the mission running even with leader 0 at 5880.
TEST_F(MissionFifteen, ChecksInTheirOrder) {
    enum class Set { Hurt20, Houses4, Houses5, LeaderBurning, Dead4, Arrived, NotYet, Casualty };
    struct Case {
        Set set;
        std::uint32_t mode;
        const char* message;
    };
    const Case cases[] = {
        {Set::Hurt20, 4, "Zu viele Tote!"},
        {Set::Houses4, 2, ""},
        {Set::Houses5, 4, "Brand ist ausser Kontrolle geraten!"},
        {Set::LeaderBurning, 4, "Zu viele Verletzte!"},
        {Set::Dead4, 4, "Zu viele Tote!"},
        {Set::Arrived, 5, ""},
        {Set::NotYet, 2, ""},
        {Set::Casualty, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.set));
        restart();
        switch (c.set) {
            case Set::Hurt20:
                VerletzteCount = 20;
                break;
            case Set::Houses4:
                BurningHouseCount = 4;
                break;
            case Set::Houses5:
                BurningHouseCount = 5;
                break;
            case Set::LeaderBurning:
                leader(1).type = 7;
                break;
            case Set::Dead4:
                ToteCount = 4;
                break;
            case Set::Arrived:
                leader(1).x = 5880.0f;
                break;
            case Set::NotYet:
                leader(0).x = 5879.9f;
                break;
            case Set::Casualty:
                leader(0).x = 5880.0f;
                P(10).casualty = 1;
                break;
        }
        check();
        EXPECT_EQ(GameMode, c.mode);
        if (c.mode == 4) {
            EXPECT_EQ(message(), c.message);
        }
    }
}

// 18000 ticks come out as "Zeit: 15:00", which is 20 ticks a second. One death gives a first line
// of 75 percent.
TEST_F(MissionFifteen, Evaluation) {
    ToteCount = 1;
    TickCounter = 18000;
    Money = 6000;
    kMissionHooksM15.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 75);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(ResultLines[2].percent, 100);
    EXPECT_EQ(EvaluationEfficiency, 87);
    EXPECT_EQ(EvaluationPoints, 585);
    EXPECT_EQ(std::string(ResultLines[1].text.data()), "Zeit: 15:00");
}

TEST_F(MissionFifteen, ASaveInMidMarchLoadsAsSaved) {
    // 3000 full ticks bring the march past x 500 while the mission is still running.
    for (int n = 0; n < 3000; ++n) RunGameTicks(0);
    ASSERT_EQ(GameMode, 2u);
    ASSERT_GT(leader(0).x, 500.0f);
    MarchRioterPair = -2;
    const std::uint16_t s[3] = {MissionScratch.S0, MissionScratch.S1, MissionScratch.S2};
    ASSERT_TRUE(WriteSaveSlot(0, "M15"));
    // The checksum is taken after writing, so the load must restore the same state, including the
    // three scratch words and the hold flag set on the first tick.
    const std::uint64_t before = MissionChecksum();
    ASSERT_TRUE(test::LoadSavedSlot(0)) << FatalErrorMessage();
    EXPECT_EQ(MissionChecksum(), before);
    EXPECT_EQ(MissionScratch.S0, s[0]);
    EXPECT_EQ(MissionScratch.S1, s[1]);
    EXPECT_EQ(MissionScratch.S2, s[2]);
    EXPECT_EQ(StreetRiotersHeld, 1);
}

}  // namespace
}  // namespace kv
