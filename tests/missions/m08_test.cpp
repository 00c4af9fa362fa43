// Mission 8 on the sample data: its set-up, the wreck's explosion and fire sound, the water and
// push clicks on the wreck, its checks and its evaluation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/random.h"
#include "core/view.h"
#include "media/sound_slots.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/mission_start.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "support/sound_log.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/explosions.h"
#include "world/houses.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

// The wreck is special object 1; object 0 (type 18 at set-up) is the sign whose click is refused
// below.
constexpr std::int16_t kM08Wreck = 1;
// The burning wreck turns into type 23 when put out, or into type 20 when it explodes at tick
// 1801.
constexpr std::int16_t kBurningPlane = 22;
constexpr std::int16_t kHalfBurnedPlane = 23;

class MissionEight : public test::SampleMissionTest {
  protected:
    MissionEight() : SampleMissionTest(8, 3) {}

    // Both hooks are called straight, with no game loop, so each test sets TickCounter, the
    // counters and the hover state by hand before calling them.
    static void update() { kMissionHooksM08.UpdateMission(); }
    static void check() { kMissionHooksM08.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    // The wreck put out, as the cannon leaves it.
    static void putOut() {
        // Type 23 and burning 0 are what the explosion, the cursor and the click hooks read as put
        // out.
        O(kM08Wreck).burning = 0;
        O(kM08Wreck).type = kHalfBurnedPlane;
        // Kept in step with the burning flag: set-up counts exactly one burning object, and the
        // win check below expects the count unchanged at 1.
        --BurningSonderObjCount;
    }
    static const ExplosionSlot& wreckExplosion() {
        // The slot comes from the explosion kind of type 20, the type the exploded wreck takes, so
        // a live slot means the explosion was started.
        return ExplosionSlots[static_cast<std::size_t>(SonderObjTypAt(20)->explosionKind)];
    }
};

// Only entries whose type is not -1 are in use; persons, houses and hydrants are counted that way
// against the sample data.
TEST_F(MissionEight, SetsUpItsPeopleObjectsHousesAndFire) {
    const auto persons = std::count_if(Personen.begin(), Personen.end(),
                                       [](const Person& p) { return p.type != -1; });
    EXPECT_EQ(persons, 12) << "nine onlookers and three casualties";
    const auto casualties = std::count_if(Personen.begin(), Personen.end(), [](const Person& p) {
        return p.type != -1 && p.casualty != 0;
    });
    EXPECT_EQ(casualties, 3);
    const auto hydrants = std::count_if(SonderObjs.begin(), SonderObjs.end(),
                                        [](const SonderObj& o) { return o.type == kSobjHydrant; });
    EXPECT_EQ(hydrants, 28);
    EXPECT_EQ(O(0).type, 18);
    EXPECT_EQ(O(kM08Wreck).type, kBurningPlane);
    EXPECT_EQ(O(kM08Wreck).burning, 1);
    EXPECT_EQ(BurningSonderObjCount, 1);
    const auto houses =
        std::count_if(Houses.begin(), Houses.end(), [](const House& h) { return h.type != -1; });
    EXPECT_EQ(houses, 44);
    EXPECT_EQ(Houses[0].type, 64) << "the restaurant first";
    // A fire cell already burns at start, besides the wreck; the won case in ChecksInTheirOrder
    // must put it out too.
    EXPECT_EQ(BrandStates[static_cast<std::size_t>(brand::FireCellIndex(76, 53))].burning, 1);
}

// Ticks 1800, 1801 and 1802 in turn: nothing at 1800, the explosion at 1801, and at 1802 the slot
// is still the one explosion, not a second.
TEST_F(MissionEight, TheWreckExplodesOnceFromTick1801UnlessPutOut) {
    TickCounter = 1800;
    update();
    EXPECT_EQ(O(kM08Wreck).type, kBurningPlane);
    TickCounter = 1801;
    update();
    EXPECT_EQ(O(kM08Wreck).type, 20);
    EXPECT_EQ(O(kM08Wreck).burning, 0);
    EXPECT_EQ(BurningSonderObjCount, 0);
    ASSERT_TRUE(O(kM08Wreck).commands);
    EXPECT_EQ(O(kM08Wreck).commands->kind, 0);
    EXPECT_EQ(wreckExplosion().live, 1);
    TickCounter = 1802;
    update();
    EXPECT_EQ(wreckExplosion().live, 1) << "once";

    // A fresh mission, so the second half starts from the burning wreck again and not from the
    // exploded one.
    restart();
    TickCounter = 1800;
    putOut();
    // Put out at tick 1800, the wreck stays type 23 through ticks 1801 to 1809, and no explosion
    // slot goes live.
    for (std::uint32_t t = 1801; t < 1810; ++t) {
        TickCounter = t;
        update();
    }
    EXPECT_EQ(O(kM08Wreck).type, kHalfBurnedPlane);
    EXPECT_EQ(wreckExplosion().live, 0);
}

// Sound 82 is started once over two updates while the wreck burns, stops on the first update after
// it is put out, and never starts with sound switched off.
TEST_F(MissionEight, TheFireSoundsWhileTheWreckBurns) {
    test::FillSoundSlotsWithTones();
    SoundOn = 1;
    backend.sound.clearCalls();
    update();
    update();
    EXPECT_EQ(test::PlayedSoundIds(backend.sound), (std::vector<int>{82})) << "started once";
    EXPECT_EQ(IsSoundPlaying(82), 1);
    putOut();
    update();
    EXPECT_EQ(IsSoundPlaying(82), 0);

    restart();
    test::FillSoundSlotsWithTones();
    SoundOn = 0;
    backend.sound.clearCalls();
    update();
    EXPECT_TRUE(test::PlayedSoundIds(backend.sound).empty());
}

TEST_F(MissionEight, CursorOverTheWreck) {
    struct Case {
        std::uint16_t slot;
        std::uint16_t mode;
        float wreckX;
        std::int16_t wreckType;
        std::uint16_t cursor;  // 0: not claimed
    };
    // Slot is the hovered object; the water cursor shows in modes 3, 4, 6 and 13 only over the
    // burning wreck; mode 12 shows the rescue cursor over the put-out wreck at x 1799 but not at x
    // 1800; slots 0 and 999 are never claimed.
    const Case cases[] = {
        {1, 3, 1580, kBurningPlane, kCursorWater},
        {1, 4, 1580, kBurningPlane, kCursorWater},
        {1, 6, 1580, kBurningPlane, kCursorWater},
        {1, 13, 1580, kBurningPlane, kCursorWater},
        {1, 5, 1580, kBurningPlane, 0},
        {1, 3, 1580, kHalfBurnedPlane, 0},
        {1, 12, 1799, kHalfBurnedPlane, kCursorRescue},
        {1, 12, 1800, kBurningPlane, 0},
        {0, 3, 1580, kBurningPlane, 0},
        {0, 12, 1580, kBurningPlane, 0},
        {999, 3, 1580, kBurningPlane, 0},
    };
    for (const Case& c : cases) {
        HoverIds = {c.slot, 0, 0, 0};
        SelectionMode = c.mode;
        O(kM08Wreck).x = c.wreckX;
        O(kM08Wreck).type = c.wreckType;
        // Cleared first, so an unclaimed case also proves the hook left the cursor untouched.
        CursorId = 0;
        // The hook's return value is 1 exactly when it set a cursor.
        EXPECT_EQ(kMissionHooksM08.CursorOnSonderObj(), c.cursor != 0 ? 1 : 0)
            << c.slot << " " << c.mode << " " << c.wreckX;
        EXPECT_EQ(CursorId, c.cursor) << c.slot << " " << c.mode << " " << c.wreckX;
    }
}

TEST_F(MissionEight, ClicksOnTheWreckSprayItOrPushIt) {
    const auto clickOn = [](std::uint16_t slot) {
        HoverIds = {slot, 0, 0, 0};
        return kMissionHooksM08.ClickOnSonderObj();
    };
    // The mouse maps to world 1340+300 = 1640, 910+250 = 1160; the orders below aim there and not
    // at the wreck's x of 1580.
    ViewOrigin = {1340, 910};
    MouseX = 300;
    MouseY = 250;  // (1640, 1160), on the wreck
    // The near tanker gets only the cannon order; the far one, at 200 949, first gets a route leg
    // to the same point.
    const std::int16_t near = vehicle(kTypF104, 1500, 1250);
    const std::int16_t far = vehicle(kTypF104, 200, 949);
    const Fahrzeug& n = Fahrzeuge[static_cast<std::size_t>(near)];
    const Fahrzeug& f = Fahrzeuge[static_cast<std::size_t>(far)];

    SelectionMode = 3;
    SelectedIndex = static_cast<std::uint16_t>(near);
    ASSERT_EQ(clickOn(kM08Wreck), 1);
    EXPECT_EQ(test::Orders(n),
              (std::vector<test::Order>{{kOpCannonAtObject, 1640, 1160, 1, 0, 0}}));
    SelectedIndex = static_cast<std::uint16_t>(far);
    ASSERT_EQ(clickOn(kM08Wreck), 1);
    EXPECT_EQ(test::Orders(f),
              (std::vector<test::Order>{{kOpRouteLeg, 1640, 1160, 0, 0, 0},
                                        {kOpCannonAtObject, 1640, 1160, 1, 0, 1}}));
    // Claimed with no vehicle behind the selection.
    RemoveFahrzeug(far, kRemoveDrivenOff);
    EXPECT_EQ(clickOn(kM08Wreck), 1);
    EXPECT_EQ(clickOn(0), 0) << "the sign takes no click";

    // The pushing car drives to the wreck's left side, faces east and pushes it to x 2000.
    const std::int16_t pusher = vehicle(kTypF114, 1300, 1250);
    const Fahrzeug& p = Fahrzeuge[static_cast<std::size_t>(pusher)];
    SelectionMode = 12;
    SelectedIndex = static_cast<std::uint16_t>(pusher);
    const SonderObjTyp& wreck = *SonderObjTypAt(kBurningPlane);
    const FahrzeugTyp& type = FahrzeugTypOf(p);
    // Worked from the wreck's box: its left edge 1580 + boxX0, less half the pusher's width and 2
    // more, so the pusher stops just clear of it; y is the box's middle under the wreck's y of
    // 1117.
    const int x = 1580 + wreck.boxX0 - (type.extent[2] - type.extent[0]) / 2 - 2;
    const int y = 1117 + wreck.boxY0 + (wreck.boxY1 - wreck.boxY0) / 2;
    ASSERT_EQ(clickOn(kM08Wreck), 1);
    EXPECT_EQ(test::Orders(p), (std::vector<test::Order>{{kOpMove, x, y, 0, 0, 0},
                                                         {kOpWait, 1, 0, 0, 0, 1},
                                                         {kOpTurn, x, y, 3, 0, 1},
                                                         {kOpPushSonderObj, 1, 2000, 0, 0, 1}}));
    // From x 1800 on the push is refused, the same bound at which the push cursor stops showing.
    O(kM08Wreck).x = 1800;
    EXPECT_EQ(clickOn(kM08Wreck), 0) << "pushed far enough";
}

TEST_F(MissionEight, ChecksInTheirOrder) {
    // Deletes every casualty and puts out every fire cell, so only the dead and the burning houses
    // decide the check.
    const auto clearRescues = [] {
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type != -1 && Personen[i].casualty != 0)
                DeletePerson(static_cast<std::int32_t>(i));
        for (BrandState& s : BrandStates) s.burning = 0;
        BurningCellCount = 0;
    };
    struct Case {
        std::uint32_t dead;
        std::uint16_t burningHouses;
        bool cleared;
        std::uint32_t mode;
        const char* message;
    };
    // One death goes on and two lose; three burning houses go on and four lose; with all cleared,
    // two deaths still lose, so deaths are checked before the win, while zero or one death wins
    // even with the wreck burning.
    const Case cases[] = {
        {1, 0, false, 2, ""},
        {2, 0, false, 4, "Zu viele Tote!"},
        {0, 3, false, 2, ""},
        {0, 4, false, 4, "Brand ist ausser Kontrolle geraten!"},
        {2, 0, true, 4, "Zu viele Tote!"},
        {0, 0, true, 5, ""},
        {1, 0, true, 5, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh mission, so the casualties deleted by one case are back
        // for the next.
        restart();
        if (c.cleared) clearRescues();
        ToteCount = c.dead;
        BurningHouseCount = c.burningHouses;
        check();
        EXPECT_EQ(GameMode, c.mode) << c.dead << " " << c.burningHouses << " " << c.cleared;
        if (c.mode == 4) {
            EXPECT_EQ(message(), c.message);
        }
        if (c.cleared) {
            EXPECT_EQ(BurningSonderObjCount, 1) << "the burning wreck holds nothing";
        }
    }
}

TEST_F(MissionEight, Evaluation) {
    // One death, tick 30000 and 2500 money give result lines of 50, 0 and 50 percent, efficiency
    // 33 and 234 points.
    ToteCount = 1;
    TickCounter = 30000;
    Money = 2500;
    kMissionHooksM08.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 50);
    EXPECT_EQ(ResultLines[1].percent, 0);
    EXPECT_EQ(ResultLines[2].percent, 50);
    EXPECT_EQ(EvaluationEfficiency, 33);
    EXPECT_EQ(EvaluationPoints, 234);
}

}  // namespace
}  // namespace kv
