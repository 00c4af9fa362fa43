#include "stall_watch.h"

#include <gtest/gtest.h>

#include "core/mission_state.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "support/sample_mission_test.h"

namespace kv::play {
namespace {

class StallWatchTest : public test::SampleMissionTest {
  protected:
    StallWatchTest() : SampleMissionTest(18, 1) {}

    // A bought tanker standing at (x, 445) with a drive to (to, 445).
    static Fahrzeug& tanker(std::int16_t x, std::int32_t to) {
        const std::int16_t v = vehicle(3, x, 445);
        Fahrzeug& f = Fahrzeuge[static_cast<std::size_t>(v)];
        f.controlFlags = kOwnerBought;
        f.selectable = 1;
        AppendBefehl(f, kOpMove, to, 445, 0, 0, 0);
        return f;
    }
    void at(std::uint32_t tick) {
        TickCounter = tick;
        watch.observe();
    }
    StallWatch watch;
};

// A bought vehicle that keeps its drive and does not move is counted tick by tick and stops the
// run at 2,000; a step, an order done or a load starts it afresh; a unit standing on its target,
// with the vehicle as near as it gets, leaves it no way and is not counted; nor are the mission's
// own vehicles.
TEST_F(StallWatchTest, CountsAPlayersVehicleThatStandsOnItsMove) {
    Fahrzeug& f = tanker(400, 1200);
    at(100);
    at(2099);
    EXPECT_EQ(watch.longest().at(18), 1999u);
    EXPECT_TRUE(watch.broken().empty());
    f.x += 1;
    at(3000);
    at(4999);
    EXPECT_TRUE(watch.broken().empty()) << "the step started it afresh";
    at(2000);
    at(3999);
    EXPECT_TRUE(watch.broken().empty()) << "a load started it afresh";
    at(4000);
    EXPECT_NE(watch.broken().find("stood 2000 ticks on move order 0"), std::string::npos)
        << watch.broken();
    EXPECT_EQ(watch.longest().at(18), 2000u);

    StallWatch other;
    ClearBefehle(f);
    Fahrzeug& blocked = tanker(700, 780);
    vehicle(3, 780, 445);  // standing on its target
    Fahrzeug& mission = tanker(1000, 1500);
    mission.controlFlags = kOwnerMission;
    TickCounter = 100;
    other.observe();
    TickCounter = 5000;
    other.observe();
    EXPECT_TRUE(other.broken().empty()) << other.broken();
    EXPECT_EQ(other.longest().at(18), 0u);
    blocked.x = 400;  // far from its taken target: a wait like any other
    TickCounter = 5001;
    other.observe();
    TickCounter = 7001;
    other.observe();
    EXPECT_FALSE(other.broken().empty());
}

}  // namespace
}  // namespace kv::play
