#pragma once
// Mission 23 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the gas attack, its video and briefing; at base 2 the decontamination truck and
// the equipment truck, each with three fire fighters in protective suits, at base 0 a police car
// and three ambulances; the suits seal the station's entrances with the cutters and carry the
// casualties out of the gas, the police officer catches the hostile person, and every
// contaminated person goes through the decontamination truck.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/view.h"
#include "mission/panels/command_tables.h"
#include "missions/mission_checks.h"
#include "movement/befehl.h"
#include "movement/befehl_opcodes.h"
#include "movement/unit_type.h"
#include "persons/person.h"
#include "persons/person_houses.h"
#include "persons/person_link.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "platform/window.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"

namespace kv::test {

class MissionTwentyThreeMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kPolice = 0;  // P01
    static constexpr std::int8_t kSuit = 3;    // P04
    static constexpr std::int8_t kStretcher = 5;
    static constexpr std::int8_t kSuitWithCutter = 22;
    static constexpr std::size_t kSuitBase = 2;
    static constexpr std::size_t kPlaceF109 = 3;  // at base 2
    static constexpr std::size_t kPlaceF108 = 5;
    static constexpr std::size_t kPlaceF301 = 0;  // at base 0
    static constexpr std::size_t kPlaceF201 = 2;
    // The vehicles in the order bought.
    static constexpr std::size_t kDecon = 0;
    static constexpr std::size_t kTruck = 1;
    static constexpr std::size_t kPoliceCar = 2;
    static constexpr std::size_t kFirstAmbulance = 3;
    // One for each casualty: two on the square, one inside the eastern entrance.
    static constexpr int kAmbulances = 3;
    static constexpr int kSquareCasualties = 2;
    static constexpr int kHideout = 7;
    static constexpr int kEastEntrance = 1;

    // In a running mission: EINSATZ over the options button, and the gas attack's entry (campaign
    // position 25); then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentyThree(ScriptedPlayer& player) {
        jumpToMission(player, 25, "25 Giftgasanschlag in UBahnstation!", 23);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Money, 18000);
        videoAndBriefing(player);
    }

    // Base 2: the decontamination truck and the equipment truck, three suits in each. Base 0:
    // the police car with an officer, three ambulances each with a stretcher team and a medic.
    // Into play at speed 3.
    void buyForTheWinAndEnter(ScriptedPlayer& player) {
        forgetEarlierMissions();
        suitLeads.clear();
        openStation(player, kSuitBase);
        buy(player, kPlaceF109, {{kSuit, false}, {kSuit, false}, {kSuit, false}});
        buy(player, kPlaceF108, {{kSuit, false}, {kSuit, false}, {kSuit, false}});
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        openStation(player);
        buy(player, kPlaceF301, {{kPolice, false}});
        for (int i = 0; i < kAmbulances; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 0) << "within the mission's 18000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), kFirstAmbulance + kAmbulances);
        ASSERT_EQ(bought[kDecon].crew.size(), 3u);
        ASSERT_EQ(bought[kTruck].crew.size(), 3u);
        ASSERT_EQ(bought[kPoliceCar].crew.size(), 1u);
    }

    // Nothing bought: the mission entered from the map at speed 3 and left alone until the two
    // casualties on the square have died of their wounds and the gas.
    void enterAndWait(ScriptedPlayer& player) {
        leaveForTheMissionUnbought(player);
        if (::testing::Test::HasFatalFailure()) return;
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode != 2; }, 5000));
        ASSERT_EQ(GameMode, 4u);
        EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zu viele Tote!");
        play(player, 2);
    }
    void leaveForTheMissionUnbought(ScriptedPlayer& player) {
        ASSERT_EQ(GameMode, 10u);
        player.click(kMapCamX + 5, kMapCamY + 5);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u);
    }

    static bool sealed(int house) {
        const House* h = PlacedHouse(house);
        return h != nullptr && h->evacuated != 0;
    }

    bool sendFahrzeug(ScriptedPlayer& player, std::int16_t v, float x, float y) {
        deselect(player);
        if (!findFahrzeug(player, v)) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        if (SelectedIndex != static_cast<std::uint16_t>(v)) return false;
        centreView(player, x, y);
        player.mouseWorld(x, y);
        play(player, 2);
        player.clickWorld(x, y);
        play(player, 1);
        return F(v).orders != nullptr;
    }
    // Each vehicle, as it comes to rest at the entry, is sent on to its stand.
    struct Park {
        std::int16_t v;
        float x, y;
        bool sent = false;
    };
    void park(ScriptedPlayer& player, std::vector<Park> parks) {
        const bool allSent = waitUntil(
            player,
            [&] {
                if (GameMode != 2) {
                    std::printf("mode %u at tick %u: %s\n", GameMode, TickCounter,
                                Cp1252ToUtf8(MessageLine.data()).c_str());
                    return true;
                }
                for (Park& park : parks) {
                    if (park.sent || !atRest(park.v)) continue;
                    slow(player);
                    park.sent = sendFahrzeug(player, park.v, park.x, park.y);
                    fast(player);
                }
                return std::all_of(parks.begin(), parks.end(),
                                   [](const Park& p) { return p.sent; });
            },
            5000);
        if (!allSent)
            for (const Park& p : parks)
                std::printf("vehicle %d sent %d at %.0f %.0f order %d\n", p.v, p.sent,
                            static_cast<double>(F(p.v).x), static_cast<double>(F(p.v).y),
                            F(p.v).orders != nullptr ? F(p.v).orders->opcode : -1);
        ASSERT_TRUE(allSent) << "mode " << GameMode << " tick " << TickCounter;
    }
    // A suit takes a metal cutter from the equipment truck's compartment.
    void takeCutter(ScriptedPlayer& player, std::int16_t suit, std::int16_t truck) {
        selectPerson(player, suit);
        clickFahrzeug(player, truck);
        command(player, kCmdMetalCutter);
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(suit).type == kSuitWithCutter && P(suit).orders == nullptr; },
            600))
            << who(suit);
    }
    // The mouse on a station entrance near its door with the rescue cursor, and the click.
    void sealEntrance(ScriptedPlayer& player, std::int16_t cutter, int house) {
        selectPerson(player, cutter);
        const auto door = HouseDoorSpot(house);
        ASSERT_TRUE(door.has_value());
        centreView(player, static_cast<float>(door->x), static_cast<float>(door->y));
        bool over = false;
        for (int dy = 4; dy <= 28 && !over; dy += 4)
            for (const int dx : {0, -3, 3, 8, 12, 16, 20, 24}) {
                player.mouseWorld(static_cast<float>(door->x + dx),
                                  static_cast<float>(door->y + dy));
                play(player, 1);
                if (HoverKind >= kHoverHouseLower && HoverKind <= kHoverHouseUpper &&
                    HoverIds[3] == house && CursorId == kCursorRescue) {
                    over = true;
                    break;
                }
            }
        ASSERT_TRUE(over) << "house " << house << " not under the mouse with cursor 19";
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_NE(P(cutter).orders, nullptr) << who(cutter);
    }

    // A person chosen where the mouse finds it; where a vehicle or a house in front hides its
    // figure, by a small box dragged over it.
    bool chooseHidden(ScriptedPlayer& player, std::int16_t i) {
        return trySelect(player, i) || boxSelectPerson(player, i);
    }

    static std::int16_t hostile() { return static_cast<std::int16_t>(MissionScratch.S0); }
    static bool hostileOut() { return P(hostile()).house == 0xFFFF; }

    // The first steps of the win. The decontamination truck, first in, parks on the road down to
    // the square just above the gas, the equipment truck and the police car behind it, and the
    // ambulances on the street in the north. Two suits take
    // the cutters and seal the entrances, the third walks onto the square: three units in the gas
    // draw the hostile person out, and the officer, waiting beside its door, goes after it.
    void parkAndSeal(ScriptedPlayer& player) {
        const std::int16_t truck = bought[kTruck].vehicle;
        const std::int16_t decon = bought[kDecon].vehicle;
        const std::int16_t car = bought[kPoliceCar].vehicle;
        park(player, {{decon, 1140, 650},
                      {truck, 1170, 520},
                      {car, 1165, 380},
                      {bought[kFirstAmbulance].vehicle, 760, 215},
                      {bought[kFirstAmbulance + 1].vehicle, 560, 215},
                      {bought[kFirstAmbulance + 2].vehicle, 360, 215}});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(player.shot("m23-parked"));
        const std::vector<std::int16_t>& suits = bought[kTruck].crew;
        staffOut(player, truck, suits);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        takeCutter(player, suits[0], truck);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        sealEntrance(player, suits[0], 0);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        takeCutter(player, suits[1], truck);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        sealEntrance(player, suits[1], 1);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::int16_t officer = bought[kPoliceCar].crew[0];
        staffOut(player, car, {officer});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        walkTo(player, officer, 1010, 420);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        walkTo(player, suits[2], 1450, 820);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::printf("suits on their way at tick %u\n", TickCounter);
    }
    void waitSealed(ScriptedPlayer& player) {
        const std::vector<std::int16_t>& suits = bought[kTruck].crew;
        ASSERT_TRUE(waitUntil(
            player, [] { return (sealed(0) && sealed(1)) || GameMode != 2; }, 3000))
            << who(suits[0]) << who(suits[1]);
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("entrances sealed at tick %u\n", TickCounter);
        EXPECT_TRUE(player.shot("m23-sealed"));
        // The eastern entrance's sealer steps out of its doorway.
        walkTo(player, suits[1], 1500, 800);
    }

    // The officer, waiting beside the hostile person's door, goes after it once it is out.
    void waitHostileOut(ScriptedPlayer& player) {
        ASSERT_TRUE(waitUntil(
            player, [] { return hostileOut() || GameMode != 2; }, 3000))
            << who(hostile());
        std::printf("hostile out at tick %u%s\n", TickCounter, who(hostile()).c_str());
        EXPECT_TRUE(sealed(kHideout));
    }
    // The officer sent after it as soon as the mouse finds it clear of the houses, a try every 20
    // frames. The hostile person walks off to a vehicle now and then: an officer that comes to
    // where it stood and finds it gone stops, and is sent after it again where it is now.
    void catchHostile(ScriptedPlayer& player, int tries = 60) {
        const std::int16_t officer = bought[kPoliceCar].crew[0];
        const auto caught = [&] {
            return P(officer).link == kLeadsLinkBase + static_cast<std::uint16_t>(hostile());
        };
        // The officer sent after it; false where the mouse does not find it.
        const auto sendAfter = [&] {
            if (!chooseHidden(player, officer) || !overPerson(player, hostile())) return false;
            player.click(MouseX, MouseY);
            play(player, 1);
            return P(officer).orders != nullptr;
        };
        bool sent = caught();
        for (int n = 0; n < tries && !sent && GameMode == 2; ++n) {
            waitUntil(
                player, [] { return GameMode != 2; }, 20);
            sent = sendAfter();
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(sent) << who(officer) << who(hostile());
        std::printf("officer after the hostile at tick %u%s\n", TickCounter,
                    who(hostile()).c_str());
        int sends = 1;
        std::uint32_t lastTry = TickCounter;
        const bool done = waitUntil(
            player,
            [&] {
                if (caught() || GameMode != 2 || ::testing::Test::HasFatalFailure()) return true;
                if (P(officer).orders != nullptr || P(officer).link != kNoLink ||
                    TickCounter < lastTry + 20)
                    return false;
                lastTry = TickCounter;
                slow(player);
                if (sendAfter()) ++sends;
                fast(player);
                return false;
            },
            3000);
        ASSERT_TRUE(done) << who(officer) << who(hostile()) << " sent " << sends;
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        ASSERT_TRUE(caught()) << who(officer) << who(hostile());
        std::printf("hostile caught at tick %u, the officer sent %d times\n", TickCounter, sends);
        EXPECT_TRUE(player.shot("m23-caught"));
    }

    // The officer leads the caught hostile person into the police car, which takes it away; an
    // officer the gas got to goes through the decontamination truck.
    void arrestAndCleanUp(ScriptedPlayer& player) {
        const std::int16_t officer = bought[kPoliceCar].crew[0];
        const std::int16_t car = bought[kPoliceCar].vehicle;
        const std::int16_t caught = hostile();
        // The hostile person he leads may stand over his figure: chosen by a small box then.
        bool chosen = chooseHidden(player, officer);
        for (int n = 0; n < 20 && !chosen && GameMode == 2; ++n) {
            play(player, 10);
            chosen = chooseHidden(player, officer);
        }
        ASSERT_TRUE(chosen) << who(officer) << who(caught);
        clickFahrzeug(player, car);
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(caught).offMap != 0 || GameMode != 2; }, 1500))
            << who(officer) << who(caught);
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("hostile in the car at tick %u%s\n", TickCounter, who(caught).c_str());
        selectFahrzeug(player, car);
        command(player, kCmdBackToBase);
        ASSERT_NE(F(car).orders, nullptr);
        // Whoever the gas has got to since, the officer too, through the truck until the mission
        // is won.
        const std::int16_t decon = bought[kDecon].vehicle;
        holdLast = false;
        // Waited out at speed 3 without the key for speed 1 after it: a key on the banner would
        // leave it for the evaluation.
        fast(player);
        const bool won = playUntil(
            player,
            [&] {
                if (GameMode != 2 || ::testing::Test::HasFatalFailure()) return true;
                if (!stepLeads(player, suitLeads)) return true;
                const Person& o = P(officer);
                if (!winning() && o.contamination != 0 && o.orders == nullptr &&
                    o.link == kNoLink && F(decon).link == kNoLink) {
                    selectPerson(player, officer);
                    hoverFahrzeug(player, decon);
                    if (CursorId == kCursorRescue) {
                        player.click(MouseX, MouseY);
                        play(player, 1);
                    }
                }
                if (GameSpeed != 3 && !winning()) fast(player);
                return false;
            },
            4000);
        ASSERT_TRUE(won) << who(officer) << " rescue " << RescuePending() << " contamination "
                         << ContaminationPending();
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("won at tick %u, %u dead\n", TickCounter, ToteCount);
        EXPECT_TRUE(player.shot("m23-won"));
    }

    // The win from the purchase: the entrances sealed, the casualties carried off the square and
    // out of the eastern entrance and taken home, the onlookers cleaned, the hostile caught and
    // taken away, until the mission is won.
    void winMissionTwentyThree(ScriptedPlayer& player) {
        parkAndSeal(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        carryOffTheSquare(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        waitSealed(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        rescueTheRest(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        waitHostileOut(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        catchHostile(player, 300);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        arrestAndCleanUp(player);
    }

    // The whole mission from a running one, as the campaign plays it: the jump, the purchase, the
    // win and its evaluation.
    void playMissionTwentyThree(ScriptedPlayer& player) {
        jumpToMissionTwentyThree(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionTwentyThreeFromTheMap(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        expectEvaluation(player, 1);
    }
    // From the briefing read on the campaign map: the purchase and the win.
    void winMissionTwentyThreeFromTheMap(ScriptedPlayer& player) {
        buyForTheWinAndEnter(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionTwentyThree(player);
    }

    // Where the carriers wait with their clean loads, clear of the truck.
    static constexpr std::array<PixelPos, 2> kAside = {{{1050, 500}, {1000, 470}}};

    // The decontamination truck's suits carry the two casualties off the square, each through
    // the truck, and put them down clean beside it.
    void carryOffTheSquare(ScriptedPlayer& player) {
        const std::int16_t decon = bought[kDecon].vehicle;
        const std::vector<std::int16_t>& carriers = bought[kDecon].crew;
        const std::array<std::int16_t, 2> casualties = {casualtyNear(1642, 898),
                                                        casualtyNear(1875, 798)};
        staffOut(player, decon, carriers);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        carryThroughTheTruck(player, decon, carriers, casualties, kAside);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::printf("both through at tick %u\n", TickCounter);
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        EXPECT_TRUE(player.shot("m23-carried"));
    }

    // Each ambulance's run, for the casualties laid down so far (-1 for one not yet out).
    std::vector<CasualtyRun> ambulanceRuns(int count) {
        std::vector<CasualtyRun> runs;
        for (int k = 0; k < count; ++k) {
            const Bought& b = bought[kFirstAmbulance + static_cast<std::size_t>(k)];
            EXPECT_EQ(b.crew.size(), 2u);
            const auto at = static_cast<std::size_t>(k);
            runs.push_back({b.vehicle, b.crew[0], b.crew[1],
                            at < casualtiesOut.size() ? casualtiesOut[at] : std::int16_t{-1},
                            kAmbulanceParks[k]});
        }
        return runs;
    }

    // The carriers lay the clean casualties down where they wait, and the ambulances' teams fetch
    // them, their medics along; each ambulance goes home once its patient may travel.
    void ambulancesTakeThem(ScriptedPlayer& player) {
        putDownLoads(player, {bought[kDecon].crew[0], bought[kDecon].crew[1]});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::vector<CasualtyRun> runs = ambulanceRuns(kSquareCasualties);
        const bool home = waitUntil(
            player, [&] { return !stepCasualtyRuns(player, runs) || allHome(runs); }, 6000);
        if (!home) printCasualtyRuns(runs);
        ASSERT_TRUE(home);
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("ambulances home at tick %u\n", TickCounter);
    }

    // The casualty lying inside the house; -1 none.
    static std::int16_t casualtyInside(int house) {
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            if (p.type != -1 && p.casualty != 0 && p.house == static_cast<std::uint16_t>(house))
                return static_cast<std::int16_t>(i);
        }
        return -1;
    }

    std::vector<LeadRun> suitLeads;

    // While the ambulances take the square's casualties, the third suit of the decontamination
    // truck fetches the casualty inside the eastern entrance, carried above the gas and laid down
    // clean for the third ambulance; the suits take the contaminated onlookers along into the
    // truck, one at a time, and the clean ones out of its way. The last is kept back for after the
    // catch.
    void rescueTheRest(ScriptedPlayer& player) {
        putDownLoads(player, {bought[kDecon].crew[0], bought[kDecon].crew[1]});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::vector<std::int16_t>& suits = bought[kDecon].crew;
        const std::int16_t inside = casualtyInside(kEastEntrance);
        ASSERT_GE(inside, 0);
        CarryOut carry{suits[2], inside, kEastEntrance, kLayDown};
        std::vector<CasualtyRun> runs = ambulanceRuns(kAmbulances);
        deconTruck = bought[kDecon].vehicle;
        gatherings.assign(kGathering.begin(), kGathering.end());
        holdLast = true;
        suitLeads = {{suits[0]}, {suits[1]}};
        bool thirdLeads = false;
        std::uint32_t lastTick = TickCounter;
        const bool done = waitUntil(
            player,
            [&] {
                if (GameMode != 2 || ::testing::Test::HasFatalFailure() || TickCounter < lastTick)
                    return true;
                lastTick = TickCounter;
                stepCarryOut(player, carry);
                if (carry.step == kCarriedOut) {
                    runs[2].casualty = inside;
                    if (!thirdLeads) suitLeads.push_back({suits[2]});
                    thirdLeads = true;
                }
                if (!stepCasualtyRuns(player, runs) || !stepLeads(player, suitLeads)) return true;
                if (GameSpeed != 3) fast(player);
                return allHome(runs) && carry.step == kCarriedOut && contaminatedOnlookers() <= 1 &&
                       std::all_of(suitLeads.begin(), suitLeads.end(), [](const LeadRun& l) {
                           return l.step == 0 || l.step == kLeadTaking;
                       });
            },
            12000);
        if (!done || ::testing::Test::HasFatalFailure()) {
            printCasualtyRuns(runs);
            std::printf("carry step %d%s\n", carry.step, who(inside).c_str());
            for (const LeadRun& l : suitLeads)
                std::printf("lead step %d%s%s\n", l.step, who(l.suit).c_str(),
                            l.led >= 0 ? who(l.led).c_str() : "");
        }
        ASSERT_TRUE(done);
        ASSERT_FALSE(::testing::Test::HasFatalFailure())
            << "carry step " << carry.step << who(inside);
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("casualties home and all onlookers but one clean at tick %u\n", TickCounter);
        EXPECT_TRUE(player.shot("m23-clean"));
    }
    // Where the clean onlookers are let go, away from the truck and the gas.
    static constexpr std::array<PixelPos, 6> kGathering = {
        {{990, 440}, {1020, 440}, {1050, 440}, {990, 470}, {1020, 470}, {1050, 470}}};
    // Where the casualty from the entrance is laid down, beside the others' waiting places.
    static constexpr PixelPos kLayDown = {1100, 480};
    static constexpr PixelPos kAmbulanceParks[kAmbulances] = {{830, 222}, {640, 222}, {440, 222}};

    std::vector<Bought> bought;
};

}  // namespace kv::test
