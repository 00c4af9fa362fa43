// Mission 28 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the vehicles bought at two stations. Won by fighting the fire, clearing
// the yard and taking everyone through the decontamination truck; lost by doing nothing, when the
// fire creeps along the timber to the administration building.

#include <gtest/gtest.h>

#include <string>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m28_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"
#include "world/brand_cells.h"

namespace kv {
namespace {

class MissionTwentyEightPlayThrough : public test::MissionTest,
                                      public test::MissionTwentyEightMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play.
    void intoMissionOneSeeded(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(28);
        intoMissionOne(player);
    }
    // Then the jump, and the purchase.
    void intoMissionTwentyEight(test::ScriptedPlayer& player) {
        intoMissionOneSeeded(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionTwentyEight(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi28.avi"), std::string::npos);
        buyAndEnter(player);
    }
};

// The fire fought by the tankers' cannons, a container cooled and one lifted by the crane; the
// suits carry the three workers through the decontamination truck for the ambulance teams and lead
// every civilian through it after them; the ambulances take the workers home past the stream.
TEST_F(MissionTwentyEightPlayThrough, WonByTheFireFoughtTheYardClearedAndEveryoneCleaned) {
    shotPrefix = "play-m28-won";
    test::ScriptedPlayer player(backend);
    intoMissionOneSeeded(player);
    ASSERT_FALSE(HasFatalFailure());
    playMissionTwentyEight(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(videosOpened().find("mi28.avi"), std::string::npos);
    play(player, 2);
    EXPECT_EQ(GameMode, 18u);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    printMemory();
}

TEST_F(MissionTwentyEightPlayThrough, LostWhenTheFireReachesTheAdministration) {
    shotPrefix = "play-m28-lost";
    test::ScriptedPlayer player(backend);
    intoMissionTwentyEight(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(player.shot("m28-entered"));
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 6000));
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()),
              "Feuer hat sich auf Verwaltungsgebäude ausgeweitet!");
    bool reached = false;
    for (int column = 137; column <= 141; ++column)
        reached =
            reached ||
            BrandStates[static_cast<std::size_t>(brand::FireCellIndex(column, 42))].burning != 0;
    EXPECT_TRUE(reached);
    EXPECT_LE(ToteCount, 3u);
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
