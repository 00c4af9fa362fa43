#pragma once
// Mission 27 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the car bomb, its video and briefing, the crane bought at base 0, and the crane
// taking up a parked car and sinking it in the lake from the shore.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "missions/bomb_tables.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"

namespace kv::test {

class MissionTwentySevenMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::size_t kPlaceF110 = 3;  // at base 0
    static constexpr std::int16_t kBombCar = 6;   // the seventh parked car
    static constexpr std::int16_t kFirstCar = 0;

    // In a running mission: EINSATZ over the options button, and the car bomb's entry (campaign
    // position 18); then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentySeven(ScriptedPlayer& player) {
        jumpToMission(player, 18, "18 Bombenattentat!", 27);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Money, 23000);
        videoAndBriefing(player);
    }

    // Base 0: the crane alone; into the mission, and at speed 3 until it has driven in.
    void buyTheCrane(ScriptedPlayer& player) {
        openStation(player);
        buy(player, kPlaceF110, {});
        leaveStationForTheMission(player);
        const std::vector<Bought> bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), 1u);
        crane = bought[0].vehicle;
        ASSERT_TRUE(waitUntil(
            player, [this] { return atRest(crane); }, 3000));
    }

    // The crane chosen and the car clicked: it takes the car up. Over the lake the cursor offers
    // the sinking, and a click sends it to the shore, where it sinks the car. Until the mission
    // ends.
    void sinkInTheLake(ScriptedPlayer& player, std::int16_t car) {
        tabNear(player, F(crane).x, F(crane).y);
        selectFahrzeug(player, crane);
        ASSERT_EQ(SelectionMode, static_cast<std::uint16_t>(kTypF110));
        centreView(player, F(car).x, F(car).y);
        clickFahrzeug(player, car);
        ASSERT_TRUE(waitUntil(
            player, [this] { return F(crane).type == kTypF110MD && atRestLoaded(); }, 2000))
            << "the crane at " << F(crane).x << " " << F(crane).y;
        EXPECT_EQ(SelectionMode, static_cast<std::uint16_t>(kTypF110MD)) << "the selection follows";
        // A lake cell beside the shore point.
        clickWorldWith(player, kLakeX, kLakeY, kCursorRescue);
        // At speed 3, left there: the speed button clicked after the end would click the banner.
        fast(player);
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode != 2; }, 4000))
            << "the crane at " << F(crane).x << " " << F(crane).y;
    }

    // The whole mission from its briefing read on the campaign map: the crane bought, and the car
    // with the bomb sunk in the lake, which wins it.
    void winMissionTwentySeven(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyTheCrane(player));
        ASSERT_NO_FATAL_FAILURE(sinkInTheLake(player, kBombCar));
        ASSERT_EQ(GameMode, 5u);
    }

    std::int16_t crane = -1;

  private:
    static constexpr float kLakeX = 900.0f;
    static constexpr float kLakeY = 1680.0f;

    bool atRestLoaded() const { return F(crane).orders == nullptr; }
};

}  // namespace kv::test
