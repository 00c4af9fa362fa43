// Vehicles sent home from where the missions' play leaves them drive off and leave the map.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/selection.h"
#include "mission/mission_tick.h"
#include "mission/panels/command_tables.h"
#include "mission/panels/commands.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/route.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ_table.h"

namespace kv {
namespace {

template <int Mission>
class SentHomeIn : public test::SampleMissionTest {
  protected:
    SentHomeIn() : SampleMissionTest(Mission, 7) {}

    static Fahrzeug& F(std::int16_t i) { return Fahrzeuge[static_cast<std::size_t>(i)]; }
    // Selected alone and sent home by the command button's own command.
    static void sendHome(std::int16_t v) {
        SelectionMode = static_cast<std::uint16_t>(F(v).type);
        SelectedIndex = static_cast<std::uint16_t>(v);
        ExecuteCommand(kCmdBackToBase);
        ASSERT_NE(F(v).orders, nullptr);
    }
    static bool gone(std::int16_t v) { return UsedFahrzeugAt(v) == nullptr; }
    // Ticks until every one has left the map, or max ticks have passed. A slot freed may be
    // taken by passing traffic at once, so each is checked every tick. True when all left.
    static bool tickUntilGone(std::vector<std::int16_t> vehicles, int max) {
        for (int t = 0; t < max && !vehicles.empty(); ++t) {
            RunGameTicks(0);
            std::erase_if(vehicles, gone);
        }
        return vehicles.empty();
    }
    static std::string where(std::int16_t v) {
        if (gone(v)) return "gone";
        char text[96];
        std::snprintf(text, sizeof text, "vehicle %d at %.1f, %.1f, head order %d", v,
                      static_cast<double>(F(v).x), static_cast<double>(F(v).y),
                      HeadBefehlOpcode(F(v)));
        return text;
    }
};

// West of the pond the nearest road is reached only round the water: the road route's first
// leg is blocked at once, and the vehicle must not lay that same route again and again.
using SentHomeInTwentyOne = SentHomeIn<21>;
TEST_F(SentHomeInTwentyOne, AnAmbulanceWestOfThePondLeavesTheMap) {
    const std::int16_t v = vehicle(kTypF201, 1163, 847);
    ASSERT_GE(v, 0);
    sendHome(v);
    EXPECT_TRUE(tickUntilGone({v}, 2000)) << where(v);
}

// The low loader where it set its wheel loader down, facing the house north of it with its nose
// just clear of the house's ground, the wheel loader where it pushed the tank east off the
// street, and the tank as far east as the push leaves it.
using SentHomeInSix = SentHomeIn<6>;
TEST_F(SentHomeInSix, TheLowLoaderAndTheWheelLoaderByThePushedTankLeaveTheMap) {
    constexpr int kTank = 9;
    O(kTank).x += 220;
    const std::int16_t loader = vehicle(kTypF118, 2330, 809);
    const std::int16_t wheelLoader = vehicle(kTypF114, 2659, 829);
    ASSERT_GE(loader, 0);
    ASSERT_GE(wheelLoader, 0);
    F(loader).direction = 0;
    sendHome(wheelLoader);
    sendHome(loader);
    EXPECT_TRUE(tickUntilGone({loader, wheelLoader}, 2000))
        << where(loader) << "; " << where(wheelLoader);
}

// A vehicle standing in the eastbound lane of mission 5's northern street, its nose touching the
// tail of the car queued before it and the next car coming up behind, ordered west against the
// traffic: the car before it drives away from what touches its tail, the car coming up waits and
// stands while it waits, so the vehicle goes round it to the other lane and arrives.
using SentAgainstTheTraffic = SentHomeIn<5>;
TEST_F(SentAgainstTheTraffic, AVehicleInTheLaneBeforeQueuedCarsDrivesOff) {
    for (int t = 0; t < 500; ++t) RunGameTicks(0);
    const std::int16_t v = vehicle(kTypF101, 1100, 168);
    ASSERT_GE(v, 0);
    SetBefehl(F(v), FahrzeugTypOf(F(v)), kOpMove, -1, 300, 168, 0, 0, 1);
    for (int t = 0; t < 2000 && F(v).orders != nullptr; ++t) RunGameTicks(0);
    EXPECT_EQ(F(v).orders, nullptr) << where(v);
    EXPECT_EQ(F(v).x, 300.0f) << where(v);
    EXPECT_EQ(F(v).y, 168.0f) << where(v);
}

// Mission 30's one road in: an ambulance sent home while others came in met them by the entry,
// and its drive home ended at (89, 1508), short of the map's edge, with only the leave-the-map
// order left. Near the exit it drives on and leaves; far from it the order still ends there.
using SentHomeInThirty = SentHomeIn<30>;
TEST_F(SentHomeInThirty, ADriveHomeEndedShortNearTheExitDrivesOnAndLeaves) {
    const std::int16_t v = vehicle(kTypF201, 89, 1508);
    ASSERT_GE(v, 0);
    SetBefehl(F(v), FahrzeugTypOf(F(v)), kOpLeaveMap, -1, 0, 0, 0, 0, 0);
    EXPECT_TRUE(tickUntilGone({v}, 1000)) << where(v);

    const std::int16_t far = vehicle(kTypF201, 1000, 1060);
    ASSERT_GE(far, 0);
    SetBefehl(F(far), FahrzeugTypOf(F(far)), kOpLeaveMap, -1, 0, 0, 0, 0, 0);
    RunGameTicks(0);
    EXPECT_EQ(F(far).orders, nullptr) << where(far);
}

}  // namespace
}  // namespace kv
