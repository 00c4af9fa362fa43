#pragma once
// Mission 30 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the burning cruise ship, its video and briefing; at the ship base the fire boat,
// at base 1 the boat carrier, at base 2 the command car (for more than ten vehicles), at base 0
// two tankers with two fire-fighters each (one of them for the ring) and the ambulances with a
// stretcher team and a medic each. Then the rescue: the boat launched at the boat point fetches
// everybody from the water, jumped passengers too, and lands them there; a ring is thrown from the
// quay ladder; the shark is chased off on its tours; the fire boat sprays the deck fire from the
// quay's corner and then the fire's front on the quay, and a tanker cools a container; and every
// casualty, on deck or landed, is carried to an ambulance of its own, more of them bought by the
// map button as people are landed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/view.h"
#include "mission/panel_pictures.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person.h"
#include "persons/person_types.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "screens/basis.h"
#include "screens/basis_screen.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/boot_punkte.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/level_map.h"

namespace kv::test {

class MissionThirtyMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr int kPosition = 26;
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::size_t kShipBase = 5;
    // Base 1's place of the boat carrier, base 0's of the tanker and the ambulance.
    static constexpr std::size_t kPlaceF117 = 2;
    static constexpr std::size_t kPlaceF101 = 0;
    static constexpr std::size_t kPlaceF104 = 1;
    static constexpr std::size_t kPlaceF201 = 2;
    // An ambulance for each casualty on deck but one, whose ambulance comes back.
    static constexpr int kAmbulances = 5;
    // And the first four for the people landed from the water.
    static constexpr int kLandAmbulances = 8;
    static constexpr std::int8_t kRingCarrier = 46;
    static constexpr int kBoatSeats = 4;
    static constexpr std::int8_t kAnimHoldingRing = 5;
    static constexpr std::int32_t kFitForTheDrive = 320000;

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
        // First a carrier whose boat does nothing but keep the shark off, then the one whose boat
        // fetches the people.
        buy(player, kPlaceF117, {});
        buy(player, kPlaceF117, {});
        // The command car at the large station, for more than ten vehicles on the map.
        toStation(player, 2);
        buy(player, kPlaceF101, {});
        // And a second, for the ambulances bought later for the people landed.
        buy(player, kPlaceF101, {});
        toStation(player, 0);
        buy(player, kPlaceF104, {{kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF104, {{kFireFighter, false}, {kFireFighter, false}});
        // Those for the landed first, so that they are through the entry before the boat's first
        // landing.
        for (int i = 0; i < kAmbulances + kLandAmbulances; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 8000) << "the money line full, of the mission's 30000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), 7u + kAmbulances + kLandAmbulances);
    }

    std::vector<Bought> bought;

    // The bought vehicles and crews by role.
    struct Fleet {
        std::int16_t fireBoat = -1;
        std::int16_t carrier = -1;
        std::int16_t chaseCarrier = -1;
        std::int16_t commandCar = -1;
        std::int16_t commandCar2 = -1;
        std::vector<std::int16_t> tankers;
        std::vector<std::int16_t> fireFighters;
        std::vector<CasualtyRun> runs;
    };
    Fleet fleet;
    std::vector<CasualtyRun> deckRuns;
    std::vector<CasualtyRun> landRuns;

    void sortFleet() {
        for (const Bought& b : bought) {
            switch (F(b.vehicle).type) {
                case kTypF115:
                    fleet.fireBoat = b.vehicle;
                    break;
                case kTypF117:
                    (fleet.chaseCarrier < 0 ? fleet.chaseCarrier : fleet.carrier) = b.vehicle;
                    break;
                case kTypF101:
                    (fleet.commandCar < 0 ? fleet.commandCar : fleet.commandCar2) = b.vehicle;
                    break;
                case kTypF104:
                    fleet.tankers.push_back(b.vehicle);
                    fleet.fireFighters.insert(fleet.fireFighters.end(), b.crew.begin(),
                                              b.crew.end());
                    break;
                case kTypF201:
                    if (landRuns.size() >= kLandAmbulances) {
                        CasualtyRun r{b.vehicle, -1, -1, -1, {}};
                        for (const std::int16_t c : b.crew)
                            (P(c).type == kPersonTypMedic ? r.medic : r.team) = c;
                        deckRuns.push_back(r);
                    } else {
                        landRuns.push_back(landedRun(b.vehicle, b.crew));
                    }
                    break;
                default:
                    break;
            }
        }
    }

    // The boats in the water: the first launched chases the shark, the other fetches people. A boat
    // taken back onto its carrier is gone from the map.
    std::int16_t fetchBoat = -1;
    std::int16_t chaseBoat = -1;
    std::int16_t FindBoat() {
        for (std::int16_t* b : {&fetchBoat, &chaseBoat})
            if (*b >= 0 && F(*b).type != kTypF116) *b = -1;
        for (std::int16_t v = 0; v < static_cast<std::int16_t>(Fahrzeuge.size()); ++v) {
            if (F(v).type != kTypF116 || v == fetchBoat || v == chaseBoat) continue;
            // Launched while the shark's carrier stands on the boat point.
            if (chaseBoat < 0 && carriers == kChaseCarrierOn)
                chaseBoat = v;
            else if (fetchBoat < 0)
                fetchBoat = v;
        }
        return fetchBoat;
    }

    // Where the tankers wait, on the quay east of the ladder.
    static constexpr PixelPos kTankerWaits[2] = {{900, 1680}, {1060, 1680}};
    static constexpr PixelPos kTankerParks[2] = {{640, 1000}, {800, 1000}};
    // Where the ambulances for the deck wait, on the quay along the ship.
    static constexpr PixelPos kDeckParks[5] = {
        {1520, 965}, {1660, 965}, {1800, 965}, {1940, 965}, {2080, 965}};

    // The carriers take turns on the boat point: the first launches the shark's boat and makes
    // room; then the other, waiting beside the point, launches the boat that fetches and stays
    // there, where its boat is taken back with the people it lands.
    enum Carriers {
        kChaseCarrierOn,
        kChaseCarrierGone,
        kFetchCarrierSent,
        kFetchCarrierOn,
    };
    int carriers = -1;
    bool fetchCarrierWaits = false;
    static constexpr PixelPos kChaseCarrierPark = {1220, 1800};
    static constexpr PixelPos kCarrierWaits = {360, 760};
    bool fetchCarrierOnPoint() const { return carriers == kFetchCarrierOn; }
    static bool OffPoint(std::int16_t v) {
        return std::abs(F(v).x - BootPunkte[0].x) + std::abs(F(v).y - BootPunkte[0].y) > 80;
    }
    bool stepCarriers(ScriptedPlayer& player) {
        const auto toPoint = [&](std::int16_t carrier) {
            selectFahrzeug(player, carrier);
            clickWorldWith(player, BootPunkte[0].x, BootPunkte[0].y, kCursorRescue);
        };
        const auto toPlace = [&](std::int16_t v, PixelPos at) {
            deselect(player);
            driveTo(player, v, static_cast<float>(at.x), static_cast<float>(at.y));
        };
        if (!fetchCarrierWaits && atRest(fleet.carrier)) {
            fetchCarrierWaits = true;
            toPlace(fleet.carrier, kCarrierWaits);
            return true;
        }
        switch (carriers) {
            case -1:
                if (!atRest(fleet.chaseCarrier)) return false;
                toPoint(fleet.chaseCarrier);
                carriers = kChaseCarrierOn;
                return true;
            case kChaseCarrierOn:  // its boat launched on the way in
                FindBoat();
                if (chaseBoat < 0 || !atRest(fleet.chaseCarrier)) return false;
                toPlace(fleet.chaseCarrier, kChaseCarrierPark);
                carriers = kChaseCarrierGone;
                return true;
            case kChaseCarrierGone:
                if (!OffPoint(fleet.chaseCarrier) || !fetchCarrierWaits || !atRest(fleet.carrier))
                    return false;
                toPoint(fleet.carrier);
                carriers = kFetchCarrierSent;
                return true;
            case kFetchCarrierSent:  // on the point; its boat launched there by its command
                if (!atRest(fleet.carrier)) return false;
                carriers = kFetchCarrierOn;
                return false;
            default:
                return false;
        }
    }
    bool commandCarSent = false;
    bool commandCar2Sent = false;
    static constexpr PixelPos kCommandCarPark = {1220, 1700};
    std::vector<int> tankerSent;

    // Each vehicle come to rest at the entry is sent on to its place, so that the next can
    // drive in. True when one was sent.
    bool sendOnArrivals(ScriptedPlayer& player) {
        if (stepCarriers(player)) return true;
        if (!commandCarSent && atRest(fleet.commandCar)) {
            commandCarSent = true;
            deselect(player);
            driveTo(player, fleet.commandCar, static_cast<float>(kCommandCarPark.x),
                    static_cast<float>(kCommandCarPark.y));
            return true;
        }
        if (!commandCar2Sent && fleet.commandCar2 >= 0 && atRest(fleet.commandCar2)) {
            commandCar2Sent = true;
            deselect(player);
            driveTo(player, fleet.commandCar2, static_cast<float>(kCommandCarPark.x + 130),
                    static_cast<float>(kCommandCarPark.y));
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
    static bool Queued(const Fahrzeug& v, int opcode) {
        for (const Befehl* o = v.orders; o != nullptr; o = o->next)
            if (o->opcode == opcode) return true;
        return false;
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
                // Hidden for the moment behind the boat or the shark: looked for again later.
                if (!tryHoverPerson(player, to)) return true;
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
                !fetchCarrierOnPoint() || !atRest(fleet.carrier))
                return false;
            selectFahrzeug(player, fleet.carrier);
            command(player, kCmdUnload);
            return true;
        }
        // A while after the shark, back to the people.
        const bool chasing = Queued(F(boat), kOpChase);
        if (F(boat).orders != nullptr && !(chasing && TickCounter > chaseTick + kChaseTicks))
            return false;
        const int aboard = Aboard(boat);
        const std::int16_t next = NearestInWater(F(boat).x, F(boat).y, ringFor);
        if (aboard > 0 && (aboard == kBoatSeats || next < 0)) {
            for (const std::uint16_t s : F(boat).seats)
                if (s != kNoPerson) landed.push_back(static_cast<std::int16_t>(s));
            if (!trySelectFahrzeug(player, boat)) return true;
            clickWorldWith(player, BootPunkte[0].x, BootPunkte[0].y, kCursorRescue);
            std::printf("boat to land %d at tick %u\n", aboard, TickCounter);
            return true;
        }
        if (next < 0) return false;
        // Aimed at speed 1; taken by the shark or gone under meanwhile: the next one.
        toAimSpeed(player);
        if (trySelectFahrzeug(player, boat) && aimAtSwimmer(player, next)) {
            player.click(MouseX, MouseY);
            play(player, 1);
        }
        toWaitSpeed(player);
        return true;
    }

    // A person in the water answers the rescue cursor within a few pixels of where it floats,
    // whatever of its figure shows above the waves: the mouse goes there.
    bool aimAtSwimmer(ScriptedPlayer& player, std::int16_t i) {
        centreView(player, P(i).x, P(i).y);
        if (!InWater(P(i))) return false;
        player.mouseWorld(P(i).x, P(i).y);
        play(player, 1);
        return InWater(P(i)) && CursorId == kCursorRescue;
    }

    // Ambulances from the entry go by a point on the quay west of the ship first: straight on,
    // the road's parked cars would hold them up.
    static constexpr int kRunAtEntry = -1;
    static constexpr int kRunToQuay = -2;
    static constexpr PixelPos kQuayWays[5] = {
        {1020, 1060}, {1150, 1060}, {1280, 1060}, {1020, 1160}, {1150, 1160}};
    std::size_t wayNext = 0;
    bool stepWayIn(ScriptedPlayer& player) {
        for (CasualtyRun& r : fleet.runs) {
            if (r.step == kRunToQuay && atRest(r.ambulance)) {
                r.step = 0;
                return false;
            }
            if (r.step != kRunAtEntry || !atRest(r.ambulance)) continue;
            deselect(player);
            const PixelPos way = kQuayWays[wayNext++ % std::size(kQuayWays)];
            driveTo(player, r.ambulance, static_cast<float>(way.x), static_cast<float>(way.y));
            r.step = kRunToQuay;
            return true;
        }
        return false;
    }

    // The people landed at the boat point: more ambulances bought by the map button, one for
    // each, parked on the quay east of the ladder.
    static constexpr PixelPos kLandParks[14] = {
        {480, 760}, {600, 760}, {720, 760}, {840, 760},  {480, 880},  {600, 880},  {720, 880},
        {840, 880}, {960, 760}, {960, 880}, {1080, 760}, {1080, 880}, {480, 1000}, {960, 1000}};
    std::vector<std::int16_t> served;  // the landed that have a run
    // Each landed casualty is given a free ambulance waiting for one.
    void assignLanded() {
        for (const std::int16_t l : landed) {
            if (std::find(served.begin(), served.end(), l) != served.end()) continue;
            if (P(l).type == -1 || P(l).offMap != 0 || P(l).casualty == 0) continue;
            for (CasualtyRun& r : fleet.runs)
                if (r.casualty < 0 && r.step < kCasualtyRunHome) {
                    r.casualty = l;
                    served.push_back(l);
                    break;
                }
        }
    }
    std::size_t unserved() const {
        return static_cast<std::size_t>(std::count_if(landed.begin(), landed.end(), [&](auto l) {
            return std::find(served.begin(), served.end(), l) == served.end() && P(l).type != -1 &&
                   P(l).casualty != 0;
        }));
    }
    CasualtyRun landedRun(std::int16_t ambulance, const std::vector<std::int16_t>& crew) {
        CasualtyRun r{ambulance, -1, -1, -1, {}};
        for (const std::int16_t c : crew) (P(c).type == kPersonTypMedic ? r.medic : r.team) = c;
        // The first place no ambulance on the map was sent to.
        for (const PixelPos& at : kLandParks)
            if (std::none_of(fleet.runs.begin(), fleet.runs.end(),
                             [&](const CasualtyRun& o) {
                                 return o.park.x == at.x && o.park.y == at.y &&
                                        F(o.ambulance).type == kTypF201;
                             }) &&
                (!fleet.runs.empty() ||
                 std::none_of(landRuns.begin(), landRuns.end(), [&](const CasualtyRun& o) {
                     return o.park.x == at.x && o.park.y == at.y;
                 }))) {
                r.park = at;
                break;
            }
        r.leaveAbove = kHeld;
        return r;
    }
    bool buyForLanded(ScriptedPlayer& player) {
        assignLanded();
        const std::size_t waiting = unserved();
        if (waiting == 0) return false;
        // One wave at a time, so that the entry is clear.
        for (const CasualtyRun& r : fleet.runs)
            if (r.step == kRunAtEntry || r.step == 0 ||
                (r.casualty < 0 && r.step < kCasualtyRunHome))
                return false;
        player.click(kMapButtonPlace.x + 20, kMapButtonPlace.y + 10);
        if (!playUntil(
                player, [] { return GameMode == 10u; }, 20))
            return true;
        openStation(player);
        // Those still on the map, on their way home too: a new one may take the slot of one gone.
        std::vector<std::int16_t> before;
        for (const Bought& v : BoughtVehicles()) before.push_back(v.vehicle);
        const std::size_t n = std::min<std::size_t>(waiting, 4);
        for (std::size_t i = 0; i < n; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        for (const Bought& v : BoughtVehicles()) {
            if (F(v.vehicle).type != kTypF201 ||
                std::find(before.begin(), before.end(), v.vehicle) != before.end())
                continue;
            fleet.runs.push_back(landedRun(v.vehicle, v.crew));
        }
        leaveStationForTheMission(player);
        toWaitSpeed(player);
        std::printf("%zu ambulances bought for the landed at tick %u\n", n, TickCounter);
        return true;
    }

    // On each of its tours the shark is chased off by the boat between fetches, before it takes
    // somebody.
    bool sharkChased = false;
    bool chaseArmed = true;
    std::uint32_t chaseTick = 0;
    static constexpr std::uint32_t kChaseTicks = 400;
    bool stepShark(ScriptedPlayer& player) {
        const std::int16_t boat = FindBoat();
        const Fahrzeug& shark = F(0);
        if (shark.orders == nullptr) chaseArmed = true;
        // Until the second boat is out, the first chases the shark now and then.
        if (chaseBoat >= 0) return stepChaser(player);
        if (!chaseArmed || boat < 0 || Queued(F(boat), kOpChase)) return false;
        if (shark.type != kTypHAI || shark.x < 1200 || shark.orders == nullptr) return false;
        // Aimed at speed 1, where the shark moves least between the look and the click.
        toAimSpeed(player);
        if (trySelectFahrzeug(player, boat) && tryHoverFahrzeug(player, 0) &&
            CursorId == kCursorRescue) {
            player.click(MouseX, MouseY);
            play(player, 1);
            sharkChased = Queued(F(boat), kOpChase);
            chaseArmed = !sharkChased;
            chaseTick = TickCounter;
        }
        toWaitSpeed(player);
        if (!chaseArmed) std::printf("shark chased at tick %u\n", TickCounter);
        return true;
    }

    // The second boat chases the shark whenever it is on a tour, which would end in an attack on
    // somebody in the water, and keeps after it until it has turned away: chased off, or after
    // an attack, the shark's orders end in a wait.
    static bool SharkOnTour() {
        const Fahrzeug& shark = F(0);
        return shark.type == kTypHAI && shark.orders != nullptr && !Queued(shark, kOpWait) &&
               shark.x >= 0 && shark.y >= 0;
    }
    bool stepChaser(ScriptedPlayer& player) {
        if (!SharkOnTour() || Queued(F(chaseBoat), kOpChase)) return false;
        toAimSpeed(player);
        bool chased = false;
        if (trySelectFahrzeug(player, chaseBoat) && tryHoverFahrzeug(player, 0) &&
            CursorId == kCursorRescue) {
            player.click(MouseX, MouseY);
            play(player, 1);
            chased = Queued(F(chaseBoat), kOpChase);
        }
        toWaitSpeed(player);
        if (chased) {
            sharkChased = true;
            std::printf("shark chased by the second boat at tick %u\n", TickCounter);
        }
        return chased;
    }

    // The fire boat sprays the deck from the quay's corner; the second tanker cools a container.
    bool fireBoatSent = false;
    bool containerCooled = false;
    static constexpr std::size_t kCooledContainer = 4;
    static constexpr int kFireColumn = 111;
    static constexpr int kFireRow = 31;
    bool stepWater(ScriptedPlayer& player) {
        if (!fireBoatSent && atRest(fleet.fireBoat)) {
            fireBoatSent = true;
            // Aimed at speed 1, before the fire spreads far onto the quay.
            toAimSpeed(player);
            selectFahrzeug(player, fleet.fireBoat);
            EXPECT_TRUE(waterOnCell(player, kFireColumn, kFireRow))
                << "cursor " << CursorId << " at tick " << TickCounter;
            // In the ship's zone the fire boat works from the quay's corner and sprays there.
            EXPECT_TRUE(Queued(F(fleet.fireBoat), kOpCannonAtCell)) << where(fleet.fireBoat);
            EXPECT_NE(F(fleet.fireBoat).orders, nullptr) << where(fleet.fireBoat);
            toWaitSpeed(player);
            return true;
        }
        if (fireBoatSent && stepFireFront(player)) return true;
        if (!containerCooled && tankerSent.size() > 1 && tankerSent[1] == 2 &&
            atRest(fleet.tankers[1])) {
            containerCooled = true;
            selectFahrzeug(player, fleet.tankers[1]);
            if (!hoverObject(player, kCooledContainer)) {
                ADD_FAILURE() << "container not found";
                return true;
            }
            EXPECT_EQ(CursorId, kCursorWater);
            player.click(MouseX, MouseY);
            play(player, 1);
            EXPECT_NE(F(fleet.tankers[1]).orders, nullptr);
            return true;
        }
        return false;
    }

    // The fire spreads from the deck onto the cargo on the quay: once the boat has put out the
    // cell it was set on, its cannon goes to the burning cell furthest down the quay, so that the
    // fire's front is held back from the oil tanks first. True when it was set.
    bool stepFireFront(ScriptedPlayer& player) {
        const Fahrzeug& boat = F(fleet.fireBoat);
        if (BurningCellCount == 0) return false;
        const auto burns = [](int column, int row) {
            const std::ptrdiff_t cell = brand::FireCellIndex(column, row);
            return cell >= 0 && BrandStates[static_cast<std::size_t>(cell)].burning != 0;
        };
        // Still on its way, or its cannon on a cell that burns.
        if (boat.orders != nullptr && boat.orders->opcode != kOpCannonAtCell) return false;
        if (boat.orders != nullptr &&
            burns(static_cast<int>(boat.orders->c), static_cast<int>(boat.orders->d)))
            return false;
        int tried = 0;
        for (int row = MapHeight - 1; row >= 0 && tried < 4; --row)
            for (int column = 0; column < MapWidth && tried < 4; ++column) {
                if (!burns(column, row)) continue;
                ++tried;
                toAimSpeed(player);
                selectFahrzeug(player, fleet.fireBoat);
                const bool set = waterOnCell(player, column, row);
                toWaitSpeed(player);
                if (set) return true;
            }
        return false;
    }

    // Only the fire fought, by the fire boat, and nobody fetched from the water; until the
    // mission ends.
    void fightOnlyTheFire(ScriptedPlayer& player) {
        sortFleet();
        ASSERT_GE(fleet.fireBoat, 0);
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (GameMode == 2) stepWater(player);
                return ::testing::Test::HasFatalFailure() || GameMode != 2;
            },
            20000));
    }

    // The whole mission from the briefing read on the campaign map: bought and won.
    void winMissionThirtyFromTheMap(ScriptedPlayer& player) {
        buyAndEnter(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionThirty(player);
    }

    // Ambulances wait with their patients aboard, cared for there, while others still come in by
    // the one road: driving home they would meet them head-on at the entry.
    static constexpr std::int32_t kHeld = 0x7FFFFFFF;
    bool noneComes() const {
        if (NearestInWater(0, 0) >= 0 || unserved() > 0) return false;
        if (fetchBoat >= 0 && F(fetchBoat).type == kTypF116 && Aboard(fetchBoat) > 0) return false;
        // Nor an ambulance sent to its place and not yet standing there with its staff out: the
        // ones going home would meet it in the one lane by the entry.
        return std::none_of(fleet.runs.begin(), fleet.runs.end(), [](const CasualtyRun& r) {
            return r.step == kRunAtEntry || r.step == kRunToQuay || r.step == 0 || r.step == 1;
        });
    }
    void releaseWhenNoneComes() {
        if (!noneComes()) return;
        for (CasualtyRun& r : fleet.runs)
            if (r.leaveAbove == kHeld) r.leaveAbove = kFitForTheDrive;
    }
    // The rescue is played at speed 1 throughout: scrolling over the long harbour to aim costs a
    // third of the time there.
    bool tight = false;
    void toAimSpeed(ScriptedPlayer& player) {
        if (GameSpeed != 1) slow(player);
    }
    void toWaitSpeed(ScriptedPlayer& player) {
        if (!tight) fast(player);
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
        ASSERT_EQ(deck.size(), deckRuns.size());
        for (std::size_t i = 0; i < deckRuns.size(); ++i) {
            deckRuns[i].park = kDeckParks[i];
            deckRuns[i].casualty = deck[i];
            deckRuns[i].step = kRunAtEntry;
            // Left unfought, the weakest dies on the drive: it is cared for aboard first.
            deckRuns[i].leaveAbove = kHeld;
        }
        fleet.runs = deckRuns;
        fleet.runs.insert(fleet.runs.end(), landRuns.begin(), landRuns.end());
        ringFor = NearestInWater(kThrowX, kThrowY);
        tight = true;
        toAimSpeed(player);
        const bool ended = playUntil(
            player,
            [&] {
                if (GameMode == 2 && !sendOnArrivals(player) && !stepWayIn(player) &&
                    !stepWater(player) && !stepRing(player) && !stepShark(player) &&
                    !stepBoat(player) && !buyForLanded(player))
                    stepCasualtyRuns(player, fleet.runs);
                releaseWhenNoneComes();
                return ::testing::Test::HasFatalFailure() || GameMode != 2;
            },
            120000);
        if (ended && GameMode == 5) return;
        ADD_FAILURE() << "mode " << GameMode << " at tick " << TickCounter << ", " << ToteCount
                      << " dead: " << Cp1252ToUtf8(MessageLine.data());
        printCasualtyRuns(fleet.runs);
    }
};

}  // namespace kv::test
