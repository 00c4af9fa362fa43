// Mission 14 on the sample data: the track test, the start line and the object clicks of both
// parts, the burning wreck, the switch into part two, its save, the checks and the evaluation.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/evaluation.h"
#include "mission/mission_checksum.h"
#include "mission/mission_tick.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/stepping.h"
#include "persons/gaffer_ziele.h"
#include "persons/personen.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "support/saved_slot.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/explosions.h"
#include "world/sonder_obj.h"
#include "world/terrain.h"

namespace kv {
namespace {

using test::Order;

// The three slots that part two fills with the wrecks; in part one the setup test expects all
// three empty (type -1).
constexpr std::int16_t kWreck1 = 18;
constexpr std::int16_t kWreck2 = 19;
constexpr std::int16_t kWreck3 = 20;
// Wreck 3 is of type kBurningTyp while it burns; once put out the tests see it as type 24.
constexpr std::int16_t kTyreTyp = 26;
constexpr std::int16_t kBurningTyp = 25;
// Person types handed to staff(): kP02 can work the start line and carry tyres, while kP03 is
// refused at a tyre.
constexpr std::int8_t kP02 = 1;
constexpr std::int8_t kP03 = 2;
constexpr std::int8_t kExtinguisher = 8;
constexpr std::int8_t kCutter = 9;
// On the straight across the infield, and on the grass north of it.
constexpr std::int16_t kOnTrackX = 2000;
// kOnTrackX/kOnTrackY is the point where the track table puts each blocker; kInfieldY is off the
// track, where clearTyres lays the tyres and where the move test starts its walker.
constexpr std::int16_t kOnTrackY = 1092;
constexpr std::int16_t kInfieldY = 900;

class MissionFourteen : public test::SampleMissionTest {
  protected:
    MissionFourteen() : SampleMissionTest(14, 3) {}

    static void update() { kMissionHooksM14.UpdateMission(); }
    static void check() { kMissionHooksM14.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    // Gives a reference to scratch word S0 read as a signed 16-bit value, so tests can both read
    // and set the extinguishing progress. Two workers raise it by 2 a tick, and it falls by 1 a
    // tick while nobody works.
    static std::int16_t& progress() { return SignedWord(MissionScratch.S0); }

    // Slots are scanned in ascending order, so the result is sorted; on a fresh mission it is
    // {31..36}.
    static std::vector<std::int16_t> tyreSlots() {
        std::vector<std::int16_t> slots;
        for (std::size_t s = 0; s < SonderObjs.size(); ++s)
            if (SonderObjs[s].type == kTyreTyp) slots.push_back(static_cast<std::int16_t>(s));
        return slots;
    }
    // Every loose tyre laid on the infield's grass, in a row.
    static void clearTyres() {
        int k = 0;
        for (const std::int16_t s : tyreSlots()) {
            // Six tyres land at x 1500, 1560, ..., 1800, all at y kInfieldY, so none of them
            // touches the track.
            O(s).x = static_cast<float>(1500 + 60 * k++);
            O(s).y = kInfieldY;
        }
    }
    static std::uint8_t cursorOnObject(std::int16_t slot) {
        // Only the first hover id names the object. CursorId is reset to 0 so the test can tell
        // whether the hook set a cursor, for example kCursorRescue.
        HoverIds = {static_cast<std::uint16_t>(slot), 0, 0, 0};
        CursorId = 0;
        return kMissionHooksM14.CursorOnSonderObj();
    }
    static std::uint8_t clickOnObject(std::int16_t slot) {
        HoverIds = {static_cast<std::uint16_t>(slot), 0, 0, 0};
        // Unlike cursorOnObject, this leaves CursorId as it was; the click hook's return alone is
        // checked.
        return kMissionHooksM14.ClickOnSonderObj();
    }
    // The mouse over a world point.
    static void mouseAt(int x, int y) {
        // Sets the view origin so the world point falls at screen (400,300), under the mouse. For
        // example, world (2838,1100) gives origin (2438,800).
        ViewOrigin = {static_cast<std::int16_t>(x - 400), static_cast<std::int16_t>(y - 300)};
        MouseX = 400;
        MouseY = 300;
    }
    static void selectPerson(std::int16_t i) {
        // A person selection is coded as 1000 plus the person's type; a vehicle selection uses the
        // vehicle's type as it is. 65534, used in the start-line test, stands for several
        // selected.
        SelectionMode = static_cast<std::uint16_t>(1000 + P(i).type);
        SelectedIndex = static_cast<std::uint16_t>(i);
    }
    static void selectVehicle(std::int16_t v) {
        SelectionMode = static_cast<std::uint16_t>(Fahrzeuge[static_cast<std::size_t>(v)].type);
        SelectedIndex = static_cast<std::uint16_t>(v);
    }
    // Part two with the crash site of the draw.
    static void partTwoAt(int draw) {
        // Tries seeds from 1 upward until the first Rand() has low two bits equal to draw, then
        // reseeds with that seed so the next Rand() repeats the value. draw must lie in 0..3,
        // since Rand() & 3 can give nothing else and the loop has no other exit.
        for (std::uint32_t seed = 1;; ++seed) {
            SeedRandom(seed);
            if ((Rand() & 3) != draw) continue;
            SeedRandom(seed);
            break;
        }
        kMissionHooksM14.StartPhase2();
    }
    static std::vector<std::int8_t> trackBytes() {
        std::vector<std::int8_t> bytes;
        // The speed of terrain 55 for every move class; tests compare this before and after each
        // hook to show the hooks leave the track's terrain as it was.
        for (int c = 0; c < MoveClassCount; ++c) bytes.push_back(TerrainSpeed(55, c));
        return bytes;
    }
    static int personsWithFlag(std::uint8_t flag) {
        return static_cast<int>(std::count_if(Personen.begin(), Personen.end(), [flag](auto& p) {
            // Counts only live persons (type != -1) that have the given control bit set.
            return p.type != -1 && (p.controlFlags & flag) != 0;
        }));
    }
};

TEST_F(MissionFourteen, SetsUpTheCountdownGridTyresAndOnlookers) {
    // 18019 is the last tick still in time: the checks test loses the mission at 18020.
    EXPECT_EQ(MissionClock, 18019u);
    EXPECT_EQ(MissionClockMode, 2);
    EXPECT_EQ(BriefingBox.width, 400);
    EXPECT_EQ(BriefingBox.height, 290);
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(personsWithFlag(kPersonOnlooker), 2);
    EXPECT_TRUE(GafferZiele.empty()) << "no onlooker target before the race";
    // Part one fills slots 0..17, and the wrecks' slots wait empty; the tyre in slot 36 at x 866
    // is the one the track table puts back.
    for (std::int16_t s = 0; s <= 17; ++s) EXPECT_GE(O(s).type, 18) << s;
    for (std::int16_t s = 18; s <= 20; ++s) EXPECT_EQ(O(s).type, -1) << s;
    EXPECT_EQ(tyreSlots(), (std::vector<std::int16_t>{31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(O(36).x, 866.0f);
    EXPECT_NE(PersonTypen[45].dirAnims[0], nullptr) << "the tyre carrier is loaded at once";
    EXPECT_NE(PersonTypen[53].dirAnims[0], nullptr);
}

TEST_F(MissionFourteen, TheTrackTestTable) {
    const std::vector<std::int8_t> bytes = trackBytes();
    // This index is reused after every restart() below, so each row relies on staff handing out
    // the same slot again for the starter.
    const std::int16_t starter = staff(kP02, 2838, 1200);
    struct Row {
        const char* what;
        void (*arrange)();
        bool forClick;
        bool forCheck;
    };
    // forClick: whether the start-line cursor appears over the start box; forCheck: whether the
    // win check sees a clear track. An onlooker on the track blocks only the click. Staff at
    // storey -3 on the track's spot blocks neither, while tyres, a P02 or a parked car block both.
    const Row rows[] = {
        {"tyres cleared", [] {}, true, true},
        {"a tyre back on the track",
         [] {
             O(31).x = 4257;
             O(31).y = 876;
         },
         false, false},
        {"a tyre carried", [] { O(32).visible = 0; }, false, false},
        {"the tyre in slot 36 back",
         [] {
             O(36).x = 866;
             O(36).y = 526;
         },
         false, false},
        {"a P02 on the track", [] { staff(kP02, kOnTrackX, kOnTrackY); }, false, false},
        {"a parked car on the track",
         [] { EXPECT_GE(CreateFahrzeug(36, kOnTrackX, kOnTrackY, 3), 0); }, false, false},
        {"an onlooker on the track",
         [] {
             P(0).x = kOnTrackX;
             P(0).y = kOnTrackY;
         },
         false, true},
        {"station staff on the track's spot",
         [] { P(staff(kP02, kOnTrackX, kOnTrackY)).storey = -3; }, true, true},
    };
    for (const Row& r : rows) {
        restart();
        // Every row starts from a cleared track, so the arrange step alone decides whether the row
        // is blocked.
        clearTyres();
        staff(kP02, 2838, 1200);
        r.arrange();
        selectPerson(starter);
        mouseAt(2838, 1100);
        CursorId = 0;
        EXPECT_EQ(kMissionHooksM14.CursorOnGround() == 1, r.forClick) << r.what;
        EXPECT_EQ(trackBytes(), bytes) << r.what;
        // The check's test: won once nobody is left to rescue, which nobody is in part one.
        PartTwo = 1;
        // PartTwo and GameMode are forced so that check() takes the part-two win branch. Part one
        // has no casualties, so only the clear track decides the result.
        GameMode = 2;
        check();
        EXPECT_EQ(GameMode == 5u, r.forCheck) << r.what;
        EXPECT_EQ(trackBytes(), bytes) << r.what;
    }
}

TEST_F(MissionFourteen, TheStartLineSendsOnePersonOnAClearTrack) {
    clearTyres();
    const std::int16_t p = staff(kP02, 2838, 1200);
    mouseAt(2838, 1100);
    // With several selected, both the cursor hook and the click hook return 0 and give no order.
    SelectionMode = 65534;
    SelectedIndex = static_cast<std::uint16_t>(p);
    EXPECT_EQ(kMissionHooksM14.CursorOnGround(), 0) << "several selected";
    EXPECT_EQ(kMissionHooksM14.ClickOnGround(), 0);
    selectPerson(p);
    // y 1125 lies below the start box, so the click is refused; y 1100 inside the box is taken.
    mouseAt(2838, 1125);
    EXPECT_EQ(kMissionHooksM14.ClickOnGround(), 0) << "below the start box";
    mouseAt(2838, 1100);
    ASSERT_EQ(kMissionHooksM14.ClickOnGround(), 1);
    EXPECT_EQ(test::Orders(P(p)),
              (std::vector<Order>{{kOpMove, 2838, 1130, 0, 0, 0}, {kOpClear, 0, 0, 0, 0, 1}}));
    // On arrival order 10 raises the signal, and the next check starts part two.
    ClearBefehle(P(p));
    // Orders are cleared first so that running order 10 stands for the person's arrival alone.
    RunBefehl10(P(p));
    check();
    EXPECT_EQ(PartTwo, 1);
    EXPECT_EQ(GameMode, 2u);
    EXPECT_NE(O(kWreck3).type, -1);
}

TEST_F(MissionFourteen, TheTyreClickTable) {
    // The P02 stands away from the tyres; the click gives it a goals order with four spots and
    // then order 185 on slot 31.
    const std::int16_t ff = staff(kP02, 4200, 1000);
    selectPerson(ff);
    EXPECT_EQ(cursorOnObject(31), 1);
    EXPECT_EQ(CursorId, kCursorRescue);
    ASSERT_EQ(clickOnObject(31), 1);
    EXPECT_EQ(test::Orders(P(ff)),
              (std::vector<Order>{{kOpGoals, 0, 4, 0, 0, 0}, {185, 31, kTyreTyp, 0, 0, 1}}));
    const SonderObjTyp& t = *SonderObjTypAt(kTyreTyp);
    // Half the tyre frame's size, in whole pixels. The four spots sit 7 px outside the tyre's box:
    // above, below, left and right. For the tyre at (4257,876) the first spot is (4257+w2, 869),
    // facing 7.
    const float w2 = static_cast<float>(t.frames[0].width / 2);
    const float h2 = static_cast<float>(t.frames[0].height / 2);
    const GoalList& g = P(ff).orders->goals;
    ASSERT_EQ(g.size(), 4u);
    const float x = 4257;
    const float y = 876;
    EXPECT_EQ((std::array{g[0].x, g[0].y, g[1].x, g[1].y, g[2].x, g[2].y, g[3].x, g[3].y}),
              (std::array{x + w2, y - 7, x + w2, y + t.boxY1 + 7, x - 7, y + h2, x + t.boxX1 + 7,
                          y + h2}));
    EXPECT_EQ((std::array{g[0].facing, g[1].facing, g[2].facing, g[3].facing}),
              (std::array<std::uint8_t, 4>{7, 1, 3, 9}));

    // Anyone else gets the message and no order; the click goes on to the engine.
    const std::int16_t officer = staff(kP03, 4200, 1040);
    selectPerson(officer);
    ClearMessageLine();
    // A P03 is refused: the cursor hook and the click hook both return 0, the message line is set,
    // and no order is queued.
    EXPECT_EQ(cursorOnObject(32), 0);
    EXPECT_EQ(clickOnObject(32), 0);
    EXPECT_EQ(message(), W("Nur mit Feuerwehrmännern ohne Zusatzausrüstung!"));
    EXPECT_EQ(P(officer).orders, nullptr);
}

TEST_F(MissionFourteen, TheWreckClickTable) {
    partTwoAt(0);
    const std::int16_t crane = vehicle(kTypF110, 4900, 1000);
    const std::int16_t ext = staff(kExtinguisher, 4400, 1000);
    const std::int16_t cutter = staff(kCutter, 4400, 1040);
    struct Row {
        const char* what;
        std::int16_t slot;
        // The row's unit gets its orders cleared before each click, so only the orders of that
        // click are compared.
        std::int16_t unit;  // a person; -1 the crane
        std::int16_t type;  // of wreck 3 first; -1 as it is
        std::int16_t frame;
        std::vector<int> opcodes;
    };
    const Row rows[] = {
        {"crane on wreck 2", kWreck2, -1, -1, 0, {kOpGoals, kOpTakeUpObject}},
        {"crane on a burning wreck 3", kWreck3, -1, -1, 1, {}},
        {"crane on an uncut wreck 3", kWreck3, -1, 24, 0, {}},
        {"crane on a cut wreck 3", kWreck3, -1, 24, 1, {kOpGoals, kOpTakeUpObject}},
        {"crane on an uncut wreck 1", kWreck1, -1, -1, 0, {}},
        {"crane on a cut wreck 1", kWreck1, -1, -1, 1, {kOpGoals, kOpTakeUpObject}},
        {"extinguisher on the burning wreck",
         kWreck3,
         ext,
         -1,
         0,
         {kOpGoals, kOpWait, kOpGoals, kOpWorkThenRemove}},
        {"extinguisher on a put-out wreck", kWreck3, ext, 24, 0, {}},
        {"cutter on a burning wreck", kWreck3, cutter, -1, 0, {}},
        {"cutter on the put-out wreck 3", kWreck3, cutter, 24, 0, {kOpGoals, kOpWorkAtSonderObj}},
        {"cutter on a cut wreck 3", kWreck3, cutter, 24, 1, {}},
        {"cutter on wreck 1", kWreck1, cutter, -1, 0, {kOpGoals, kOpWorkAtSonderObj}},
        {"cutter on wreck 2", kWreck2, cutter, -1, 0, {}},
    };
    for (const Row& r : rows) {
        // Wreck 3's type is set in every row, so a put-out type from one row never leaks into the
        // next.
        O(kWreck3).type = r.type == -1 ? kBurningTyp : r.type;
        O(r.slot).frame = r.frame;
        if (r.unit == -1) {
            selectVehicle(crane);
            ClearBefehle(Fahrzeuge[static_cast<std::size_t>(crane)]);
        } else {
            selectPerson(r.unit);
            ClearBefehle(P(r.unit));
        }
        const UnitHead& u =
            r.unit == -1 ? static_cast<const UnitHead&>(Fahrzeuge[static_cast<std::size_t>(crane)])
                         : P(r.unit);
        // An empty opcode list means that both hooks must refuse; otherwise both return 1 and the
        // opcodes must match in order.
        const bool acts = !r.opcodes.empty();
        EXPECT_EQ(cursorOnObject(r.slot), acts ? 1 : 0) << r.what;
        EXPECT_EQ(clickOnObject(r.slot), acts ? 1 : 0) << r.what;
        std::vector<int> given;
        for (const Order& o : test::Orders(u)) given.push_back(o[0]);
        EXPECT_EQ(given, r.opcodes) << r.what;
        // The frame goes back to 0, so the next row starts uncut.
        O(r.slot).frame = 0;
    }
    // The extinguisher's spots are order 158's for facings 5 and 11, its work 10000 cycles on a
    // burning wreck; the cutter works with rule 0 and calls callback 6.
    O(kWreck3).type = kBurningTyp;
    selectPerson(ext);
    ASSERT_EQ(clickOnObject(kWreck3), 1);
    const std::vector<Order> extOrders = test::Orders(P(ext));
    EXPECT_EQ(extOrders[3], (Order{kOpWorkThenRemove, kWreck3, kBurningTyp, 10000, 0, 1}));
    EXPECT_EQ(P(ext).orders->goals[0].facing, 5);
    EXPECT_EQ(P(ext).orders->goals[1].facing, 11);
    selectPerson(cutter);
    ASSERT_EQ(clickOnObject(kWreck1), 1);
    EXPECT_EQ(test::Orders(P(cutter))[1], (Order{kOpWorkAtSonderObj, kWreck1, 22, 10, 0, 6}));
}

TEST_F(MissionFourteen, PartTwoOverTheFourDraws) {
    struct Site {
        int draw;
        int viewX;
        int viewY;
        int sx;
        int sy;
    };
    // Wreck offsets from (sx,sy) are the same for every draw: wreck 1 at (+61,0), wreck 2 at
    // (0,+16), wreck 3 at (+73,+84), and the onlooker target at (+70,+70). For draw 2, wreck 3
    // lies at (823,1484).
    const Site sites[] = {
        {0, 4150, 600, 4470, 840},
        {1, 3750, 28 * 83 - 480, 4030, 2180},
        {2, 470, 1220, 750, 1400},
        {3, 520, 320, 800, 540},
    };
    for (const Site& s : sites) {
        restart();
        // The starter is placed on the start line; part two turns him and sends him 20 px down to
        // y 1150.
        const std::int16_t starter = staff(kP02, 2838, 1130);
        partTwoAt(s.draw);
        EXPECT_EQ(PartTwo, 1);
        // Part two restarts the tick counter at 0 and sets the clock mode to 0.
        EXPECT_EQ(TickCounter, 0u);
        EXPECT_EQ(MissionClockMode, 0);
        EXPECT_EQ(ViewOrigin.x, s.viewX) << s.draw;
        EXPECT_EQ(ViewOrigin.y, s.viewY) << s.draw;
        EXPECT_EQ((std::array{O(kWreck1).type, O(kWreck2).type, O(kWreck3).type}),
                  (std::array<std::int16_t, 3>{22, 23, 25}));
        EXPECT_EQ(
            (std::array{O(kWreck1).x, O(kWreck1).y, O(kWreck2).x, O(kWreck2).y, O(kWreck3).x,
                        O(kWreck3).y}),
            (std::array<float, 6>{static_cast<float>(s.sx + 61), static_cast<float>(s.sy),
                                  static_cast<float>(s.sx), static_cast<float>(s.sy + 16),
                                  static_cast<float>(s.sx + 73), static_cast<float>(s.sy + 84)}));
        for (const std::int16_t w : {kWreck1, kWreck3}) {
            // Wrecks 1 and 3 each hold a driver of type 53 who is kept off the map; wreck 2 holds
            // none.
            const Person* driver = UsedPersonAt(O(w).user);
            ASSERT_NE(driver, nullptr) << s.draw;
            EXPECT_EQ(driver->type, 53);
            EXPECT_EQ(driver->offMap, 1);
        }
        EXPECT_EQ(O(kWreck2).user, -1);
        ASSERT_EQ(GafferZiele.size(), 1u);
        EXPECT_EQ(GafferZiele[0].x, s.sx + 70);
        EXPECT_EQ(GafferZiele[0].y, s.sy + 70);
        EXPECT_EQ(personsWithFlag(kPersonOnlooker), 0) << "the onlookers are gone";
        EXPECT_EQ(O(0).type, -1);
        EXPECT_EQ(O(3).x, 2840.0f);
        EXPECT_EQ(test::Orders(P(starter)), (std::vector<Order>{{kOpTurn, 2838, 1130, 6, 0, 0},
                                                                {kOpMove, 2838, 1150, 0, 0, 1}}));
    }
}

TEST_F(MissionFourteen, ALedOnlookerIsLetGoBeforeItGoes) {
    const std::int16_t leader = staff(kP03, 1330, 560);
    Person& led = P(1);
    ASSERT_NE(led.controlFlags & kPersonOnlooker, 0);
    // Person 1 is tied to the leader both ways: the onlooker's link and kMoverLed flag, and the
    // leader's link 1000+1. Part two deletes the onlooker and must reset the leader's link to
    // 65535, so that it no longer names the freed slot.
    led.link = static_cast<std::uint16_t>(leader);
    led.moverFlags |= kMoverLed;
    P(leader).link = static_cast<std::uint16_t>(1000 + 1);
    partTwoAt(0);
    EXPECT_EQ(P(1).type, -1);
    EXPECT_EQ(P(leader).type, kP03);
    EXPECT_EQ(P(leader).link, 65535);
}

// Two extinguishing reach 800 in 400 ticks; progress falls by one a tick while nobody works.
TEST_F(MissionFourteen, ExtinguishingTheBurningWreck) {
    partTwoAt(0);
    const std::int16_t a = staff(kExtinguisher, 4400, 1000);
    const std::int16_t b = staff(kExtinguisher, 4440, 1000);
    const auto work = [](std::int16_t p) {
        AppendBefehl(P(p), kOpWorkThenRemove, kWreck3, kBurningTyp, 10000, 0, 0);
    };
    work(a);
    work(b);
    // 250 ticks at 2 a tick gives 500; two idle ticks then take it to 498.
    for (int t = 0; t < 250; ++t) update();
    EXPECT_EQ(progress(), 500);
    ClearBefehle(P(a));
    ClearBefehle(P(b));
    update();
    update();
    EXPECT_EQ(progress(), 498);
    progress() = 0;
    work(a);
    work(b);
    const float y = O(kWreck3).y;
    // Starting from 0, 399 ticks give 798, and the wreck still burns. The 400th tick reaches 800:
    // the type becomes 24, y moves down by 4, and both workers' orders are dropped.
    for (int t = 0; t < 399; ++t) update();
    EXPECT_EQ(O(kWreck3).type, kBurningTyp);
    update();
    EXPECT_EQ(O(kWreck3).type, 24);
    EXPECT_EQ(O(kWreck3).y, y + 4);
    EXPECT_EQ(P(a).orders, nullptr);
    EXPECT_EQ(P(b).orders, nullptr);
    // Put out by tick 2400 exactly: nothing goes up after it.
    TickCounter = 2401;
    check();
    EXPECT_EQ(GameMode, 2u);
    EXPECT_FALSE(O(kWreck3).commands);
}

// Still burning after tick 2400 the wreck blows up with its driver, counted once; the mission
// fails when the blast reaches frame 8, also at speed 3, where the check may not see frame 8.
TEST_F(MissionFourteen, StillBurningAfter2400ItBlowsUp) {
    for (const std::uint8_t speed : {1, 3}) {
        restart();
        partTwoAt(0);
        // Speed 3 is also tried, because there the check may miss the blast's frame 8, and the
        // failure must come all the same.
        GameSpeed = speed;
        const std::int16_t driver = O(kWreck3).user;
        TickCounter = 2400;
        check();
        EXPECT_FALSE(O(kWreck3).commands);
        TickCounter = 2401;
        check();
        // The driver is removed at tick 2401 and counted dead once; ToteCount stays 1 after the
        // blast.
        EXPECT_EQ(UsedPersonAt(driver), nullptr);
        EXPECT_EQ(ToteCount, 1u);
        EXPECT_EQ(GameMode, 2u) << "the failure waits for the blast";
        // At most 40 ticks are run for the blast to end the mission; after it no explosion slot
        // may still be live.
        for (int f = 0; f < 40 && GameMode == 2; ++f) {
            RunGameTicks(0);
            check();
        }
        EXPECT_EQ(GameMode, 4u);
        EXPECT_EQ(message(), W("Formel1-Wagen zerstört!"));
        EXPECT_EQ(ToteCount, 1u);
        for (const ExplosionSlot& e : ExplosionSlots) EXPECT_EQ(e.live, 0);
    }
}

TEST_F(MissionFourteen, TheCallbackFreesADriverOnlyInThisMission) {
    partTwoAt(0);
    const std::int16_t driver = O(kWreck3).user;
    O(kWreck3).type = 24;
    // Under mission 13 the callback changes nothing: the frame stays 0 and the driver stays off
    // the map.
    MissionNummer = 13;
    OnBefehlDone06M14(kWreck3, 0);
    MissionNummer = 14;
    EXPECT_EQ(O(kWreck3).frame, 0);
    EXPECT_EQ(P(driver).offMap, 1);
    // Under mission 14 it marks wreck 3 cut (frame 1), frees its user slot and puts the driver on
    // the map with energy 140000 and a loss of 15.
    OnBefehlDone06M14(kWreck3, 0);
    EXPECT_EQ(O(kWreck3).frame, 1);
    EXPECT_EQ(O(kWreck3).user, -1);
    EXPECT_EQ(P(driver).offMap, 0);
    EXPECT_EQ(P(driver).energy, 140000);
    EXPECT_EQ(P(driver).energyLoss, 15);
    // Wreck 1's driver keeps what he had; a callback on a free slot or out of range does nothing.
    const std::int16_t first = O(kWreck1).user;
    OnBefehlDone06M14(kWreck1, 0);
    EXPECT_EQ(P(first).offMap, 0);
    EXPECT_EQ(P(first).energyLoss, 40);
    // Slot indices far out of range, negative, or naming a slot with no wreck must leave
    // everything unchanged and not crash.
    OnBefehlDone06M14(30000, 0);
    OnBefehlDone06M14(-1, 0);
    OnBefehlDone06M14(100, 0);
}

TEST_F(MissionFourteen, TheChecksOfBothParts) {
    TickCounter = 18019;
    check();
    // Both sides of the time limit: 18019 keeps playing and 18020 loses.
    EXPECT_EQ(GameMode, 2u);
    TickCounter = 18020;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), W("Einsatz nicht schnell genug durchgeführt!"));

    restart();
    partTwoAt(3);
    // In part two a single death is enough to lose the mission.
    ToteCount = 1;
    check();
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(message(), "Verletzter gestorben!");

    // Won with nobody to rescue and the track clear.
    restart();
    clearTyres();
    partTwoAt(3);
    // Wreck 3 is put out and every casualty removed, so the only thing left to block the win is
    // the P02 on the track; once it is deleted the mission is won.
    O(kWreck3).type = 24;
    for (std::size_t i = 0; i < Personen.size(); ++i)
        if (Personen[i].type != -1 && Personen[i].casualty != 0)
            DeletePerson(static_cast<std::int32_t>(i));
    const std::int16_t onTrack = staff(kP02, kOnTrackX, kOnTrackY);
    check();
    EXPECT_EQ(GameMode, 2u);
    DeletePerson(onTrack);
    check();
    EXPECT_EQ(GameMode, 5u);
}

TEST_F(MissionFourteen, ASecondPartSavedLoadsWithItsTargetAndProgress) {
    partTwoAt(2);
    // An arbitrary progress value, to show that the save keeps scratch word S0.
    progress() = 321;
    ASSERT_TRUE(WriteSaveSlot(0, "M14"));
    const std::uint64_t before = MissionChecksum();
    ASSERT_TRUE(test::LoadSavedSlot(0)) << FatalErrorMessage();
    EXPECT_EQ(MissionChecksum(), before);
    EXPECT_EQ(PartTwo, 1);
    EXPECT_EQ(progress(), 321);
    ASSERT_EQ(GafferZiele.size(), 1u);
    // The target is draw 2's site, (750,1400), plus 70 on each axis, rebuilt on load.
    EXPECT_EQ(GafferZiele[0].x, 750 + 70);
    EXPECT_EQ(GafferZiele[0].y, 1400 + 70);
}

// Second-part files made with the game's own writer, each holding one value the world cannot
// hold: a move order whose point words are no number (its search would step towards it for
// good), positions far outside the map (their draw corners overflow). Each is refused, and the
// game that ran goes on as it was, to the checksum.
TEST_F(MissionFourteen, FilesWithValuesTheWorldCannotHoldAreRefusedAndTheGameStays) {
    partTwoAt(2);
    for (int t = 0; t < 3; ++t) RunGameTicks(0);
    // Finds the first live person and the first live vehicle; the ticks run first put part two's
    // people in motion.
    std::size_t walker = 0;
    while (walker < Personen.size() && Personen[walker].type < 0) ++walker;
    ASSERT_LT(walker, Personen.size());
    std::size_t car = 0;
    while (car < Fahrzeuge.size() && Fahrzeuge[car].type < 0) ++car;
    ASSERT_LT(car, Fahrzeuge.size());
    Person& p = Personen[walker];
    Fahrzeug& v = Fahrzeuge[car];
    ClearBefehle(p);
    AppendMoveBefehl(p, kOpMove, 2000, 1000, 0, 0, 0, 0, -1);
    const auto words = [&p](std::uint32_t w) {
        // Each edit returns its own undo. The four order words are set to one raw bit pattern:
        // 0xFFFFFFFF and 0x7FFFFFFF read as IEEE floats are NaNs, and the bit_cast row gives a
        // finite but distant point.
        return [&p, w] {
            Befehl& o = *p.orders;
            const Befehl kept = o;
            o.a = o.b = o.c = o.d = w;
            return [&o, kept] { o.a = kept.a, o.b = kept.b, o.c = kept.c, o.d = kept.d; };
        };
    };
    const auto value = [](float& field, float to) {
        return [&field, to] {
            const float kept = field;
            field = to;
            return [&field, kept] { field = kept; };
        };
    };
    struct Row {
        const char* what;
        std::function<std::function<void()>()> edit;
        const char* refusal;
    };
    const std::vector<Row> rows = {
        {"move order words 0xFFFFFFFF", words(0xFFFFFFFF),
         "order 0 holds a point that is not finite"},
        {"move order words 0x7FFFFFFF", words(0x7FFFFFFF),
         "order 0 holds a point that is not finite"},
        {"move order to 1e30", words(std::bit_cast<std::uint32_t>(1e30f)),
         "order 0 aims outside the world"},
        {"vehicle x 1e30", value(v.x, 1e30f),
         "a vehicle holds a float that is no number or lies "
         "outside the world"},
        {"vehicle y -3e9", value(v.y, -3e9f),
         "a vehicle holds a float that is no number or lies "
         "outside the world"},
        {"vehicle speed 1e30", value(v.speed, 1e30f),
         "a vehicle holds a float that is no number or lies outside the world"},
        {"person x -1e30", value(p.x, -1e30f),
         "a person holds a float that is no number or lies outside the world"},
        {"person height 1e30", value(p.height, 1e30f),
         "a person holds a float that is no number or lies outside the world"},
        {"person aim beyond the margin", value(p.aimY, 28.0f * MapHeight + 5000),
         "a person holds a float that is no number or lies outside the world"},
        {"step ring point -1e30", value(p.stepRing[4].x, -1e30f),
         "a person holds a float that is no number or lies outside the world"},
    };
    int slot = 1;
    for (const Row& row : rows) {
        // The edit is saved and undone at once, so the running game itself never holds the bad
        // value and all the rows share one starting state.
        const std::function<void()> undo = row.edit();
        ASSERT_TRUE(WriteSaveSlot(slot++, row.what));
        undo();
    }
    // Every refused load must leave this checksum, PartTwo and the load-failure message as they
    // were.
    const std::uint64_t running = MissionChecksum();
    slot = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(ReadSaveSlotInfo(slot));
        ASSERT_TRUE(test::LoadSavedSlot(slot++)) << FatalErrorMessage();
        EXPECT_EQ(LastSaveRefusal, row.refusal);
        EXPECT_EQ(MissionChecksum(), running);
        EXPECT_EQ(PartTwo, 1);
        EXPECT_STREQ(MessageLine.data(), "Spielstand konnte nicht geladen werden!");
    }
}

// A move order whose point is no number or lies outside the world, given in play: the search
// gives it up at once instead of stepping towards it for good.
TEST_F(MissionFourteen, AMoveToNoPointIsGivenUp) {
    for (const float x : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -20000.0f}) {
        SCOPED_TRACE(x);
        // A fresh walker is placed on every pass; each bad point must have its order dropped
        // within 3 ticks, with the walker still at x 1500.
        const std::int16_t i = staff(kP02, 1500, kInfieldY);
        AppendMoveBefehl(P(i), kOpMove, x, kInfieldY, 0, 0, 0, 0, -1);
        for (int t = 0; t < 3; ++t) RunGameTicks(0);
        EXPECT_EQ(P(i).orders, nullptr);
        EXPECT_EQ(P(i).x, 1500);
    }
}

TEST_F(MissionFourteen, Evaluation) {
    // At tick 9600 with 3000 money both result lines score 100%, efficiency is 100 and the points
    // are 687. At tick 22800 with 1500 money, efficiency is the mean of two 50s.
    TickCounter = 9600;
    Money = 3000;
    kMissionHooksM14.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 100);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(EvaluationEfficiency, 100);
    EXPECT_EQ(EvaluationPoints, 687);
    TickCounter = 22800;
    Money = 1500;
    kMissionHooksM14.EvaluateMission();
    EXPECT_EQ(EvaluationEfficiency, (50 + 50) / 2);
}

}  // namespace
}  // namespace kv
