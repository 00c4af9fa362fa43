// Mission 27 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the crane bought at base 0. Won by sinking the bomb car in the lake
// long before the bomb goes off; lost by sinking the first of the parked cars instead.

#include <gtest/gtest.h>

#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m27_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

class MissionTwentySevenPlayThrough : public test::MissionTest,
                                      public test::MissionTwentySevenMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play, then the jump, and the
    // crane bought and driven in.
    void intoMissionTwentySeven(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(27);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionTwentySeven(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi27.avi"), std::string::npos);
    }
};

TEST_F(MissionTwentySevenPlayThrough, WonBySinkingTheBombCarInTheLake) {
    shotPrefix = "play-m27-won";
    test::ScriptedPlayer player(backend);
    ASSERT_NO_FATAL_FAILURE(intoMissionTwentySeven(player));
    ASSERT_NO_FATAL_FAILURE(winMissionTwentySeven(player));
    EXPECT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
    EXPECT_LE(TickCounter, 12000u);
    EXPECT_EQ(PartTwo, 0);
    EXPECT_EQ(DroppedFahrzeugM27, kBombCar);
    EXPECT_TRUE(player.shot("m27-won"));
    expectEvaluation(player, 1);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

TEST_F(MissionTwentySevenPlayThrough, LostBySinkingAParkedCar) {
    shotPrefix = "play-m27-lost";
    test::ScriptedPlayer player(backend);
    ASSERT_NO_FATAL_FAILURE(intoMissionTwentySeven(player));
    ASSERT_NO_FATAL_FAILURE(buyTheCrane(player));
    ASSERT_NO_FATAL_FAILURE(sinkInTheLake(player, kFirstCar));
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zivilfahrzeug in See versenkt!");
    EXPECT_EQ(DroppedFahrzeugM27, kFirstCar);
    play(player, 2);
    EXPECT_TRUE(backend.boxes().empty());
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
