// Mission 15 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, its video run and its briefing read; won with the lane from the top edge closed
// by a police officer, and lost with nothing bought once a leader is hurt.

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
#include "persons/person_injury.h"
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

// The march entered with nothing bought, and a leader hurt on its way: the mission is lost at
// once with the message of the injured.
TEST_F(MissionFifteenPlayThrough, LostWithNothingBoughtWhenALeaderIsHurt) {
    shotPrefix = "play-m15-lost";
    test::ScriptedPlayer player(backend);
    intoMissionFifteen(player);
    ASSERT_FALSE(HasFatalFailure());
    enterWithNothingBought(player);
    ASSERT_FALSE(HasFatalFailure());
    play(player, 400);
    ASSERT_EQ(GameMode, 2u);
    // Left alone, no failure comes (the rioters' throws, too weak for anyone's energy, hurt nobody
    // and set nothing on fire, and the march stops for good at the lane from the top edge), and
    // nothing a player does hurts anyone: the test's one write injures leader 1, as a throw
    // that outlasted his energy would.
    InjurePerson(1, 500000, kPushEverywhere, 0);
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 50));
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(std::string(MessageLine.data()), "Zu viele Verletzte!");
    std::printf("lost at tick %u: %s\n", TickCounter, Cp1252ToUtf8(MessageLine.data()).c_str());
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

// The win: a police officer closes the lane from the top edge before the march gets there, and the
// march walks the street to its end; the evaluation follows.
TEST_F(MissionFifteenPlayThrough, WonByClosingTheLaneFromTheTopBeforeTheMarch) {
    shotPrefix = "play-m15-won";
    test::ScriptedPlayer player(backend);
    useSampleData(true);
    openGame();
    SeedRandom(15);
    intoMissionOne(player);
    ASSERT_FALSE(HasFatalFailure());
    jumpToMissionFifteen(player);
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
