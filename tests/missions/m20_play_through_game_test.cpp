// Mission 20 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the vehicles bought at three stations. Won by binding the fuel before
// the wreck is cut open, searching the victim's crevice and pulling him out on the rope, and
// taking every casualty away; lost by sending the cutter to the wreck while the fuel still lies
// there.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m20_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

class MissionTwentyPlayThrough : public test::MissionTest, public test::MissionTwentyMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play, then the jump.
    void intoMissionTwenty(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(20);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionTwenty(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi20.avi"), std::string::npos);
    }
};

TEST_F(MissionTwentyPlayThrough, WonByBindingTheFuelFirstFindingTheVictimAndTakingAllAway) {
    shotPrefix = "play-m20-won";
    test::ScriptedPlayer player(backend);
    intoMissionTwenty(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionTwenty(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(fuelBoundAt, 0u);
    EXPECT_GT(victimFoundAt, 0u);
    EXPECT_EQ(ToteCount, 0u);
    std::printf("won at tick %u, fuel bound at %u, victim found at %u\n", TickCounter, fuelBoundAt,
                victimFoundAt);
    expectEvaluation(player, 0);
    if (HasFatalFailure()) return;
    play(player, 2);  // the evaluation's frame kept
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    printMemory();
}

TEST_F(MissionTwentyPlayThrough, LostByCuttingAtTheWreckBesideTheFuel) {
    shotPrefix = "play-m20-lost";
    test::ScriptedPlayer player(backend);
    intoMissionTwenty(player);
    ASSERT_FALSE(HasFatalFailure());
    buyCutterAndEnter(player);
    ASSERT_FALSE(HasFatalFailure());
    cutBesideTheFuel(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Ausgelaufener Treibstoff ist explodiert!");
    EXPECT_EQ(SonderObjs[1].commands, nullptr) << "the explosion had run to its end";
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
