#pragma once
// Mission 19 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the lost mountaineer, its video and briefing; the rescue helicopter with a medic
// and a stretcher team bought at the helicopter base. It flies over the nine places until the
// scanner shows his point, lands beside him until he is found, the medic treats him, the team
// carries him aboard and the helicopter flies him home.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "mission/panels/command_tables.h"
#include "mission/scan_display.h"
#include "persons/person_types.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv::test {

class MissionNineteenMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kStretcher = 5;  // P06
    // The nine places, in the order the helicopter flies over them.
    static constexpr std::array<PixelPos, 9> kPlaces = {{
        {397, 220},
        {45, 1452},
        {2061, 1452},
        {2173, 920},
        {2685, 472},
        {2893, 1284},
        {2925, 1788},
        {3581, 1368},
        {3773, 864},
    }};
    // The helicopter is sent this far north of a place, and lands this far from him for the crew.
    static constexpr int kAbovePlace = 110;

    std::int16_t heli = -1;
    std::uint32_t foundAt = 0;

    static Person& Mountaineer() { return P(MountaineerIndex); }

    // In a running mission: EINSATZ over the options button, and the mountaineer's entry
    // (campaign position 3); then the video ends, and the briefing is read on the map.
    void jumpToMissionNineteen(ScriptedPlayer& player) {
        jumpToMission(player, 3, W("03 Bergsteiger wird vermisst!"), 19);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // The helicopter base's F203 with a medic and a stretcher team, into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        heli = buyHelicopter(player, {kPersonTypMedic, kStretcher});
        ASSERT_GE(heli, 0);
        EXPECT_EQ(BasisScreen.assignedCount, 2);
        EXPECT_GE(Money, 0) << "within the mission's 5000";
        player.click(kMapCamX + 5, kMapCamY + 5);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u);
        fast(player);
        ASSERT_TRUE(playUntil(
            player, [&] { return F(heli).KarteWeg == -1 && F(heli).orders == nullptr; }, 3000));
    }

    // Over the places one by one, each time towards the rock north of it, until the scanner on
    // the panel shows his point while the helicopter flies; then down beside him, where the
    // helicopter stays selected until the search has found him.
    void searchAndFind(ScriptedPlayer& player) {
        const auto pointShown = [&] {
            return ScanOffset.x != kScanOutOfRange && F(heli).storey == kLayerHelicopter;
        };
        for (const PixelPos& place : kPlaces) {
            selectFahrzeug(player, heli);
            clickWorldWith(player, static_cast<float>(place.x),
                           static_cast<float>(place.y - kAbovePlace), kCursorLand);
            ASSERT_TRUE(playUntil(
                player, [&] { return pointShown() || F(heli).orders == nullptr; }, 3000))
                << "towards " << place.x << " " << place.y;
            if (pointShown()) break;
        }
        ASSERT_TRUE(pointShown()) << "no place showed him";
        EXPECT_EQ(Mountaineer().present, 0);
        // The point blinks on every second frame: the frame kept shows it.
        ASSERT_TRUE(playUntil(
            player, [] { return ScanBlink == 0; }, 3));
        EXPECT_TRUE(player.shot("m19-scanner"));
        // The point can show while it still flies: over a place by the map's top edge it is only
        // found under the mouse once it stands in the air over its target.
        ASSERT_TRUE(playUntil(
            player, [&] { return F(heli).orders == nullptr; }, 3000));
        ASSERT_TRUE(landBeside(player, heli, Mountaineer().x, Mountaineer().y));
        ASSERT_TRUE(playUntil(
            player, [] { return Mountaineer().present != 0; }, 1000))
            << "search ticks " << SearchTicks;
        foundAt = TickCounter;
        // Down there it stands over the points the medic treats him from: it lands again a little
        // further off.
        ASSERT_TRUE(playUntil(
            player,
            [&] { return F(heli).anim == kHelicopterAnimLanded && F(heli).orders == nullptr; },
            3000));
        ASSERT_TRUE(landBeside(player, heli, Mountaineer().x, Mountaineer().y + kAbovePlace));
    }

    // For the loss: an empty ambulance from base 0 driven onto the eastbound lane, in the way of
    // its traffic, with the sign folded. The ambulance's index.
    std::int16_t parkOnTheLane(ScriptedPlayer& player) {
        constexpr std::size_t kPlaceF201 = 2;
        openStation(player);
        buy(player, kPlaceF201, {});
        if (::testing::Test::HasFatalFailure()) return -1;
        leaveStationForTheMission(player);
        if (::testing::Test::HasFatalFailure()) return -1;
        fast(player);
        const std::vector<Bought> bought = BoughtVehicles();
        EXPECT_EQ(bought.size(), 1u);
        if (bought.empty()) return -1;
        const std::int16_t v = bought[0].vehicle;
        EXPECT_TRUE(playUntil(
            player, [&] { return atRest(v); }, 3000));
        driveTo(player, v, 600, 2476);
        return v;
    }

    // The whole mission from its briefing read on the campaign map: bought, searched, flown home,
    // won.
    void winMissionNineteen(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyAndEnter(player));
        ASSERT_NO_FATAL_FAILURE(searchAndFind(player));
        ASSERT_NO_FATAL_FAILURE(flyPatientHome(player, heli, MountaineerIndex, 200000));
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode != 2; }, 3000));
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
    }
};

}  // namespace kv::test
