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
#include "mission/evaluation.h"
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

// The whole win as the campaign plays it, from the jump to the evaluation: every onlooker and
// every worker, fetched out of its house, led through the decontamination truck before the
// contamination kills the first of them (near tick 33000), the worker of house 8 last of all.
TEST_F(MissionTwentyTwoPlayThrough, WonByBlockingCatchingCleaningAndPuttingOut) {
    shotPrefix = "play-m22-won";
    test::ScriptedPlayer player(backend);
    useSampleData(true);
    openGame();
    SeedRandom(22);
    intoMissionOne(player);
    ASSERT_FALSE(HasFatalFailure());
    playMissionTwentyTwo(player);
    ASSERT_FALSE(HasFatalFailure());
    play(player, 1);  // the evaluation's frame kept
    EXPECT_NE(videosOpened().find("mi22.avi"), std::string::npos);
    EXPECT_EQ(ToteCount, 0u);
    EXPECT_EQ(std::string(ResultLines[0].text.data()), "Tote: 0");
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    printMemory();
}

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
// blocked before their first cars pass, the stranded person caught in the cushion, the two
// casualties carried through the decontamination truck in time, the hedge's fire put out by the
// tanker's cannon, and a contaminated onlooker led through the truck.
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
    carryTheCasualtiesThrough(player);
    ASSERT_FALSE(HasFatalFailure());
    putTheFireOut(player);
    ASSERT_FALSE(HasFatalFailure());
    // The onlooker nearest the decontamination truck taken through it.
    leadThroughTheTruck(player, bought[kDecon].crew[0], 7);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
    EXPECT_EQ(ToteCount, 0u);
    for (const std::int16_t c : casualtiesOut) {
        EXPECT_EQ(P(c).contamination, 0);
        EXPECT_GT(P(c).energy, 0);
    }
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
