#pragma once
// Mission 28 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the factory fire, its video and briefing; at base 2 the decontamination truck
// with three fire fighters in protective suits, at base 0 two tankers with a fire fighter each, the
// ambulances with a stretcher team and a medic each, and the crane.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "mission/panels/command_tables.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/geometry.h"
#include "world/level_map.h"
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

    // Base 2: the decontamination truck with three fire fighters in protective suits. Base 0: two
    // tankers with a fire fighter each, an ambulance with a stretcher team and a medic for each
    // casualty, and the crane. Into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        forgetEarlierMissions();
        yard = {0, 0, 0, 0};
        openStation(player, kSuitBase);
        buy(player, kPlaceF109, {{kSuit, false}, {kSuit, false}, {kSuit, false}});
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

    // The fire fought and the yard's units at work, until the mission is won: the first tanker's
    // cannon on each burning cell, the second's cooling a container, the crane lifting another.
    // The decontamination truck waits west of the yard, where the air is clean, and its suits
    // carry the three workers through it and lay them down beside it, where the ambulance teams
    // fetch them; then the suits lead the civilians through it one by one and let them go clean
    // beside it, and any of the staff the contamination reached goes through it too.
    void fightAndRescue(ScriptedPlayer& player) {
        const std::int16_t decon = bought[kDecon].vehicle;
        const std::vector<std::int16_t>& suits = bought[kDecon].crew;
        ASSERT_EQ(suits.size(), 3u);
        std::vector<CasualtyRun> runs;
        for (int k = 0; k < kAmbulances; ++k) {
            const Bought& b = bought[kFirstAmbulance + static_cast<std::size_t>(k)];
            ASSERT_EQ(b.crew.size(), 2u);
            runs.push_back({b.vehicle, b.crew[0], b.crew[1], -1, kAmbulanceParks[k]});
        }
        // Until the suits are out beside the truck.
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (GameMode != 2 || ::testing::Test::HasFatalFailure()) return true;
                slowDown(player);
                stepYard(player);
                if (!stepCasualtyRuns(player, runs)) return true;
                fast(player);
                return yard[3] == 2 && std::all_of(suits.begin(), suits.end(),
                                                   [](std::int16_t c) { return P(c).offMap == 0; });
            },
            6000));
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("suits out at tick %u\n", TickCounter);
        std::array<std::int16_t, kAmbulances> workers{};
        ASSERT_TRUE(workersWeakestFirst(workers));
        carryThroughTheTruck(player, decon, suits, workers, kLayDown);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        putDownLoads(player, suits);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::printf("workers clean at tick %u\n", TickCounter);
        EXPECT_TRUE(player.shot(shotPrefix + "-workers-clean"));
        for (std::size_t k = 0; k < runs.size(); ++k) runs[k].casualty = casualtiesOut[k];

        deconTruck = decon;
        gatherings.assign(kGathering.begin(), kGathering.end());
        holdLast = false;
        std::vector<LeadRun> suitLeads;
        for (const std::int16_t suit : suits) suitLeads.push_back({suit});
        std::uint32_t lastTick = TickCounter;
        bool fireOut = false;
        const bool done = playUntil(
            player,
            [&] {
                if (GameMode != 2 || ::testing::Test::HasFatalFailure() || TickCounter < lastTick)
                    return true;
                lastTick = TickCounter;
                slowDown(player);
                stepYard(player);
                if (BurningCellCount == 0 && !fireOut) {
                    fireOut = true;
                    std::printf("fire out at tick %u\n", TickCounter);
                }
                if (!stepCasualtyRuns(player, runs) || !stepLeads(player, suitLeads)) return true;
                sendStaffThroughTheTruck(player, bought);
                if (GameSpeed != 3 && !winning()) fast(player);
                return false;
            },
            40000);
        if (!done || GameMode != 5 || ::testing::Test::HasFatalFailure()) {
            std::printf("steps %d %d %d %d, cells %u\n", yard[0], yard[1], yard[2], yard[3],
                        BurningCellCount);
            printCasualtyRuns(runs);
            for (const LeadRun& l : suitLeads)
                std::printf("lead step %d%s%s\n", l.step, who(l.suit).c_str(),
                            l.led >= 0 ? who(l.led).c_str() : "");
            for (std::size_t i = 0; i < Personen.size(); ++i)
                if (Personen[i].type != -1 &&
                    (Personen[i].contamination != 0 || Personen[i].casualty != 0))
                    std::printf("left%s\n", who(static_cast<std::int16_t>(i)).c_str());
            std::printf("tick %u dead %u\n", TickCounter, ToteCount);
            player.shot("m28-stuck");
        }
        ASSERT_TRUE(done) << "tick " << TickCounter;
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("won at tick %u, %u dead\n", TickCounter, ToteCount);
        EXPECT_TRUE(allHome(runs)) << "every worker carried off by an ambulance";
        EXPECT_TRUE(player.shot(shotPrefix + "-won"));
    }

    // The whole mission from the briefing read on the campaign map: bought and won.
    void winMissionTwentyEightFromTheMap(ScriptedPlayer& player) {
        buyAndEnter(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        fightAndRescue(player);
    }

    // The whole mission from a running one: the jump, the purchase, the win and its evaluation.
    void playMissionTwentyEight(ScriptedPlayer& player) {
        jumpToMissionTwentyEight(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionTwentyEightFromTheMap(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        expectEvaluation(player, 1);
    }

    std::vector<Bought> bought;

  private:
    // The container the second tanker cools and the one the crane lifts.
    static constexpr std::size_t kCooled = 17;
    static constexpr std::size_t kLifted = 18;
    static constexpr PixelPos kFirePark = {3150, 1040};
    // South of the containers, out of its cannon's reach of the fire, which would hold it there.
    static constexpr PixelPos kCoolPark = {3300, 1570};
    static constexpr PixelPos kCranePark = {3120, 1300};
    static constexpr PixelPos kDeconPark = {2200, 760};
    static constexpr std::array<PixelPos, kAmbulances> kAmbulanceParks = {
        {{2330, 560}, {2330, 660}, {2150, 900}}};
    // Where each of the three workers lying in the yard is laid down clean, in the order carried:
    // beside the truck, short of the factory's air.
    static constexpr std::array<PixelPos, kAmbulances> kLayDown = {
        {{2200, 640}, {2260, 620}, {2100, 840}}};
    // The workers lying in the yard as the suits come out, the weakest first; false unless there
    // are three.
    static bool workersWeakestFirst(std::array<std::int16_t, kAmbulances>& workers) {
        std::vector<std::int16_t> lying;
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type != -1 && Personen[i].casualty != 0)
                lying.push_back(static_cast<std::int16_t>(i));
        if (lying.size() != workers.size()) return false;
        std::stable_sort(lying.begin(), lying.end(),
                         [](std::int16_t a, std::int16_t b) { return P(a).energy < P(b).energy; });
        std::copy(lying.begin(), lying.end(), workers.begin());
        return true;
    }
    // Where the clean civilians are let go: west of the truck, out of the factory's air.
    static constexpr std::array<PixelPos, 6> kGathering = {
        {{1950, 760}, {1990, 760}, {2030, 760}, {1950, 800}, {1990, 800}, {2030, 800}}};

    // Each of the yard's vehicles on by a step: the first tanker's cannon on a burning cell, again
    // while any burns; the second's on the container it cools; the crane at its container; the
    // decontamination truck's suits out.
    std::array<int, 4> yard = {0, 0, 0, 0};
    void stepYard(ScriptedPlayer& player) {
        parkThenAct(player, bought[kFirstTanker].vehicle, kFirePark, yard[0],
                    [&] { return sprayBurningCell(player); });
        parkThenAct(player, bought[kFirstTanker + 1].vehicle, kCoolPark, yard[1],
                    [&] { return clickContainer(player, kCooled, kCursorWater); });
        parkThenAct(player, bought[kCrane].vehicle, kCranePark, yard[2],
                    [&] { return clickContainer(player, kLifted, kCursorRescue); });
        parkThenAct(player, bought[kDecon].vehicle, kDeconPark, yard[3], [&] {
            command(player, kCmdStaffOut);
            return true;
        });
        if (yard[0] == 2 && BurningCellCount != 0) yard[0] = 1;
    }

    // A vehicle at rest sent to its place, and there, once at rest again, the act tried until it
    // takes.
    void parkThenAct(ScriptedPlayer& player, std::int16_t v, PixelPos park, int& step,
                     const std::function<bool()>& act) {
        if (GameMode != 2 || step >= 2 || !atRest(v)) return;
        selectFahrzeug(player, v);
        if (step == 0) {
            clickWorldWith(player, static_cast<float>(park.x), static_cast<float>(park.y),
                           kCursorMove);
            if (F(v).orders != nullptr) step = 1;
            return;
        }
        if (act()) step = 2;
    }

    // The selected tanker's cannon on a burning map cell, under the water cursor.
    bool sprayBurningCell(ScriptedPlayer& player) {
        for (int c = 0; c < MapWidth; ++c)
            for (int r = 0; r < MapHeight; ++r) {
                const std::ptrdiff_t cell = brand::FireCellIndex(c, r);
                if (cell >= 0 && BrandStates[static_cast<std::size_t>(cell)].burning != 0 &&
                    waterOnCell(player, c, r))
                    return true;
            }
        return BurningCellCount == 0;
    }

    // A click on the container under the cursor the selection shows there.
    bool clickContainer(ScriptedPlayer& player, std::size_t slot, std::uint16_t cursor) {
        if (!hoverObject(player, slot) || CursorId != cursor) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return true;
    }
};

}  // namespace kv::test
