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
#include "persons/person.h"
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
    static constexpr std::int8_t kRingCarrier = 46;
    static constexpr int kBoatSeats = 4;
    static constexpr std::int8_t kAnimHoldingRing = 5;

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
        {1520, 965}, {1660, 965}, {1800, 965}, {1940, 965}, {2080, 965}};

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

    // A person in the water, not yet aboard.
    static bool InWater(const Person& p) {
        return p.type != -1 && (p.controlFlags & kPersonInDistress) != 0 && p.offMap == 0 &&
               p.present != 0;
    }
    // The person in the water nearest the point; -1 none.
    static std::int16_t NearestInWater(float x, float y, std::int16_t but = -1) {
        std::int16_t best = -1;
        float bestD = 1e9F;
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            if (!InWater(p) || static_cast<std::int16_t>(i) == but) continue;
            const float d = std::abs(p.x - x) + std::abs(p.y - y);
            if (d < bestD) {
                bestD = d;
                best = static_cast<std::int16_t>(i);
            }
        }
        return best;
    }
    static int Aboard(std::int16_t boat) {
        return static_cast<int>(std::count_if(F(boat).seats.begin(), F(boat).seats.end(),
                                              [](std::uint16_t s) { return s != kNoPerson; }));
    }

    // The ring: a fire-fighter of the first tanker takes it at the quay ladder, walks along the
    // quay to the people in the water west of the ship and throws it to the nearest.
    static constexpr float kThrowX = 1175;
    static constexpr float kThrowY = 1020;
    int ringStep = 0;
    std::int16_t ringFor = -1;  // left to the ring, not fetched by the boat until it holds it
    bool stepRing(ScriptedPlayer& player) {
        const std::int16_t tanker = fleet.tankers[0];
        const std::int16_t thrower = fleet.fireFighters[0];
        const Person& t = P(thrower);
        switch (ringStep) {
            case 0:  // the crew out at the park
                if (tankerSent[0] != 2 || !atRest(tanker)) return false;
                selectFahrzeug(player, tanker);
                command(player, kCmdStaffOut);
                ringStep = 1;
                return true;
            case 1:  // to the ladder
                if (t.offMap != 0 || t.orders != nullptr) return false;
                selectPerson(player, thrower);
                centreView(player, 320, 560);
                player.mouseWorld(320, 540);
                play(player, 2);
                EXPECT_EQ(CursorId, kCursorRescue) << "over the ladder";
                player.click(MouseX, MouseY);
                play(player, 1);
                ringStep = t.orders != nullptr ? 2 : 1;
                return true;
            case 2:  // with the ring, along the quay
                if (t.orders != nullptr) return false;
                EXPECT_EQ(t.type, kRingCarrier) << who(thrower);
                deselect(player);
                walkTo(player, thrower, kThrowX, kThrowY);
                ringStep = 3;
                return true;
            case 3: {  // the throw
                if (t.orders != nullptr) return false;
                const std::int16_t to = ringFor;
                if (to < 0 || !InWater(P(to))) return false;
                selectPerson(player, thrower);
                hoverPerson(player, to);
                EXPECT_EQ(CursorId, kCursorRescue) << who(to);
                player.click(MouseX, MouseY);
                play(player, 1);
                std::printf("ring thrown to %d at tick %u\n", to, TickCounter);
                ringStep = 4;
                return true;
            }
            case 4:  // caught: the boat may fetch it
                if (P(ringFor).anim != kAnimHoldingRing) return false;
                ringFor = -1;
                ringStep = 5;
                return false;
            default:
                return false;
        }
    }

    // The boat fetches the nearest person in the water until it is full or nobody is left, then
    // lands them at the boat point; on its carrier it is launched again while anybody is left.
    std::vector<std::int16_t> landed;
    bool stepBoat(ScriptedPlayer& player) {
        const std::int16_t boat = FindBoat();
        if (boat < 0) {
            if (NearestInWater(0, 0) < 0 || F(fleet.carrier).type != kTypF117 ||
                !atRest(fleet.carrier))
                return false;
            selectFahrzeug(player, fleet.carrier);
            command(player, kCmdUnload);
            return true;
        }
        if (F(boat).orders != nullptr) return false;
        const int aboard = Aboard(boat);
        const std::int16_t next = NearestInWater(F(boat).x, F(boat).y, ringFor);
        if (aboard > 0 && (aboard == kBoatSeats || next < 0)) {
            for (const std::uint16_t s : F(boat).seats)
                if (s != kNoPerson) landed.push_back(static_cast<std::int16_t>(s));
            selectFahrzeug(player, boat);
            clickWorldWith(player, BootPunkte[0].x, BootPunkte[0].y, kCursorRescue);
            std::printf("boat to land %d at tick %u\n", aboard, TickCounter);
            return true;
        }
        if (next < 0) return false;
        selectFahrzeug(player, boat);
        hoverPerson(player, next);
        EXPECT_EQ(CursorId, kCursorRescue) << who(next);
        player.click(MouseX, MouseY);
        play(player, 1);
        return true;
    }

    // The whole rescue, to the mission's success.
    void winMissionThirty(ScriptedPlayer& player) {
        sortFleet();
        ASSERT_GE(fleet.fireBoat, 0);
        ASSERT_GE(fleet.carrier, 0);
        ASSERT_EQ(fleet.tankers.size(), 2u);
        // The casualties on deck, from west to east, one to each ambulance.
        std::vector<std::int16_t> deck;
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type != -1 && Personen[i].casualty != 0)
                deck.push_back(static_cast<std::int16_t>(i));
        std::sort(deck.begin(), deck.end(), [](auto a, auto b) { return P(a).x < P(b).x; });
        ASSERT_EQ(deck.size(), fleet.runs.size());
        for (std::size_t i = 0; i < fleet.runs.size(); ++i) {
            fleet.runs[i].park = kDeckParks[i];
            fleet.runs[i].casualty = deck[i];
        }
        ringFor = NearestInWater(kThrowX, kThrowY);
        fast(player);
        const bool ended = playUntil(
            player,
            [&] {
                if (!sendOnArrivals(player) && !stepRing(player) && !stepBoat(player))
                    stepCasualtyRuns(player, fleet.runs);
                return ::testing::Test::HasFatalFailure() || GameMode != 2;
            },
            30000);
        if (ended && GameMode == 5) return;
        std::printf("tick %u dead %u landed %zu\n", TickCounter, ToteCount, landed.size());
        for (const std::int16_t t : fleet.tankers) std::printf("%s\n", where(t).c_str());
        printCasualtyRuns(fleet.runs);
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (InWater(Personen[i]))
                std::printf("%s\n", who(static_cast<std::int16_t>(i)).c_str());
    }
};

}  // namespace kv::test
