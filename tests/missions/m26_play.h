#pragma once
// Mission 26's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the quarter the earthquake is announced for, the video and the briefing, and
// play at speed 3 through the quake, its video and into the second part.

#include <gtest/gtest.h>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "media/video.h"
#include "support/play_through.h"
#include "support/scripted_player.h"

namespace kv::test {

class MissionTwentySixMoves : public virtual PlayThroughSteps {
  protected:
    // In a running mission: EINSATZ over the options button and the box of campaign position
    // 27; then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentySix(ScriptedPlayer& player) {
        jumpToMission(player, 27, "27 Erdbeben!", 26);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Money, 30000);
        videoAndBriefing(player);
    }

    // At speed 3 until the quake: its video watched to its end, and the second part started.
    void throughTheQuake(ScriptedPlayer& player) {
        ASSERT_TRUE(playUntil(
            player, [] { return VideoStage == kVideoMidMission || GameMode != 2; }, 6000));
        ASSERT_EQ(GameMode, 2u) << "the first part is not won while people are left";
        EXPECT_GT(TickCounter, 12000u);
        ASSERT_TRUE(playBackend().videoDevice().finishVideo());
        play(player, 1);
        ASSERT_EQ(PartTwo, 1);
        ASSERT_EQ(GameMode, 2u);
    }
};

}  // namespace kv::test
