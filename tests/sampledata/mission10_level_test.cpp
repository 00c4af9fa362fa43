// Mission 10's generated line and train: the crowd that walks into the yard stands south of the
// line, where the train passes it by, while what is laid on the line still stops it.

#include <gtest/gtest.h>

#include "persons/personen.h"
#include "support/sample_mission_test.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

// The first of the crowd at the yard, and the area it walks into once gate 1 is open.
constexpr std::int16_t kFirstCrowd = 16;
constexpr int kAreaLeft = 1200;
constexpr int kAreaRight = 1699;
constexpr int kAreaTop = 1000;

class MissionTenLevel : public test::SampleMissionTest {
  protected:
    MissionTenLevel() : SampleMissionTest(10, 1) {}

    // The train's run from the yard, gate 2 opened, until it stands or the ticks pass; its
    // companion's word.
    static std::int16_t runTrain(int ticks) {
        O(2).y = 700;
        SetSonderObjCommand(0, kCmdTransport, 0, 0, 0);
        for (int t = 0; t < ticks; ++t) {
            UpdateSonderObj();
            if (O(4).user != kTransportRunning) break;
        }
        return O(4).user;
    }
    static void standAt(std::int16_t p, float x, float y) {
        P(p).x = x;
        P(p).y = y;
        P(p).direction = 9;
        UpdatePersonDrawPos(P(p));
    }
};

TEST_F(MissionTenLevel, TheCrowdInTheYardStandsOffTheTrainsWay) {
    // One of the crowd on the area's top edge wherever the train passes it, the rest far off.
    const float train = O(0).x;
    for (int x = kAreaLeft; x <= kAreaRight; x += 50) {
        SCOPED_TRACE(x);
        restart();
        for (std::int16_t p = kFirstCrowd + 1; p < kFirstCrowd + 10; ++p) standAt(p, 1300, 1250);
        standAt(kFirstCrowd, static_cast<float>(x), static_cast<float>(kAreaTop));
        EXPECT_EQ(runTrain(2000), kTransportRunning);
        EXPECT_GT(O(0).x, train + 999);
    }
}

TEST_F(MissionTenLevel, WhatLiesOnTheLineStillStopsTheTrain) {
    // The obstacle of a demonstrator at the line's lowest point, and one standing just above the
    // crowd's area.
    CreateSonderObj(FindFreeSonderObj(), 24, 1430, 988, 0, 8, 1, 0.0f, 0);
    EXPECT_EQ(runTrain(200), kTransportBlocked);
    restart();
    standAt(kFirstCrowd, 1440, 996);
    EXPECT_EQ(runTrain(200), kTransportStopped);
}

}  // namespace
}  // namespace kv
