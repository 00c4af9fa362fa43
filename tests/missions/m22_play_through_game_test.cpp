// Mission 22 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1 and briefed. Lost by buying nothing, when the first car on the southern road has
// driven through the contaminated plant.

#include <gtest/gtest.h>

#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m22_play.h"
#include "platform/cp1252.h"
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

// The win's first steps the way a player plays them: the purchase at two stations, the three roads
// blocked before their first cars pass, the stranded person caught in the cushion, the hedge's
// fire put out by the tanker's cannon, and a contaminated onlooker led through the
// decontamination truck.
TEST_F(MissionTwentyTwoPlayThrough, RoadsBlockedTheJumpCaughtAndTheFireOut) {
    shotPrefix = "play-m22-blocked";
    test::ScriptedPlayer player(backend);
    intoMissionTwentyTwo(player);
    ASSERT_FALSE(HasFatalFailure());
    buyForTheWinAndEnter(player);
    ASSERT_FALSE(HasFatalFailure());
    driveToTheStands(player);
    ASSERT_FALSE(HasFatalFailure());
    catchTheJump(player);
    ASSERT_FALSE(HasFatalFailure());
    putTheFireOut(player);
    ASSERT_FALSE(HasFatalFailure());
    // The onlooker nearest the decontamination truck taken through it.
    suitsOut(player);
    ASSERT_FALSE(HasFatalFailure());
    leadThroughTheTruck(player, bought[kDecon].crew[0], 7);
    ASSERT_FALSE(HasFatalFailure());
    // Past the first cars' spawns: each has stopped behind its block.
    ASSERT_TRUE(waitUntil(
        player, [] { return GameMode != 2 || TickCounter > 5600; }, 3000));
    EXPECT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
    EXPECT_EQ(ToteCount, 0u);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
