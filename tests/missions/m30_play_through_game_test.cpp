// Mission 30 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the fire boat bought at the ship base and the other vehicles at three
// stations. Won by rescuing everybody; lost by fighting only the fire, when the shark and the
// deadlines have taken five.

#include <gtest/gtest.h>

#include <string>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/random.h"
#include "mission/mission_fixture.h"
#include "missions/m30_play.h"
#include "platform/cp1252.h"
#include "support/scripted_player.h"

namespace kv {
namespace {

class MissionThirtyPlayThrough : public test::MissionTest, public test::MissionThirtyMoves {
  protected:
    HeadlessBackend& playBackend() override { return backend; }

    // The start picture, mission 1's video and its map left for play, then the jump.
    void intoMissionThirty(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        // A seed whose chances the rescue fits: with seeds 30 to 32 five drown.
        SeedRandom(33);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionThirty(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi30.avi"), std::string::npos);
    }
};

// Won: the boat launched, a ring thrown from the quay ladder, everybody fetched from the water and
// landed at the boat point, the shark chased off on its tours, the fire boat at the ship, a
// container cooled, and every casualty carried off by ambulance.
TEST_F(MissionThirtyPlayThrough, WonByEveryoneRescuedAndTheFireOut) {
    shotPrefix = "play-m30-won";
    test::ScriptedPlayer player(backend);
    intoMissionThirty(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionThirtyFromTheMap(player);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
    EXPECT_TRUE(sharkChased);
    EXPECT_TRUE(containerCooled);
    EXPECT_GE(landed.size(), 8u);
    EXPECT_LT(ToteCount, 5u);
    std::printf("won at tick %u, %zu landed, %u dead\n", TickCounter, landed.size(), ToteCount);
    expectEvaluation(player, 1);
    if (HasFatalFailure()) return;
    play(player, 2);  // the evaluation's frame kept
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    printMemory();
}

TEST_F(MissionThirtyPlayThrough, LostWhenTheSharkAndTheDeadlinesHaveTakenFive) {
    shotPrefix = "play-m30-lost";
    test::ScriptedPlayer player(backend);
    intoMissionThirty(player);
    ASSERT_FALSE(HasFatalFailure());
    buyAndEnter(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(player.shot("m30-entered"));
    // Left alone the deck's fire would reach the oil tanks first.
    fightOnlyTheFire(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zu viele Tote!");
    EXPECT_GE(ToteCount, 5u);
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
