#pragma once
// Mission 28 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the factory fire, its video and briefing; at base 2 the decontamination truck
// with a fire fighter in a protective suit, at base 0 two tankers with a fire fighter each, the
// ambulances with a stretcher team and a medic each, and the crane.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "mission/panels/command_tables.h"
#include "persons/person_types.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv::test {

class MissionTwentyEightMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kSuit = 3;         // P04
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::size_t kSuitBase = 2;
    static constexpr std::size_t kPlaceF109 = 3;  // at base 2
    static constexpr std::size_t kPlaceF104 = 1;  // at base 0
    static constexpr std::size_t kPlaceF201 = 2;
    static constexpr std::size_t kPlaceF110 = 3;
    // One ambulance for each of the three casualties.
    static constexpr int kAmbulances = 3;
    // The vehicles in the order bought: the decontamination truck, the two tankers, the
    // ambulances, then the crane.
    static constexpr std::size_t kDecon = 0;
    static constexpr std::size_t kFirstTanker = 1;
    static constexpr std::size_t kFirstAmbulance = 3;
    static constexpr std::size_t kCrane = kFirstAmbulance + kAmbulances;

    // In a running mission: EINSATZ over the options button, and the factory's entry (campaign
    // position 23); then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentyEight(ScriptedPlayer& player) {
        jumpToMission(player, 23, "23 Brand in Biowaffenfabrik!", 28);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // Base 2: the decontamination truck with a fire fighter in a protective suit. Base 0: two
    // tankers with a fire fighter each, an ambulance with a stretcher team and a medic for each
    // casualty, and the crane. Into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        openStation(player, kSuitBase);
        buy(player, kPlaceF109, {{kSuit, false}});
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        openStation(player);
        buy(player, kPlaceF104, {{kFireFighter, false}});
        buy(player, kPlaceF104, {{kFireFighter, false}});
        for (int i = 0; i < kAmbulances; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        buy(player, kPlaceF110, {});
        EXPECT_GE(Money, 7000) << "the money line full, of the mission's 50000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), kCrane + 1);
    }

    std::vector<Bought> bought;
};

}  // namespace kv::test
