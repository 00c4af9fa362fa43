// Mission 10 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, police cars bought at base 0. Won by taking every demonstrator who goes
// out to the line along on his way there; lost by leaving one who chains himself to the rails, whom
// the train runs over.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m10_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

class MissionTenPlayThrough : public test::MissionTest, public test::MissionTenMoves {
  protected:
    // The demonstrator who chains himself to the rails at cell (130, 35).
    static constexpr std::int16_t kLeftChained = 14;
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play.
    void startTheGame(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(10);
        intoMissionOne(player);
    }
};

TEST_F(MissionTenPlayThrough, WonByHoldingEveryDemonstratorOffTheLine) {
    shotPrefix = "play-m10-won";
    test::ScriptedPlayer player(backend);
    startTheGame(player);
    ASSERT_FALSE(HasFatalFailure());
    jumpToMissionTen(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionTen(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(videosOpened().find("mi10.avi"), std::string::npos);
    EXPECT_EQ(ToteCount, 0u);
    std::printf("gate 2 opened at tick %u, won at %u\n", openedAt, TickCounter);
    expectEvaluation(player, 1);
    if (HasFatalFailure()) return;
    play(player, 2);  // the evaluation's frame kept
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    printMemory();
}

TEST_F(MissionTenPlayThrough, LostByLeavingAChainedDemonstratorOnTheRails) {
    shotPrefix = "play-m10-lost";
    test::ScriptedPlayer player(backend);
    startTheGame(player);
    ASSERT_FALSE(HasFatalFailure());
    jumpToMissionTen(player);
    ASSERT_FALSE(HasFatalFailure());
    buyAndEnter(player);
    ASSERT_FALSE(HasFatalFailure());
    holdAndOpen(player, kLeftChained);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Demonstrant getötet!");
    // Hurt to 11 when run over, and bleeding since.
    EXPECT_NE(P(kLeftChained).casualty, 0);
    EXPECT_LE(P(kLeftChained).energy, 11);
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
