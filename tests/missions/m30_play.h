#pragma once
// Mission 30 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the burning cruise ship, its video and briefing; at the ship base the fire boat,
// at base 1 the boat carrier, at base 0 two tankers with two fire-fighters each (one of them for
// the ring) and the ambulances with a stretcher team and a medic each.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "persons/person_types.h"
#include "platform/messages.h"
#include "screens/basis.h"
#include "screens/basis_screen.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"

namespace kv::test {

class MissionThirtyMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr int kPosition = 26;
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::size_t kShipBase = 5;
    // Base 1's place of the boat carrier, base 0's of the tanker and the ambulance.
    static constexpr std::size_t kPlaceF117 = 2;
    static constexpr std::size_t kPlaceF104 = 1;
    static constexpr std::size_t kPlaceF201 = 2;
    // An ambulance for each casualty on deck but one, whose ambulance comes back.
    static constexpr int kAmbulances = 4;

    // In a running mission: EINSATZ over the options button and the cruise ship's box; then the
    // video ends, and the briefing is read on the map.
    void jumpToMissionThirty(ScriptedPlayer& player) {
        jumpToMission(player, kPosition, "26 Kreuzfahrtschiff brennt!", 30);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // The ship base: the mouse searched over the boat lying at its place until it is hovered,
    // chosen, START, and back to the map once it has put out.
    void buyFireBoat(ScriptedPlayer& player) {
        player.click(Basen[kShipBase].x + 4, Basen[kShipBase].y + 4);
        play(player, 1);
        ASSERT_EQ(GameMode, 15u) << FatalErrorMessage();
        const BasisPlace& place = Basen[kShipBase].places[0];
        bool over = false;
        for (int dy = 0; dy > -60 && !over; dy -= 6)
            for (int dx = -30; dx <= 30 && !over; dx += 6) {
                player.mouse(place.x + dx, place.y + dy);
                play(player, 1);
                over = HoverKind == kHoverFahrzeug;
            }
        ASSERT_TRUE(over) << "the fire boat not found at its place";
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_EQ(BasisScreen.chosenPlace, 0);
        player.click(400, 540);  // START
        ASSERT_TRUE(playUntil(
            player, [] { return BasisScreen.view == 3; }, 60));
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
    }

    // The fire boat at the ship base; base 1: the boat carrier, which takes no staff; base 0: two
    // tankers with two fire-fighters each and the ambulances. Into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        buyFireBoat(player);
        if (::testing::Test::HasFatalFailure()) return;
        openStation(player, 1);
        buy(player, kPlaceF117, {});
        toStation(player, 0);
        buy(player, kPlaceF104, {{kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF104, {{kFireFighter, false}, {kFireFighter, false}});
        for (int i = 0; i < kAmbulances; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 8000) << "the money line full, of the mission's 30000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), 4u + kAmbulances);
    }

    std::vector<Bought> bought;
};

}  // namespace kv::test
