#pragma once
// Mission 6 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the town after the tornado, its video and briefing, and the purchase at bases 0
// and 1 with the drive in.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/game_mode.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "persons/person_types.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeuge.h"

namespace kv::test {

class MissionSixMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::size_t kPlaceF201 = 2;    // at base 0
    static constexpr std::size_t kPlaceF110 = 3;
    static constexpr std::size_t kCrewBase = 1;
    static constexpr std::size_t kPlaceF102 = 0;  // at base 1
    static constexpr std::size_t kPlaceF118 = 4;
    static constexpr int kAmbulances = 6;

    // In a running mission: EINSATZ over the options button, and the town's entry (campaign
    // position 16); then the video ends, and the briefing is read on the map.
    void jumpToMissionSix(ScriptedPlayer& player) {
        jumpToMission(player, 16, "16 Tornado!", 6);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // Base 1: the crew van with two fire fighters, one for the metal cutter and one for the
    // switch, and the low loader with its wheel loader. Base 0: the crane truck and ambulances
    // with a stretcher team and a medic each. Into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        openStation(player, kCrewBase);
        buy(player, kPlaceF102, {{kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF118, {});
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        openStation(player);
        buy(player, kPlaceF110, {});
        for (int i = 0; i < kAmbulances; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 0) << "within the mission's 17000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
    }

    std::vector<Bought> bought;
};

}  // namespace kv::test
