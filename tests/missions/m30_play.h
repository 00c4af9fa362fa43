#pragma once
// Mission 30 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the burning cruise ship, its video and briefing; at the ship base the fire boat,
// at base 1 the boat carrier, at base 0 two tankers with two fire-fighters each (one of them for
// the ring) and the ambulances with a stretcher team and a medic each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/view.h"
#include "movement/befehl_queue.h"
#include "persons/person_types.h"
#include "platform/messages.h"
#include "screens/basis.h"
#include "screens/basis_screen.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/boot_punkte.h"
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
    static constexpr int kAmbulances = 5;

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

    // The bought vehicles and crews by role.
    struct Fleet {
        std::int16_t fireBoat = -1;
        std::int16_t carrier = -1;
        std::vector<std::int16_t> tankers;
        std::vector<std::int16_t> fireFighters;
        std::vector<CasualtyRun> runs;
    };
    Fleet fleet;

    void sortFleet() {
        for (const Bought& b : bought) {
            switch (F(b.vehicle).type) {
                case kTypF115:
                    fleet.fireBoat = b.vehicle;
                    break;
                case kTypF117:
                    fleet.carrier = b.vehicle;
                    break;
                case kTypF104:
                    fleet.tankers.push_back(b.vehicle);
                    fleet.fireFighters.insert(fleet.fireFighters.end(), b.crew.begin(),
                                              b.crew.end());
                    break;
                case kTypF201: {
                    CasualtyRun r{b.vehicle, -1, -1, -1, {}};
                    for (const std::int16_t c : b.crew)
                        (P(c).type == kPersonTypMedic ? r.medic : r.team) = c;
                    fleet.runs.push_back(r);
                    break;
                }
                default:
                    break;
            }
        }
    }

    static std::int16_t FindBoat() {
        for (std::int16_t v = 0; v < static_cast<std::int16_t>(Fahrzeuge.size()); ++v)
            if (F(v).type == kTypF116) return v;
        return -1;
    }

    static std::string where(std::int16_t v) {
        char s[96];
        std::snprintf(s, sizeof s, " [vehicle %d type %d at %.1f %.1f order %d anim %d]", v,
                      F(v).type, static_cast<double>(F(v).x), static_cast<double>(F(v).y),
                      HeadBefehlOpcode(F(v)), F(v).anim);
        return s;
    }

    // Where the tankers wait, on the quay east of the ladder.
    static constexpr PixelPos kTankerWaits[2] = {{900, 1680}, {1060, 1680}};
    static constexpr PixelPos kTankerParks[2] = {{640, 1000}, {800, 1000}};
    // Where the ambulances for the deck wait, on the quay along the ship.
    static constexpr PixelPos kDeckParks[5] = {
        {1560, 965}, {1760, 965}, {1960, 965}, {2160, 965}, {2360, 965}};

    bool carrierSent = false;
    std::vector<int> tankerSent;

    // Each vehicle come to rest at the entry is sent on to its place, so that the next can
    // drive in. True when one was sent.
    bool sendOnArrivals(ScriptedPlayer& player) {
        if (!carrierSent && atRest(fleet.carrier)) {
            carrierSent = true;
            selectFahrzeug(player, fleet.carrier);
            clickWorldWith(player, BootPunkte[0].x, BootPunkte[0].y, kCursorRescue);
            return true;
        }
        // Out of the entry's way along the road first; on to the quay behind the carrier, which
        // they would meet head-on on its way north.
        tankerSent.resize(fleet.tankers.size());
        for (std::size_t i = 0; i < fleet.tankers.size(); ++i) {
            const std::int16_t t = fleet.tankers[i];
            if (tankerSent[i] == 2 || !atRest(t)) continue;
            if (tankerSent[i] == 1 && FindBoat() < 0) continue;
            const PixelPos to = tankerSent[i] == 0 ? kTankerWaits[i] : kTankerParks[i];
            ++tankerSent[i];
            deselect(player);
            driveTo(player, t, static_cast<float>(to.x), static_cast<float>(to.y));
            return true;
        }
        return false;
    }

    // The whole rescue, to the mission's success.
    void winMissionThirty(ScriptedPlayer& player) {
        sortFleet();
        ASSERT_GE(fleet.fireBoat, 0);
        ASSERT_GE(fleet.carrier, 0);
        for (std::size_t i = 0; i < fleet.runs.size(); ++i) fleet.runs[i].park = kDeckParks[i];
        fast(player);
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (!sendOnArrivals(player)) stepCasualtyRuns(player, fleet.runs);
                return ::testing::Test::HasFatalFailure() || FindBoat() >= 0;
            },
            6000))
            << where(fleet.carrier) << where(fleet.tankers[0]) << where(fleet.tankers[1])
            << (centreView(player, F(fleet.carrier).x, F(fleet.carrier).y),
                player.shot("m30-debug"));
        std::printf("boat %d launched at tick %u\n", FindBoat(), TickCounter);
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (!sendOnArrivals(player)) stepCasualtyRuns(player, fleet.runs);
                return ::testing::Test::HasFatalFailure() || TickCounter > 6000;
            },
            6000));
        centreView(player, 300, 1500);
        player.shot("m30-debug2");
        for (const std::int16_t t : fleet.tankers) std::printf("%s\n", where(t).c_str());
        printCasualtyRuns(fleet.runs);
    }
};

}  // namespace kv::test
