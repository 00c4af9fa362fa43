#pragma once
// Mission 14's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the race track, the video and the briefing, the purchases at bases 0 and 1 and
// the drive in; for the win, the loose tyres carried off the track, a fire fighter sent to the
// start point, and after the crash the burning wreck put out, both drivers cut free, every
// casualty driven off and the track cleared.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "mission/panels/command_tables.h"
#include "persons/person_types.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv::test {

class MissionFourteenMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::int8_t kTyreCarrier = 45;
    static constexpr std::int8_t kExtinguisherCarrier = 8;
    static constexpr std::int8_t kCutterCarrier = 9;
    static constexpr std::size_t kPlaceF104 = 1;  // at base 0
    static constexpr std::size_t kPlaceF201 = 2;
    static constexpr std::size_t kPlaceF110 = 3;
    static constexpr std::size_t kCrewBase = 1;
    static constexpr std::size_t kPlaceF102 = 0;  // at base 1
    static constexpr std::int16_t kTyreTyp = 26;

    // In a running mission: EINSATZ over the options button, and the race track's entry
    // (campaign position 4); then the video ends, and the briefing is read on the map.
    void jumpToMissionFourteen(ScriptedPlayer& player) {
        jumpToMission(player, 4, W("04 Formel-1-Rennen!"), 14);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // Base 0: the tanker with two fire fighters, the crane and three ambulances with a stretcher
    // team each, one with a medic too; base 1: the crew van with a fire fighter for the cutter.
    // Back to the map, and into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        openStation(player);
        buy(player, kPlaceF104, {{kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF110, {});
        buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        buy(player, kPlaceF201, {{kStretcher, true}});
        buy(player, kPlaceF201, {{kStretcher, true}});
        toStation(player, kCrewBase);
        buy(player, kPlaceF102, {{kFireFighter, false}});
        EXPECT_GE(Money, 3000) << "the money line stays full";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        for (const Bought& b : BoughtVehicles()) {
            switch (F(b.vehicle).type) {
                case kTypF104:
                    tanker = b.vehicle;
                    tankerCrew = b.crew;
                    break;
                case kTypF102:
                    van = b.vehicle;
                    ASSERT_EQ(b.crew.size(), 1u);
                    cutter = b.crew[0];
                    break;
                case kTypF110:
                    crane = b.vehicle;
                    break;
                default:
                    ambulances.push_back(b);
                    break;
            }
        }
        ASSERT_GE(tanker, 0);
        ASSERT_GE(van, 0);
        ASSERT_GE(crane, 0);
        ASSERT_EQ(tankerCrew.size(), 2u);
        ASSERT_EQ(ambulances.size(), 3u);
    }

    std::int16_t tanker = -1;
    std::int16_t van = -1;
    std::int16_t crane = -1;
    std::int16_t cutter = -1;
    std::vector<std::int16_t> tankerCrew;
    std::vector<Bought> ambulances;
};

}  // namespace kv::test
