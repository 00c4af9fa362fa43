#pragma once
// Mission 22 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the accident in the power plant, its video and briefing; at base 0 three police
// cars for the road blocks, a tanker and two ambulances, at base 2 the equipment truck with the
// cushion crew and the decontamination truck; the three roads blocked before their first cars,
// the stranded person caught, and the fire put out. Or the mission left alone until a civilian
// car has carried the contamination out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "mission/panels/command_tables.h"
#include "persons/person_link.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/karte.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/geometry.h"

namespace kv::test {

class MissionTwentyTwoMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kSuit = 3;         // P04
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::int8_t kCushionCrew = 6;  // P202
    static constexpr std::size_t kPlaceF301 = 0;    // at base 0
    static constexpr std::size_t kPlaceF104 = 1;
    static constexpr std::size_t kPlaceF201 = 2;
    static constexpr std::size_t kSuitBase = 2;
    static constexpr std::size_t kPlaceF109 = 3;  // at base 2
    static constexpr std::size_t kPlaceF108 = 5;
    // The vehicles in the order bought.
    static constexpr std::size_t kFirstPoliceCar = 0;
    static constexpr std::size_t kTanker = 3;
    static constexpr std::size_t kFirstAmbulance = 4;
    static constexpr std::size_t kTruck = 6;
    static constexpr std::size_t kDecon = 7;

    std::vector<Bought> bought;

    // In a running mission: EINSATZ over the options button, and the power plant's entry
    // (campaign position 20); then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentyTwo(ScriptedPlayer& player) {
        jumpToMission(player, 20, "20 Unfall in Atomkraftwerk!", 22);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Money, 15000);
        videoAndBriefing(player);
    }

    // Base 0: three police cars without crew, the tanker with two fire fighters, two ambulances
    // each with a stretcher team and a medic. Base 2: the equipment truck with the cushion crew,
    // the decontamination truck with three fire fighters in suits. Into play at speed 3.
    void buyForTheWinAndEnter(ScriptedPlayer& player) {
        openStation(player);
        for (int i = 0; i < 3; ++i) buy(player, kPlaceF301, {});
        buy(player, kPlaceF104, {{kFireFighter, false}, {kFireFighter, false}});
        for (int i = 0; i < 2; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        openStation(player, kSuitBase);
        buy(player, kPlaceF108, {{kCushionCrew, true}});
        buy(player, kPlaceF109, {{kSuit, false}, {kSuit, false}, {kSuit, false}});
        EXPECT_GE(Money, 0) << "within the mission's 15000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), kDecon + 1);
        ASSERT_EQ(bought[kTanker].crew.size(), 2u);
        ASSERT_EQ(bought[kTruck].crew.size(), 1u);
        ASSERT_EQ(bought[kDecon].crew.size(), 3u);
    }

    // Each vehicle, as it comes to rest at the entry, sent on to its stand: the police cars onto
    // the traffic's lanes before the line each road's cars must not pass (the southern road east
    // of the plant, the northern road east and west of it), the tanker above the hedge, the
    // equipment truck below the stranded person, the others beside the road through the plant.
    void driveToTheStands(ScriptedPlayer& player) {
        struct Stand {
            std::size_t vehicle;
            PixelPos at;
            bool sent = false;
        };
        std::vector<Stand> stands = {
            {kFirstPoliceCar, {2950, 2685}},
            {kFirstPoliceCar + 1, {3700, 955}},
            {kFirstPoliceCar + 2, {800, 1005}},
            {kTanker, {2660, 1070}},
            {kFirstAmbulance, {3000, 2450}},
            {kFirstAmbulance + 1, {3000, 2550}},
            {kTruck, {2200, 1900}},
            {kDecon, {2600, 2000}},
        };
        const bool sent = playUntil(
            player,
            [&] {
                if (GameMode != 2) return true;
                bool slowed = false;
                for (Stand& s : stands) {
                    const std::int16_t v = bought[s.vehicle].vehicle;
                    if (s.sent || !atRest(v)) continue;
                    if (!slowed) slow(player);
                    slowed = true;
                    driveTo(player, v, static_cast<float>(s.at.x), static_cast<float>(s.at.y));
                    s.sent = true;
                }
                if (slowed) fast(player);
                return std::all_of(stands.begin(), stands.end(),
                                   [](const Stand& s) { return s.sent; });
            },
            3000);
        ASSERT_TRUE(sent) << "tick " << TickCounter;
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
    }

    // The cushion crew out of the equipment truck and sent from the ground below the stranded
    // person to its stand, where the person jumps and is caught.
    void catchTheJump(ScriptedPlayer& player) {
        const std::int16_t truck = bought[kTruck].vehicle;
        const std::int16_t crew = bought[kTruck].crew[0];
        ASSERT_TRUE(waitUntil(
            player, [&] { return atRest(truck); }, 3000))
            << "truck at " << F(truck).x << " " << F(truck).y;
        selectFahrzeug(player, truck);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(crew).offMap == 0 && P(crew).orders == nullptr; }, 300));
        selectPerson(player, crew);
        // A cell of row 64 below the stranded person.
        clickWorldWith(player, 2376, 1806, kCursorRescue);
        const std::int16_t stranded = SignedWord(MissionScratch.S0);
        ASSERT_TRUE(waitUntil(
            player, [&] { return GameMode != 2 || P(stranded).height == 0.0f; }, 1500));
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        EXPECT_EQ(P(stranded).casualty, 0);
        EXPECT_EQ(ToteCount, 0u);
        play(player, 20);
        EXPECT_TRUE(player.shot(shotPrefix + "-caught"));
    }

    // The tanker's cannon set on each burning cell in turn under the water cursor, until
    // nothing burns.
    void putTheFireOut(ScriptedPlayer& player) {
        const std::int16_t tanker = bought[kTanker].vehicle;
        ASSERT_TRUE(waitUntil(
            player, [&] { return atRest(tanker); }, 3000))
            << "tanker at " << F(tanker).x << " " << F(tanker).y;
        const bool out = playUntil(
            player,
            [&] {
                if (GameMode != 2 || BurningCellCount == 0) return true;
                const CellPos burning = FirstBurningCell();
                if (burning.column < 0) return false;
                slow(player);
                selectFahrzeug(player, tanker);
                const PixelPos at = CellMiddle(burning);
                clickWorldWith(player, static_cast<float>(at.x), static_cast<float>(at.y),
                               kCursorWater);
                fast(player);
                waitUntil(
                    player, [&] { return GameMode != 2 || !CellBurns(burning); }, 600);
                return false;
            },
            6000);
        ASSERT_TRUE(out) << "tick " << TickCounter << " cells " << BurningCellCount;
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        play(player, 20);
        EXPECT_TRUE(player.shot(shotPrefix + "-fire-out"));
    }

    // The decontamination truck's suits out, standing on the map.
    void suitsOut(ScriptedPlayer& player) {
        const std::int16_t decon = bought[kDecon].vehicle;
        const std::vector<std::int16_t>& suits = bought[kDecon].crew;
        ASSERT_TRUE(waitUntil(
            player, [&] { return atRest(decon); }, 3000))
            << "decontamination truck at " << F(decon).x << " " << F(decon).y;
        selectFahrzeug(player, decon);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(waitUntil(
            player,
            [&] {
                return std::all_of(suits.begin(), suits.end(), [](std::int16_t c) {
                    return P(c).offMap == 0 && P(c).orders == nullptr;
                });
            },
            300));
    }

    // A suit takes a contaminated onlooker along, and the two go through the decontamination
    // truck: the suit clicks the onlooker and walks up to it, then leads it (following its
    // trail); a click on the led onlooker selects its leader, and a click on the truck sends the
    // onlooker through.
    void leadThroughTheTruck(ScriptedPlayer& player, std::int16_t suit, std::int16_t person) {
        selectPerson(player, suit);
        clickPerson(player, person);
        const auto leads = static_cast<std::uint16_t>(kLeadsLinkBase + person);
        ASSERT_TRUE(waitUntil(
            player, [&] { return GameMode != 2 || P(suit).link == leads; }, 2000))
            << "suit " << suit << " at " << P(suit).x << " " << P(suit).y;
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        selectPerson(player, person);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(suit));
        hoverFahrzeug(player, bought[kDecon].vehicle);
        ASSERT_EQ(CursorId, kCursorRescue);
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_TRUE(waitUntil(
            player, [&] { return GameMode != 2 || P(person).contamination == 0; }, 1500))
            << "person " << person << " at " << P(person).x << " " << P(person).y;
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        EXPECT_EQ(P(suit).link, kNoLink) << "let go once clean";
    }

    static PixelPos CellMiddle(CellPos c) {
        return {kCellWidth * c.column - 16 * c.row + 8, kCellHeight * c.row + 14};
    }
    static bool CellBurns(CellPos c) {
        const std::ptrdiff_t cell = brand::FireCellIndex(c.column, c.row);
        return cell >= 0 && BrandStates[static_cast<std::size_t>(cell)].burning != 0;
    }
    // The burning cell the hedge's fire has reached first, read off the map as a player sees it.
    static CellPos FirstBurningCell() {
        for (int row = 0; row < MapHeight; ++row)
            for (int column = 0; column < MapWidth; ++column)
                if (CellBurns({column, row})) return {column, row};
        return {-1, -1};
    }

    // Nothing bought: the mission entered from the map at speed 3 and left alone until the first
    // car on the southern road has driven through the plant.
    void enterAndWait(ScriptedPlayer& player) {
        enterFromTheMap(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode != 2; }, 5000));
        ASSERT_EQ(GameMode, 4u);
        EXPECT_EQ(Cp1252ToUtf8(MessageLine.data()), "Zivilisten verseucht!");
        play(player, 2);
    }
};

}  // namespace kv::test
