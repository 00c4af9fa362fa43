// Mission 22 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1 and briefed. Lost by buying nothing, when the first car on the southern road has
// driven through the contaminated plant.

#include <gtest/gtest.h>

#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m22_play.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

class MissionTwentyTwoPlayThrough : public test::MissionTest, public test::MissionTwentyTwoMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play, then the jump with the
    // video and the briefing.
    void intoMissionTwentyTwo(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(22);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionTwentyTwo(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi22.avi"), std::string::npos);
    }
};

TEST_F(MissionTwentyTwoPlayThrough, LostWithNothingBought) {
    shotPrefix = "play-m22-lost";
    test::ScriptedPlayer player(backend);
    intoMissionTwentyTwo(player);
    ASSERT_FALSE(HasFatalFailure());
    enterAndWait(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
