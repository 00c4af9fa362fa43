// Mission 19 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the rescue helicopter bought with its crew. Won by flying over the
// places until the scanner finds the mountaineer, landing beside him and flying him home; lost by
// an ambulance parked on the eastbound lane, which the first car runs into.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m19_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

class MissionNineteenPlayThrough : public test::MissionTest, public test::MissionNineteenMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play.
    void startTheGame(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(19);
        intoMissionOne(player);
    }
};

TEST_F(MissionNineteenPlayThrough, FoundByTheScannerAndFlownHome) {
    shotPrefix = "play-m19-won";
    test::ScriptedPlayer player(backend);
    startTheGame(player);
    ASSERT_FALSE(HasFatalFailure());
    jumpToMissionNineteen(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionNineteen(player);
    ASSERT_FALSE(HasFatalFailure());
    expectEvaluation(player, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(videosOpened().find("mi19.avi"), std::string::npos);
    EXPECT_EQ(ToteCount, 0u);
    std::printf("found at tick %u, evaluation %d points\n", foundAt, EvaluationPoints);
    play(player, 2);  // the evaluation's frame kept
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

TEST_F(MissionNineteenPlayThrough, LostByAnAmbulanceOnTheLaneOfTheTraffic) {
    shotPrefix = "play-m19-lost";
    test::ScriptedPlayer player(backend);
    startTheGame(player);
    ASSERT_FALSE(HasFatalFailure());
    jumpToMissionNineteen(player);
    ASSERT_FALSE(HasFatalFailure());
    const std::int16_t ambulance = parkOnTheLane(player);
    ASSERT_GE(ambulance, 0);
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 3000));
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(LostBoughtFahrzeugCount, 1u);
    EXPECT_EQ(ToteCount, 0u) << "nobody was inside";
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zu viele Fahrzeuge zerstört!");
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
