#pragma once
// Mission 15's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the demonstration, its video and briefing, and into play.

#include <gtest/gtest.h>

#include "core/game_mode.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"

namespace kv::test {

class MissionFifteenMoves : public virtual PlayThroughSteps {
  protected:
    // In a running mission: EINSATZ over the options button and the box "17 Gewalttätige
    // Großdemonstration!"; then the video ends, and the briefing is read on the map.
    void jumpToMissionFifteen(ScriptedPlayer& player) {
        jumpToMission(player, 17, W("17 Gewalttätige Großdemonstration!"), 15);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // From the briefed map through its camera box into play, nothing bought, at speed 3.
    void enterWithNothingBought(ScriptedPlayer& player) {
        enterFromTheMap(player);
        if (::testing::Test::HasFatalFailure()) return;
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
    }
};

}  // namespace kv::test
