#pragma once
// Mission 28 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the factory fire, its video and briefing; at base 2 the decontamination truck
// with a fire fighter in a protective suit, at base 0 two tankers with a fire fighter each, the
// ambulances with a stretcher team and a medic each, and the crane.

#include <gtest/gtest.h>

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

    // The fire fought and the yard's units at work, until the mission ends: the first tanker's
    // cannon on each burning cell, the second's cooling a container, the crane lifting another,
    // each ambulance fetching its casualty, and the decontamination truck waiting west of the
    // factory ground.
    void fightAndRescue(ScriptedPlayer& player) {
        std::vector<CasualtyRun> runs;
        for (int k = 0; k < kAmbulances; ++k) {
            const Bought& b = bought[kFirstAmbulance + static_cast<std::size_t>(k)];
            ASSERT_EQ(b.crew.size(), 2u);
            runs.push_back({b.vehicle, b.crew[0], b.crew[1],
                            static_cast<std::int16_t>(kFirstCasualty + k), kAmbulanceParks[k]});
        }
        std::array<int, 4> steps = {0, 0, 0, 0};
        const bool done = playUntil(
            player,
            [&] {
                if (GameMode != 2 || ::testing::Test::HasFatalFailure()) return true;
                parkThenAct(player, bought[kFirstTanker].vehicle, kFirePark, steps[0],
                            [&] { return sprayBurningCell(player); });
                parkThenAct(player, bought[kFirstTanker + 1].vehicle, kCoolPark, steps[1],
                            [&] { return clickContainer(player, kCooled, kCursorWater); });
                parkThenAct(player, bought[kCrane].vehicle, kCranePark, steps[2],
                            [&] { return clickContainer(player, kLifted, kCursorRescue); });
                parkThenAct(player, bought[kDecon].vehicle, kDeconPark, steps[3],
                            [] { return true; });
                if (steps[0] == 2 && BurningCellCount != 0) steps[0] = 1;
                return !stepCasualtyRuns(player, runs);
            },
            15000);
        if (!done || GameMode != 5) {
            std::printf("steps %d %d %d %d, cells %u\n", steps[0], steps[1], steps[2], steps[3],
                        BurningCellCount);
            printCasualtyRuns(runs);
            for (std::size_t i = 0; i < Personen.size(); ++i)
                if (Personen[i].type != -1)
                    std::printf("person %zu type %d at %.0f %.0f energy %d contamination %d\n", i,
                                Personen[i].type, static_cast<double>(Personen[i].x),
                                static_cast<double>(Personen[i].y), Personen[i].energy,
                                Personen[i].contamination);
            std::printf("tick %u dead %u\n", TickCounter, ToteCount);
            player.shot("m28-stuck");
        }
        ASSERT_TRUE(done) << "tick " << TickCounter;
    }

    std::vector<Bought> bought;

  private:
    // The three workers lie in the yard, created after the six civilians.
    static constexpr std::int16_t kFirstCasualty = 6;
    // The container the second tanker cools and the one the crane lifts.
    static constexpr std::size_t kCooled = 17;
    static constexpr std::size_t kLifted = 18;
    static constexpr PixelPos kFirePark = {3150, 1040};
    // South of the containers, out of its cannon's reach of the fire, which would hold it there.
    static constexpr PixelPos kCoolPark = {3300, 1570};
    static constexpr PixelPos kCranePark = {3120, 1300};
    static constexpr PixelPos kDeconPark = {2150, 880};
    static constexpr std::array<PixelPos, kAmbulances> kAmbulanceParks = {
        {{2330, 560}, {2330, 660}, {2330, 820}}};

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
