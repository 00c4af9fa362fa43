// Mission 6 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the vehicles bought at two stations and driven in. Left alone, the man
// beside the live mast bleeds out and then the one held in the wreck: too many dead.

#include <gtest/gtest.h>

#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m06_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

class MissionSixPlayThrough : public test::MissionTest, public test::MissionSixMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play, then the jump, and the
    // purchase.
    void intoMissionSix(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(6);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionSix(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi06.avi"), std::string::npos);
        buyAndEnter(player);
    }
};

TEST_F(MissionSixPlayThrough, TheCasualtiesLeftAloneAreTooManyDead) {
    shotPrefix = "play-m06-lost";
    test::ScriptedPlayer player(backend);
    intoMissionSix(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(bought.size(), 9u);
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 9000));
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zu viele Tote!");
    EXPECT_GE(ToteCount, 2u);
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

// The current switched off and the cable taken off, the wheel loader set down and the tank
// pushed, tree 0, the mast and both wrecks lifted, the wreck cut open, every casualty inside a
// house carried out (up the stairs to storey 3 too), all ten treated and driven off, and the
// evaluation.
TEST_F(MissionSixPlayThrough, EveryoneRescuedAndTheRoadClearedWins) {
    shotPrefix = "play-m06-won";
    test::ScriptedPlayer player(backend);
    useSampleData(true);
    openGame();
    SeedRandom(6);
    intoMissionOne(player);
    ASSERT_FALSE(HasFatalFailure());
    jumpToMissionSix(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionSix(player);
    ASSERT_FALSE(HasFatalFailure());
    expectEvaluation(player, 1);
    play(player, 1);  // the evaluation's frame kept
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
