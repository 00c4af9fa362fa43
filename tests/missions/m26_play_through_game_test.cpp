// Mission 26 played by clicks and keys: entered from mission 1 by the mission jump; won with the
// gas shut off and the residents led into the buses before the quake, and after it the fires
// fought, the injured fetched and everyone left led away; lost when nothing is done before and
// after the quake: the injured the quake leaves die where they lie.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m26_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

constexpr std::uint32_t kSeedM26 = 26;

class MissionTwentySixPlayThrough : public test::MissionTest, public test::MissionTwentySixMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture and mission 1, then the jump into mission 26.
    void seededIntoMissionTwentySix(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(kSeedM26);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionTwentySix(player);
    }
};

// Before the quake the gas is shut off at both houses and the residents are led into the buses;
// after it the injured are fetched, the shaken three are caught and boarded, and full buses go
// home and leave the map by the exit. Onlookers standing behind a house are reached with the
// house opened down to its ground floor; those whom the evacuation of a house sent onto the
// ground of the house in front stay hidden even then and are left, as are officers without a seat
// home: fewer than eight are left on the map, and the mission is won.
TEST_F(MissionTwentySixPlayThrough, TheQuarterIsClearedBeforeAndAfterTheQuakeByClicksAndKeys) {
    shotPrefix = "play-m26-won";
    test::ScriptedPlayer player(backend);
    useSampleData(true);
    openGame();
    SeedRandom(kSeedM26);
    intoMissionOne(player);
    ASSERT_FALSE(HasFatalFailure());
    playMissionTwentySix(player);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("won at tick %u with %u dead, money %d\n", TickCounter, ToteCount, Money);
    EXPECT_LT(ToteCount, 6u);
    expectEvaluation(player, 1);
    printMemory();
}

TEST_F(MissionTwentySixPlayThrough, LeftAloneThroughTheQuakeTheOperationFails) {
    shotPrefix = "play-m26-lost";
    test::ScriptedPlayer player(backend);
    ASSERT_NO_FATAL_FAILURE(seededIntoMissionTwentySix(player));
    ASSERT_NO_FATAL_FAILURE(enterEmptyHanded(player));
    ASSERT_NO_FATAL_FAILURE(throughTheQuake(player));
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 20000));
    // With this seed the injured left lying die before the time runs out.
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zu viele Tote!");
    EXPECT_GE(ToteCount, 6u);
    EXPECT_LT(TickCounter, 54000u);
    std::printf("lost at tick %u with %u dead\n", TickCounter, ToteCount);
    play(player, 2);
    EXPECT_TRUE(backend.boxes().empty());
}

}  // namespace
}  // namespace kv
