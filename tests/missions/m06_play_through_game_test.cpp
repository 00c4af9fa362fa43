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

// Waits. By clicks so far: the current switched off, the cable taken off, the wheel loader set
// down and the tank pushed, tree 0, the mast and both wrecks lifted, the wreck cut open, every
// casualty inside a house carried out (those on storey 3 too, up the stairs; houses in front of a
// person or vehicle are opened to look through), and seven casualties driven off. What stops it:
// - the two ambulances for house 3 stop each other on the tank's street west of the house, short
//   of their places;
// - at house 13 the stretcher team carrying its casualty back stops beside its ambulance on the
//   street out and never boards, and the casualty dies there;
// - an ambulance going home stops on the tank's street behind house 11.
TEST_F(MissionSixPlayThrough, DISABLED_EveryoneRescuedAndTheRoadClearedWins) {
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
}

}  // namespace
}  // namespace kv
