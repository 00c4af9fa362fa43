// Mission 6 on the sample data: its set-up with the held casualty, the object table with its
// crane, cutter, switch and push rows, the casualty by the live mast, the transformer's order, the
// callbacks, the mast's sound, the checks and the evaluation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "core/unit_views.h"
#include "media/sound_slots.h"
#include "mission/evaluation.h"
#include "missions/mission_checks.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "support/sound_log.h"
#include "vehicles/carry_befehle.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

using test::Order;

// Slot indices into the mission's fixed special-object table read through O(slot); by the set-up
// test, slot 5 starts as type 27, slot 6 as 28, slot 8 as 30 and slot 9 as 31.
constexpr std::int16_t kMast = 5;
constexpr std::int16_t kWreck = 6;
constexpr std::int16_t kTransformer = 8;
constexpr std::int16_t kTank = 9;
// Sound id the live mast plays; the tests compare it with the ids the backend's sound log
// recorded.
constexpr int kSoundMast = 82;

// Drives mission 6's hooks directly: each helper writes the hover or selection globals the hooks
// read, then calls one hook and hands back its 1 or 0, so no input loop is needed.
class MissionSix : public test::SampleMissionTest {
  protected:
    MissionSix() : SampleMissionTest(6, 1) {}

    static void check() { kMissionHooksM06.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    // CursorId is reset to 0 before the hook runs, so any CursorId read after the call is the one
    // this hook chose.
    static std::uint8_t cursorOn(std::int16_t slot) {
        HoverKind = kHoverSonderObj;
        HoverIds = {static_cast<std::uint16_t>(slot), 0, 0, 0};
        CursorId = 0;
        return kMissionHooksM06.CursorOnSonderObj();
    }
    // Same hover set-up as cursorOn, but CursorId is left alone and the click hook is called; its
    // 1 means an order was given or a selection made.
    static std::uint8_t clickOn(std::int16_t slot) {
        HoverKind = kHoverSonderObj;
        HoverIds = {static_cast<std::uint16_t>(slot), 0, 0, 0};
        return kMissionHooksM06.ClickOnSonderObj();
    }
    static std::uint8_t cursorOnPerson(std::uint16_t person) {
        HoverKind = kHoverPerson;
        HoverIds = {person, 0, 0, 0};
        CursorId = 0;
        return kMissionHooksM06.CursorOnPerson();
    }
    static std::uint8_t clickOnPerson(std::uint16_t person) {
        HoverKind = kHoverPerson;
        HoverIds = {person, 0, 0, 0};
        return kMissionHooksM06.ClickOnPerson();
    }
    // A person's selection mode is 1000 plus its type, so a type-27 person gives 1027.
    static void selectPerson(std::int16_t i) {
        SelectionMode = static_cast<std::uint16_t>(1000 + P(i).type);
        SelectedIndex = static_cast<std::uint16_t>(i);
    }
    // A vehicle's selection mode is its type itself, with no offset.
    static void selectVehicle(std::int16_t v) {
        SelectionMode = static_cast<std::uint16_t>(Fahrzeuge[static_cast<std::size_t>(v)].type);
        SelectedIndex = static_cast<std::uint16_t>(v);
    }
    // Width of the first frame of the type's picture, used to find the middle of the mast and the
    // wreck for their work points.
    static int width(std::int16_t type) { return SonderObjTypAt(type)->frames[0].width; }
    // Deletes every used person marked as a casualty, so check() finds none left and only the
    // strip and the tree decide the outcome.
    static void clearCasualties() {
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type != -1 && Personen[i].casualty != 0)
                DeletePerson(static_cast<std::int32_t>(i));
    }
};

TEST_F(MissionSix, SetsUpTheHeldCasualtyTheManByTheMastAndTheLiveMast) {
    const auto persons = std::count_if(Personen.begin(), Personen.end(),
                                       [](const Person& p) { return p.type != -1; });
    EXPECT_EQ(persons, 19) << "4 pedestrians, 5 onlookers, 10 casualties";
    // The wreck's user field holds the index of the person held inside; that person starts off the
    // map.
    const Person* held = UsedPersonAt(O(kWreck).user);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, 27);
    EXPECT_EQ(held->energy, 599999);
    EXPECT_EQ(held->offMap, 1);
    EXPECT_EQ(held->present, 0) << "no lying object at (0, 0) while held";
    // MissionScratch.S0 holds the index of the man created beside the live mast; the later tests
    // reach him through it.
    const Person* byMast = UsedPersonAt(MissionScratch.S0);
    ASSERT_NE(byMast, nullptr);
    EXPECT_EQ(byMast->x, 1837.0f);
    EXPECT_EQ(byMast->y, 355.0f);
    EXPECT_EQ(byMast->energy, 400000);
    // Expected type of each fixed slot 0 to 9, indexed by slot.
    const std::array<std::int16_t, 10> types = {19, 20, 18, 22, 24, 27, 28, 29, 30, 31};
    for (std::int16_t s = 0; s < 10; ++s)
        EXPECT_EQ(O(s).type, types[static_cast<std::size_t>(s)]) << s;
    EXPECT_EQ(O(kMast).visible, 1);
    const auto hydrants = std::count_if(SonderObjs.begin(), SonderObjs.end(),
                                        [](const SonderObj& o) { return o.type == kSobjHydrant; });
    EXPECT_EQ(hydrants, 7);
    const auto houses =
        std::count_if(Houses.begin(), Houses.end(), [](const House& h) { return h.type != -1; });
    EXPECT_EQ(houses, 16);
    // The view's right edge lies 100 left of the first traffic path's start, 2864 against 2964.
    EXPECT_EQ(ViewRightEdgeX(), 2864);
    EXPECT_EQ(ZFWege[0].startX, 2964);
    EXPECT_EQ(Money, 17000);
    // The fallen tree lies across the lane and the strip.
    EXPECT_GE(O(0).y + static_cast<float>(SonderObjTypAt(19)->boxY1), 188.0f);
}

// Where the work is done lies open: nobody walking or driving there meets a house, an object,
// somebody else or ground he cannot stand on.
TEST_F(MissionSix, TheWorkPointsLieOnOpenGround) {
    // Creates a staff person at the point, tests his collision there, deletes him again and
    // returns 0 when free, otherwise the kind of what he hit.
    const auto personFree = [](std::int8_t type, int x, int y) {
        const std::int16_t i =
            staff(type, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        CollisionHit hit;
        const std::uint8_t blocked =
            TestCollision(0, P(i), PersonTypOf(P(i)), P(i).x, P(i).y, 1, 0, P(i).anim, &hit);
        DeletePerson(i);
        return blocked == 0 ? 0 : hit.kind;
    };
    // The same mast work point the cutter row orders in CutterSwitchAndPushRowsGiveTheirOrders;
    // the wreck points below match that test's two goals.
    EXPECT_EQ(personFree(9, 1768 + width(27) / 2 - 10, 290 + 99 + 7), 0) << "below the mast";
    EXPECT_EQ(personFree(1, 2695, 389), 0) << "the switch";
    EXPECT_EQ(personFree(9, 390 + width(28) / 2, 546 + 20 - 7), 0) << "above the wreck";
    EXPECT_EQ(personFree(9, 390 + width(28) / 2, 546 + 41 + 7), 0) << "below the wreck";
    // The vehicle form of the same check, with the facing passed in; the vehicle is removed as
    // driven off afterwards.
    const auto vehicleFree = [](std::int16_t type, int x, int y, std::uint8_t facing) {
        const std::int16_t v =
            vehicle(type, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        Fahrzeug& f = Fahrzeuge[static_cast<std::size_t>(v)];
        CollisionHit hit;
        const std::uint8_t blocked =
            TestCollision(0, f, FahrzeugTypOf(f), f.x, f.y, facing, 0, f.anim, &hit);
        RemoveFahrzeug(v, kRemoveDrivenOff);
        return blocked == 0 ? 0 : hit.kind;
    };
    // The crane's pick-up point at tree 0 for facing 1, one of the four goals ExpectCraneSent
    // checks.
    const auto north = GetFahrzeugPickUpPoint(kTypF110, PickUpSonderObj(0), 1);
    ASSERT_TRUE(north.has_value());
    EXPECT_EQ(vehicleFree(kTypF110, north->x, north->y, 1), 0) << "the crane north of the tree";
    // Loaded first so FahrzeugTypen holds the F114's extent before the loader's x is derived from
    // it.
    LoadFahrzeugTyp(kTypF114);
    // The loader's x is 2488 less half of extent[2] and 2 more, the same point the push row
    // orders.
    const int loaderX = 2488 - FahrzeugTypen[kTypF114].extent[2] / 2 - 2;
    EXPECT_EQ(vehicleFree(kTypF114, loaderX, 829, 3), 0) << "the loader behind the tank";
    // The tank pushed to x 2700 stays inside the view and meets nothing.
    EXPECT_LT(2700 + 117, ViewRightEdgeX());
    // The tank's slot is freed so the box of its pushed place is tested without the tank itself
    // being hit; its right edge 2817 is 2700 plus 117.
    FreeSonderObjSlot(kTank);
    EXPECT_EQ(FindCollisionAt(0, nullptr, nullptr, 2706, 815, 2817, 844, -1, 0, 16, nullptr), 0);
}

// The crane's approach: the four pick-up points of the F110, then order 45.
void ExpectCraneSent(const Fahrzeug& crane, std::int16_t slot, std::int16_t type) {
    const std::vector<Order> orders = test::Orders(crane);
    ASSERT_EQ(orders.size(), 2u) << slot;
    EXPECT_EQ(orders[0][0], kOpGoals);
    // The take-up order carries the slot and the type the object has at the click, so the mast is
    // sent with 26 and the opened wreck with 28.
    EXPECT_EQ(orders[1], (Order{kOpTakeUpObject, slot, type, 0, 0, 1})) << slot;
    const GoalList& goals = crane.orders->goals;
    ASSERT_EQ(goals.size(), 4u);
    // Goal k uses facing 7, 3, 1 and 9 in that order, each matched with the F110's pick-up point
    // for that facing.
    const std::array<std::uint8_t, 4> facings = {7, 3, 1, 9};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto p = GetFahrzeugPickUpPoint(kTypF110, PickUpSonderObj(slot), facings[k]);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(goals[k].x, static_cast<float>(p->x)) << slot << " " << k;
        EXPECT_EQ(goals[k].y, static_cast<float>(p->y)) << slot << " " << k;
        EXPECT_EQ(goals[k].facing, facings[k]);
    }
}

// Slots 0, 1, 2 and 7 are taken up at once, each showing the rescue cursor and sending the crane.
TEST_F(MissionSix, TheCraneTakesUpTreesWreckAndBareMastOnlyWhenTheyAreReady) {
    const std::int16_t crane = vehicle(kTypF110, 1200, 230);
    selectVehicle(crane);
    const Fahrzeug& c = Fahrzeuge[static_cast<std::size_t>(crane)];
    for (const std::int16_t slot : {0, 1, 2, 7}) {
        EXPECT_EQ(cursorOn(slot), 1) << slot;
        EXPECT_EQ(CursorId, kCursorRescue);
        ASSERT_EQ(clickOn(slot), 1);
        ExpectCraneSent(c, slot, O(slot).type);
    }
    // The live or switched-off mast, the shut wreck, the carts, the transformer, the tank and
    // any slot past the fixed ones are not the crane's.
    for (const std::int16_t slot :
         {std::int16_t{3}, std::int16_t{4}, kMast, kWreck, kTransformer, kTank, std::int16_t{10}}) {
        EXPECT_EQ(cursorOn(slot), 0) << slot;
        EXPECT_EQ(clickOn(slot), 0) << slot;
    }
    // A mast of type 25 is refused; only type 26 is taken up.
    O(kMast).type = 25;
    EXPECT_EQ(cursorOn(kMast), 0);
    O(kMast).type = 26;
    EXPECT_EQ(cursorOn(kMast), 1);
    ASSERT_EQ(clickOn(kMast), 1);
    ExpectCraneSent(c, kMast, 26);
    // Frame 1 is what callback 02 sets on opening the wreck; only then does the crane accept it.
    O(kWreck).frame = 1;
    EXPECT_EQ(cursorOn(kWreck), 1);
    ASSERT_EQ(clickOn(kWreck), 1);
    ExpectCraneSent(c, kWreck, 28);
}

TEST_F(MissionSix, CutterSwitchAndPushRowsGiveTheirOrders) {
    // A cutter at the live mast: below it, left of its middle, one cycle, callback 4.
    const std::int16_t cutter = staff(9, 1700, 500);
    selectPerson(cutter);
    // The mast's middle less 10 in x, and 290 plus 99 plus 7 in y, the point
    // TheWorkPointsLieOnOpenGround finds free.
    const int mx = 1768 + width(27) / 2 - 10;
    const int my = 290 + 99 + 7;
    ASSERT_EQ(cursorOn(kMast), 1);
    ASSERT_EQ(clickOn(kMast), 1);
    EXPECT_EQ(test::Orders(P(cutter)), (std::vector<Order>{{kOpMove, mx, my, 0, 0, 0},
                                                           {kOpTurn, mx, my, 1, 0, 1},
                                                           {kOpWorkAtSonderObj, 5, 27, 1, 1, 4}}));
    // Switched off: two cycles for the cable, callback 3; with the cable gone, nothing.
    O(kMast).type = 25;
    // A second click appends its orders to the queue, so only its last order is compared.
    ASSERT_EQ(clickOn(kMast), 1);
    EXPECT_EQ(test::Orders(P(cutter)).back(), (Order{kOpWorkAtSonderObj, 5, 25, 2, 1, 3}));
    O(kMast).type = 26;
    EXPECT_EQ(cursorOn(kMast), 0);

    // The wreck from above or below its middle while the person is inside.
    ASSERT_EQ(cursorOn(kWreck), 1);
    ASSERT_EQ(clickOn(kWreck), 1);
    // Ten cycles and callback 2, which opens the wreck and frees the person held inside.
    EXPECT_EQ(test::Orders(P(cutter)).back(), (Order{kOpWorkAtSonderObj, 6, 28, 10, 0, 2}));
    // Two goals at the wreck's middle x, one 7 above y 566 facing 7 and one 7 below y 587 facing
    // 1.
    const GoalList& g = P(cutter).orders->goals;
    ASSERT_EQ(g.size(), 2u);
    const float wx = static_cast<float>(390 + width(28) / 2);
    EXPECT_EQ(g[0].x, wx);
    EXPECT_EQ(g[0].y, 546.0f + 20 - 7);
    EXPECT_EQ(g[0].facing, 7);
    EXPECT_EQ(g[1].x, wx);
    EXPECT_EQ(g[1].y, 546.0f + 41 + 7);
    EXPECT_EQ(g[1].facing, 1);
    O(kWreck).frame = 1;
    EXPECT_EQ(cursorOn(kWreck), 0);
    EXPECT_EQ(cursorOn(kTransformer), 0) << "a cutter does not switch";

    // A fire fighter at the transformer's switch while the mast is live.
    const std::int16_t ff = staff(1, 2600, 420);
    selectPerson(ff);
    // Type 27 makes the mast live again, which the switch row needs.
    O(kMast).type = 27;
    ASSERT_EQ(cursorOn(kTransformer), 1);
    ASSERT_EQ(clickOn(kTransformer), 1);
    EXPECT_EQ(test::Orders(P(ff)), (std::vector<Order>{{kOpMove, 2695, 389, 0, 0, 0},
                                                       {kOpTurn, 2695, 389, 1, 0, 1},
                                                       {kOpSwitchOffCurrent, 2695, 389, 0, 0, 1}}));
    O(kMast).type = 25;
    EXPECT_EQ(cursorOn(kTransformer), 0);
    EXPECT_EQ(cursorOn(kMast), 0) << "an empty-handed fire fighter does not work at the mast";

    // The wheel loader pushes the tank east from its left side, to x 2700.
    const std::int16_t loader = vehicle(kTypF114, 2200, 870);
    selectVehicle(loader);
    const Fahrzeug& l = Fahrzeuge[static_cast<std::size_t>(loader)];
    // The x puts the loader against the tank's left side as in the work-point test; y is 775 plus
    // 40 plus (69 less 40) / 2, so 815 plus 14 gives 829.
    const int lx = 2482 + 6 - FahrzeugTypOf(l).extent[2] / 2 - 2;
    const int ly = 775 + 40 + (69 - 40) / 2;
    ASSERT_EQ(cursorOn(kTank), 1);
    ASSERT_EQ(clickOn(kTank), 1);
    // Move, wait one, turn to facing 3, then push slot 9 east to x 2700.
    EXPECT_EQ(test::Orders(l), (std::vector<Order>{{kOpMove, lx, ly, 0, 0, 0},
                                                   {kOpWait, 1, 0, 0, 0, 1},
                                                   {kOpTurn, lx, ly, 3, 0, 1},
                                                   {kOpPushSonderObj, kTank, 2700, 0, 0, 1}}));
    // A tank of type 30 is not offered to the loader.
    O(kTank).type = 30;
    EXPECT_EQ(cursorOn(kTank), 0);
    // A selection naming no unit gives no orders.
    SelectedIndex = 65535;
    // Type 31 is restored, so only the bad selected index keeps both hooks at 0.
    O(kTank).type = 31;
    EXPECT_EQ(cursorOn(kTank), 0);
    EXPECT_EQ(clickOn(kTank), 0);
}

TEST_F(MissionSix, TheManByTheLiveMastCanBeChosenOnlyWhileItLiesThere) {
    const std::uint16_t man = MissionScratch.S0;
    const std::int16_t ff = staff(1, 1700, 500);
    // The fire fighter is marked selected so the click's change of selection to the man can be
    // seen.
    P(ff).selected = 1;
    selectPerson(ff);
    ASSERT_EQ(cursorOnPerson(man), 1);
    EXPECT_EQ(CursorId, kCursorSelect);
    ASSERT_EQ(clickOnPerson(man), 1);
    // The click gives the selection-mode form 1000 plus type that selectPerson uses.
    EXPECT_EQ(SelectionMode, 1027);
    EXPECT_EQ(SelectedIndex, man);
    EXPECT_EQ(P(man).selected, 1);
    EXPECT_EQ(P(ff).selected, 0);
    EXPECT_EQ(cursorOnPerson(static_cast<std::uint16_t>(ff)), 0) << "anybody else";

    // Each case breaks one condition on the mast: its type, its position or its visible flag.
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"switched off", [] { O(kMast).type = 25; }},
        {"moved", [] { O(kMast).x = 1769.0f; }},
        {"not collidable", [] { O(kMast).visible = 0; }},
    };
    for (const Case& c : cases) {
        // restart() returns to the set-up state, so each case differs from it only in its own
        // change.
        restart();
        c.change();
        EXPECT_EQ(cursorOnPerson(MissionScratch.S0), 0) << c.what;
        EXPECT_EQ(clickOnPerson(MissionScratch.S0), 0) << c.what;
    }
    // A failed creation leaves nobody to match.
    MissionScratch.S0 = 65535;
    EXPECT_EQ(cursorOnPerson(65535), 0);
}

TEST_F(MissionSix, TheSwitchWorksOnlyOnItsPointWhileTheMastIsLive) {
    // Places the fire fighter, sets the switch order at 2695, 389 with a wait behind it, then runs
    // his order handler once.
    const std::int16_t ff = staff(1, 2695, 389);
    const auto give = [&](std::int16_t x, std::int16_t y) {
        P(ff).x = x;
        P(ff).y = y;
        SetBefehl(P(ff), PersonTypOf(P(ff)), kOpSwitchOffCurrent, -1, 2695, 389, 0, 0, 1);
        AppendBefehl(P(ff), kOpWait, 5, 0, 0, 0, 1);
        RunPersonBefehl203M06(ff);
    };
    give(2696, 389);
    // Off the point the whole queue is dropped, not only the switch order, and the mast stays
    // live.
    EXPECT_EQ(P(ff).orders, nullptr) << "one pixel off";
    EXPECT_EQ(O(kMast).type, 27);
    // Exactly on the point the mast goes from 27 to 25 with frame 0, and only the switch order is
    // popped.
    give(2695, 389);
    EXPECT_EQ(O(kMast).type, 25);
    EXPECT_EQ(O(kMast).frame, 0);
    ASSERT_NE(P(ff).orders, nullptr);
    EXPECT_EQ(P(ff).orders->opcode, kOpWait) << "popped, the rest stays";
    give(2695, 389);
    EXPECT_EQ(P(ff).orders, nullptr) << "the mast is no longer live";
    EXPECT_EQ(O(kMast).type, 25);
}

TEST_F(MissionSix, TheCallbacksFreeTheHeldTakeTheCableAndStrikeTheWorker) {
    // 02: the wreck opens and lets its person out beside it, once.
    const std::int16_t held = O(kWreck).user;
    // The callback's first argument is the object slot; the second is passed as 0 here.
    OnBefehlDone02M06(kWreck, 0);
    EXPECT_EQ(O(kWreck).frame, 1);
    EXPECT_EQ(O(kWreck).user, -1);
    EXPECT_EQ(P(held).offMap, 0);
    EXPECT_EQ(P(held).present, 1);
    // The freed person stands within 30 in x and 40 in y of a point next to the wreck's corner.
    EXPECT_NEAR(P(held).x, 390.0f + 10 + 29, 30.0f);
    EXPECT_NEAR(P(held).y, 546.0f + 10 + 10, 40.0f);
    const float x = P(held).x;
    O(kWreck).frame = 0;
    OnBefehlDone02M06(kWreck, 0);
    EXPECT_EQ(O(kWreck).frame, 1) << "with nobody held only the frame changes";
    EXPECT_EQ(P(held).x, x);
    OnBefehlDone02M06(99, 0);  // out of range: nothing

    // 03: the switched-off mast loses its cable and its sound.
    O(kMast).type = 25;
    // Callback 03 turns a type-25 mast into type 26, the bare mast the crane accepts.
    OnBefehlDone03M06(kMast, 0);
    EXPECT_EQ(O(kMast).type, 26);

    // 04: the worker at the live mast is struck; the mast stays live.
    test::FillSoundSlotsWithTones();
    SoundOn = 1;
    O(kMast).type = 27;
    const std::int16_t worker = staff(9, 1790, 396);
    // The baseline shows the struck worker adds exactly one to VerletzteCount.
    const std::uint32_t hurt = VerletzteCount;
    backend.sound.clearCalls();
    OnBefehlDone04M06(kMast, worker);
    EXPECT_EQ(P(worker).casualty, 1);
    EXPECT_EQ(P(worker).energy, 250000);
    EXPECT_EQ(VerletzteCount, hurt + 1);
    EXPECT_EQ(O(kMast).type, 27);
    const std::vector<int> played = test::PlayedSoundIds(backend.sound);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played[0], kSoundMast) << "before the worker's cry";
    // A casualty, or somebody out of the world, is passed over.
    const std::int32_t energy = P(MissionScratch.S0).energy;
    // The man by the mast is already a casualty, and 4000 lies past the persons, so neither is
    // struck.
    OnBefehlDone04M06(kMast, MissionScratch.S0);
    OnBefehlDone04M06(kMast, 4000);
    EXPECT_EQ(P(MissionScratch.S0).energy, energy);
    EXPECT_EQ(VerletzteCount, hurt + 1);
}

TEST_F(MissionSix, TheLiveMastSoundsEvery200TicksUntilSwitchedOff) {
    test::FillSoundSlotsWithTones();
    SoundOn = 1;
    std::vector<std::uint32_t> played;
    for (std::uint32_t t = 1; t <= 1000; ++t) {
        // Each tick moves the backend on by one tone plus 1 ms, so the earlier tone has ended and
        // a new one can start.
        backend.advance(test::kToneMs + 1);
        backend.sound.clearCalls();
        TickCounter = t;
        // Switched off at tick 601, so ticks 800 and 1000 stay silent.
        if (t == 601) O(kMast).type = 25;
        kMissionHooksM06.UpdateMission();
        if (!test::PlayedSoundIds(backend.sound).empty()) played.push_back(t);
    }
    EXPECT_EQ(played, (std::vector<std::uint32_t>{200, 400, 600}));
    // Still playing from the last time: not started again.
    O(kMast).type = 27;
    backend.sound.clearCalls();
    TickCounter = 1200;
    kMissionHooksM06.UpdateMission();
    TickCounter = 1400;
    kMissionHooksM06.UpdateMission();
    EXPECT_EQ(test::PlayedSoundIds(backend.sound), std::vector<int>{kSoundMast});
}

TEST_F(MissionSix, FailsOnTheSecondDeathAndWinsWithTheStripFreeOfAllButTraffic) {
    // One death leaves the mission running in mode 2; the second ends it in mode 4 with the
    // message.
    ToteCount = 1;
    check();
    EXPECT_EQ(GameMode, 2u);
    ToteCount = 2;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), W("Zu viele Tote!"));

    restart();
    clearCasualties();
    // The tree in the lane first.
    check();
    EXPECT_EQ(GameMode, 2u) << "the tree lies in the strip";
    FreeSonderObjSlot(0);
    // A type-27 vehicle stands in the strip beside the player's ambulance.
    const std::int16_t car = vehicle(27, 1000, 188);
    const std::int16_t player = vehicle(kTypF201, 1500, 200);
    check();
    EXPECT_EQ(GameMode, 2u) << "an ambulance in the strip";
    // Its footprint's top on the strip's last row, then one below it.
    Fahrzeug& ambulance = Fahrzeuge[static_cast<std::size_t>(player)];
    const auto* anim = FahrzeugUnits.currentAnim(player);
    ASSERT_NE(anim, nullptr);
    const auto boxTop = anim->box[1];
    const auto footTop = [&] { return ambulance.drawY + boxTop; };
    ambulance.y += static_cast<float>(210 - footTop());
    UpdateFahrzeugDrawPos(ambulance);
    ASSERT_EQ(footTop(), 210);
    check();
    EXPECT_EQ(GameMode, 2u);
    ambulance.y += 1.0f;
    UpdateFahrzeugDrawPos(ambulance);
    check();
    EXPECT_EQ(GameMode, 5u) << "the civilian car does not count";
    EXPECT_GE(car, 0);

    // The held casualty keeps the win back, inside its wreck as much as out.
    restart();
    FreeSonderObjSlot(0);
    // Every casualty except the one held in the wreck is deleted, so the held one alone keeps mode
    // 2.
    for (std::size_t i = 0; i < Personen.size(); ++i)
        if (Personen[i].type != -1 && Personen[i].casualty != 0 &&
            static_cast<std::int16_t>(i) != O(kWreck).user)
            DeletePerson(static_cast<std::int32_t>(i));
    check();
    EXPECT_EQ(GameMode, 2u);
}

TEST_F(MissionSix, Evaluation) {
    // One death, 18000 ticks and 4000 money give these three result lines, 82 efficiency and 527
    // points.
    ToteCount = 1;
    TickCounter = 18000;
    Money = 4000;
    kMissionHooksM06.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 50);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(ResultLines[2].percent, 80);
    EXPECT_EQ(EvaluationEfficiency, 82);
    EXPECT_EQ(EvaluationPoints, 527);
}

}  // namespace
}  // namespace kv
