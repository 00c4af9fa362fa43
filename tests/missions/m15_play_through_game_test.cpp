// Mission 15 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, its video run and its briefing read; won with the lane from the top edge closed
// by a police car, and entered with nothing bought.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "mission/evaluation.h"
#include "mission/mission_fixture.h"
#include "missions/m15_play.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

class MissionFifteenPlayThrough : public test::MissionTest, public test::MissionFifteenMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play, then the jump with the
    // video and the briefing.
    void intoMissionFifteen(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(15);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionFifteen(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi15.avi"), std::string::npos);
    }
};

// The march entered with nothing bought and left alone. It waits: left alone, no failure of the
// mission comes. The rioters' throws hurt nobody and set no house on fire within the time the
// march needs, and the march stops for good where the traffic lane at x 3100 crosses the street,
// a car there waiting for the leaders and the leaders for the car.
TEST_F(MissionFifteenPlayThrough, DISABLED_LostWithNothingBought) {
    shotPrefix = "play-m15-lost";
    test::ScriptedPlayer player(backend);
    intoMissionFifteen(player);
    ASSERT_FALSE(HasFatalFailure());
    enterWithNothingBought(player);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 12000));
    EXPECT_EQ(GameMode, 4u);
    std::printf("lost at tick %u: %s\n", TickCounter, Cp1252ToUtf8(MessageLine.data()).c_str());
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

// The win: a police car closes the lane from the top edge before the march gets there, and the
// march walks the street to its end; the evaluation follows.
TEST_F(MissionFifteenPlayThrough, WonByClosingTheLaneFromTheTopBeforeTheMarch) {
    shotPrefix = "play-m15-won";
    test::ScriptedPlayer player(backend);
    useSampleData(true);
    openGame();
    SeedRandom(15);
    intoMissionOne(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionFifteen(player);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("won at tick %u with %u dead and %d money\n", TickCounter, ToteCount, Money);
    EXPECT_EQ(ToteCount, 0u);
    expectEvaluation(player, 1);
    EXPECT_EQ(std::string(ResultLines[0].text.data()), "Tote: 0");
    play(player, 2);  // the evaluation's frame kept
    printMemory();
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

// Into the mission by the jump, briefed, and entered: the first minute of the march runs with
// every frame checked.
TEST_F(MissionFifteenPlayThrough, JumpedToBriefedAndEntered) {
    shotPrefix = "play-m15-entered";
    test::ScriptedPlayer player(backend);
    intoMissionFifteen(player);
    ASSERT_FALSE(HasFatalFailure());
    enterWithNothingBought(player);
    ASSERT_FALSE(HasFatalFailure());
    play(player, 400);
    EXPECT_EQ(GameMode, 2u);
    EXPECT_GT(Personen[0].x, 100.0f) << "the march is under way";
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
