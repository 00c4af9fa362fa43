// Mission 28 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the vehicles bought at two stations. Lost by doing nothing, when the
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

    // The start picture, mission 1's video and its map left for play, then the jump, and the
    // purchase.
    void intoMissionTwentyEight(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(28);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionTwentyEight(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi28.avi"), std::string::npos);
        buyAndEnter(player);
    }
};

// Waits for the moves that clean the contaminated: the fire is fought and the crane lifts its
// container, but the ambulance teams cannot carry the contaminated workers straight to the
// ambulances, and the civilians die of the contamination before anyone leads them through the
// decontamination truck. Both need the truck's suit, as mission 23 does it.
TEST_F(MissionTwentyEightPlayThrough, DISABLED_WonByTheFireFoughtTheYardClearedAndEveryoneCleaned) {
    shotPrefix = "play-m28-won";
    test::ScriptedPlayer player(backend);
    intoMissionTwentyEight(player);
    ASSERT_FALSE(HasFatalFailure());
    fightAndRescue(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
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
