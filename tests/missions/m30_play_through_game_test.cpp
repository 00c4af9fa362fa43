// Mission 30 played from the start picture by clicks and keys: reached through the mission jump
// from mission 1, briefed, the fire boat bought at the ship base and the other vehicles at two
// stations. Lost by doing nothing, when the shark and the deadlines have taken five.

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

    // The start picture, mission 1's video and its map left for play, then the jump, and the
    // purchase.
    void intoMissionThirty(test::ScriptedPlayer& player) {
        useSampleData(true);
        openGame();
        SeedRandom(30);
        intoMissionOne(player);
        ASSERT_FALSE(HasFatalFailure());
        jumpToMissionThirty(player);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(videosOpened().find("mi30.avi"), std::string::npos);
        buyAndEnter(player);
    }
};

// Not yet won. Played so far: the carrier launches the boat at the boat point (tick ~2400); a
// fire-fighter takes a ring at the quay ladder and throws it to the person west of the ship
// (tick ~6400); the boat fetches everybody in the water, jumped passengers too, and lands them at
// the boat point (twelve landed by tick ~22500); three of the five deck casualties are carried
// off by ambulance. What stops it: two of the five deck ambulances stick behind the parked cars
// on the road near x 1700, y 1620, so two deck casualties lie on (one of them below the drive's
// 300000, to be treated aboard before it leaves); nobody yet buys ambulances for the people
// landed at the boat point; the shark is not chased, the fire boat not clicked at the ship, no
// container cooled. With the shark's takings the play loses at tick ~23400 with five dead.
TEST_F(MissionThirtyPlayThrough, DISABLED_WonByEveryoneRescuedAndTheFireOut) {
    shotPrefix = "play-m30-won";
    test::ScriptedPlayer player(backend);
    intoMissionThirty(player);
    ASSERT_FALSE(HasFatalFailure());
    winMissionThirty(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
}

TEST_F(MissionThirtyPlayThrough, LostWhenTheSharkAndTheDeadlinesHaveTakenFive) {
    shotPrefix = "play-m30-lost";
    test::ScriptedPlayer player(backend);
    intoMissionThirty(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(player.shot("m30-entered"));
    ASSERT_TRUE(playUntil(
        player, [] { return GameMode != 2; }, 20000));
    EXPECT_EQ(GameMode, 4u);
    EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zu viele Tote!");
    EXPECT_GE(ToteCount, 5u);
    play(player, 2);
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

}  // namespace
}  // namespace kv
