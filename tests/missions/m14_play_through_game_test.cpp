// Mission 14 played the way a player plays it, every step a click or a key: jumped to from mission
// 1, briefed, the units bought at two stations and driven in. Left with its tyres on the track the
// race never starts, and the countdown loses the mission; with them carried off the race starts,
// and the crash after it is dealt with until the mission is won.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "mission/evaluation.h"
#include "mission/mission_fixture.h"
#include "missions/m14_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

class MissionFourteenPlayThrough : public test::MissionTest, public test::MissionFourteenMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play, then the jump.
    void intoMissionFourteen(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(14);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionFourteen(player);
        EXPECT_NE(videosOpened().find("mi14.avi"), std::string::npos);
    }
};

TEST_F(MissionFourteenPlayThrough, TheRaceNeverStartedIsLost) {
    shotPrefix = "play-m14-lost";
    test::ScriptedPlayer player(backend);
    intoMissionFourteen(player);
    ASSERT_FALSE(HasFatalFailure());
    buyAndEnter(player);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 7000));
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Einsatz nicht schnell genug durchgeführt!");
    EXPECT_EQ(PartTwo, 0);
    EXPECT_GT(TickCounter, 18019u);
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

// The tyres carried off, the race started, the fire put out and both drivers cut free, the
// casualties driven off and the track cleared; won, and the evaluation shown.
TEST_F(MissionFourteenPlayThrough, TheRaceStartedAndTheCrashDealtWithWins) {
    shotPrefix = "play-m14-won";
    test::ScriptedPlayer player(backend);
    useSampleData(true);
    openGame();
    SeedRandom(14);
    intoMissionOne(player);
    ASSERT_FALSE(HasFatalFailure());
    jumpToMissionFourteen(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionFourteen(player);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("won at tick %u of part two with %d left\n", TickCounter, Money);
    expectEvaluation(player, 0);
    if (HasFatalFailure()) return;
    play(player, 1);  // the evaluation's picture kept
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
