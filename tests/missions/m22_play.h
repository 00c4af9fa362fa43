#pragma once
// Mission 22 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the accident in the power plant, its video and briefing, and the mission left
// alone until a civilian car has carried the contamination out.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "platform/cp1252.h"
#include "screens/karte.h"
#include "support/play_through.h"
#include "support/scripted_player.h"

namespace kv::test {

class MissionTwentyTwoMoves : public virtual PlayThroughSteps {
  protected:
    // In a running mission: EINSATZ over the options button, and the power plant's entry
    // (campaign position 20); then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentyTwo(ScriptedPlayer& player) {
        jumpToMission(player, 20, "20 Unfall in Atomkraftwerk!", 22);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Money, 15000);
        videoAndBriefing(player);
    }

    // Nothing bought: the mission entered from the map at speed 3 and left alone until the first
    // car on the southern road has driven through the plant.
    void enterAndWait(ScriptedPlayer& player) {
        ASSERT_EQ(GameMode, 10u);
        player.click(kMapCamX + 5, kMapCamY + 5);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode != 2; }, 5000));
        ASSERT_EQ(GameMode, 4u);
        EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zivilisten verseucht!");
        play(player, 2);
    }
};

}  // namespace kv::test
