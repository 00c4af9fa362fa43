#pragma once
// Mission 18's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the forest fire (the campaign's last position), the video and the briefing,
// the way from the campaign map into the mission, and the win: tankers by the houses on the
// drainage line, by the containers and at the hedge to the north-east wood, an ambulance for
// whoever the drain covers hurt, a fire fighter who cuts the yard's gate open and the crane truck
// lifting a container. Waiting is done at speed 3.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "mission/panels/command_tables.h"
#include "movement/befehl_opcodes.h"
#include "persons/person_types.h"
#include "platform/window.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"

namespace kv::test {

class MissionEighteenMoves : public virtual PlayThroughSteps {
  protected:
    // In a running mission: EINSATZ over the options button, and the forest fire's entry
    // (campaign position 30); then the video ends, and the briefing is read on the map.
    void jumpToMissionEighteen(ScriptedPlayer& player) {
        jumpToMission(player, 30, "30 Waldbrand!", 18);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // From the campaign map into the mission without buying, and the game at speed 3.
    void intoThePlayUnbought(ScriptedPlayer& player) {
        player.key(VK_ESCAPE);
        player.mouse(400, 300);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
    }

    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kMetalCutter = 9;  // P02 with the cutter
    static constexpr std::size_t kPlaceF104 = 1;
    static constexpr std::size_t kPlaceF110 = 3;
    static constexpr std::size_t kGroupTruckBase = 1;
    static constexpr std::size_t kPlaceF102 = 0;  // at base 1
    static constexpr std::size_t kPlaceF201 = 2;
    static constexpr std::int8_t kStretcher = 5;  // P06
    static constexpr std::size_t kGate = 12;
    static constexpr std::size_t kFirstContainer = 28;
    static constexpr std::size_t kLastContainer = 30;
    static constexpr float kGateOpenX = 902.0f;

    // At base 0 six tankers with a fire fighter each, the crane truck and an ambulance with a
    // stretcher team and a medic, at base 1 the group truck with two fire fighters (its
    // compartment holds the metal cutters); into play at speed 3.
    void buyForTheWin(ScriptedPlayer& player) {
        forgetEarlierMissions();
        openStation(player);
        for (int k = 0; k < kTankers; ++k) buy(player, kPlaceF104, {{kFireFighter, false}});
        buy(player, kPlaceF110, {});
        buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        openStation(player, kGroupTruckBase);
        buy(player, kPlaceF102, {{kFireFighter, false}, {kFireFighter, false}});
        EXPECT_GT(Money, 0) << "within the mission's money";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        const std::vector<Bought> bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), kTankers + 3u);
        for (int k = 0; k < kTankers; ++k) tankers[k] = bought[static_cast<std::size_t>(k)].vehicle;
        crane = bought[kTankers].vehicle;
        ambulance = bought[kTankers + 1];
        ASSERT_EQ(ambulance.crew.size(), 2u);
        groupTruck = bought[kTankers + 2].vehicle;
        groupCrew = bought[kTankers + 2].crew;
        ASSERT_EQ(groupCrew.size(), 2u);
    }

    // Each vehicle, as it comes to rest, sent on to its stop; there the tanker by the north-east
    // hedge sets its cannon on the hedge's first bush, and the crane truck goes on
    // to a container.
    struct Hop {
        std::int16_t v;
        PixelPos stop;
        CellPos wet{-1, -1};
        int step = 0;              // 0 to be sent, 1 on its way, 2 done
        bool afterCovers = false;  // sent only once the drain covers have all blown
        // A point on the roads it drives to first; x below 0 none.
        PixelPos via{-1, -1};
    };
    static bool coversBlown() { return MissionScratch.S0 != 0 && MissionScratch.S1 == 0; }
    void stepConvoy(ScriptedPlayer& player) {
        for (Hop& h : convoy) {
            // A tanker that sets its cannon on a fire as it comes to its stop is there too.
            const bool there = std::hypot(F(h.v).x - static_cast<float>(h.stop.x),
                                          F(h.v).y - static_cast<float>(h.stop.y)) < kThere;
            if (h.step == 2 || !(atRest(h.v) || (h.step == 1 && there))) continue;
            if (h.step == 0 && h.afterCovers && !coversBlown()) continue;
            slowDown(player);
            if (h.step == 0) {
                const PixelPos first = h.via.x >= 0 ? h.via : h.stop;
                driveTo(player, h.v, static_cast<float>(first.x), static_cast<float>(first.y));
                h.step = 1;
            } else if (h.via.x >= 0) {
                h.via = {-1, -1};
                driveTo(player, h.v, static_cast<float>(h.stop.x), static_cast<float>(h.stop.y));
            } else {
                if (h.wet.column >= 0) wet(player, h.v, h.wet);
                if (h.v == crane) toTheContainer(player);
                h.step = 2;
            }
        }
    }
    bool parked() const {
        return std::all_of(convoy.begin(), convoy.end(), [](const Hop& h) { return h.step == 2; });
    }
    std::vector<Hop> convoy;
    std::vector<CasualtyRun> runs;

    // One step of the play: the convoy, the tankers on the burning houses, the ambulance to the
    // casualty, and the ticks at which the drain covers and the containers' smoke began. False
    // once the mission has ended.
    bool stepPlay(ScriptedPlayer& player) {
        if (GameMode != 2 || ::testing::Test::HasFatalFailure()) return false;
        noteHazards();
        stepConvoy(player);
        if (runs[0].casualty < 0) runs[0].casualty = firstCasualty();
        if (!stepCasualtyRuns(player, runs)) return false;
        if (TickCounter >= lastQuench + kQuenchEvery) {
            lastQuench = TickCounter;
            quenchHouses(player);
        }
        if (GameSpeed != 3) fast(player);
        return GameMode == 2;
    }
    std::uint32_t lastQuench = 0;
    static constexpr std::uint32_t kQuenchEvery = 40;

    // A hazard's first tick, with what burned then (map cells and houses).
    struct Hazard {
        std::uint32_t tick = 0;
        std::uint32_t burning = 0;
    };
    Hazard covers;
    Hazard smoke;
    Hazard swimmers;
    static constexpr std::uint32_t kFirstSwimmerDeadline = 6000;
    void noteHazards() {
        const auto note = [](Hazard& h, bool now) {
            if (h.tick == 0 && now)
                h = {TickCounter, static_cast<std::uint32_t>(BurningCellCount + BurningHouseCount)};
        };
        note(covers, MissionScratch.S0 != 0);
        bool smoking = false;
        for (std::size_t slot = kFirstContainer; slot <= kLastContainer; ++slot)
            smoking = smoking || SonderObjs[slot].type == kBurningContainer;
        note(smoke, smoking);
        note(swimmers, TickCounter >= kFirstSwimmerDeadline);
    }
    static constexpr std::int16_t kBurningContainer = 47;

    // Everything sent to its stop, the ambulance on its run.
    void driveIn(ScriptedPlayer& player) {
        covers = smoke = swimmers = {};
        convoy.clear();
        for (int k = 0; k < kTankers; ++k) convoy.push_back({tankers[k], kStops[k]});
        convoy[0].wet = kEastHedgeCell;
        // The tanker for the containers by the northern road to the link road first: sent off
        // while a vehicle ahead still stands on the northern road, it would take the heath
        // between the houses and come to the containers only as the covers blow.
        convoy[3].via = kLinkRoadTop;
        convoy.push_back({ambulance.vehicle, kAmbulanceStop});
        // The crane truck, heavy and slow, would come down the link road about the time the covers
        // blow, and the one beside the road would wreck it: it waits at the entry till they have
        // all gone up. Sent off while a vehicle ahead still stands on the northern road, it would
        // take the heath between the houses, far too slowly: the northern road to the link road
        // first.
        convoy.push_back({crane, {1040, 2200}, {-1, -1}, 0, true, kLinkRoadTop});
        convoy.push_back({groupTruck, {900, 815}});
        runs = {{ambulance.vehicle, ambulance.crew[0], ambulance.crew[1], -1, kAmbulanceStop, 1}};
        ASSERT_TRUE(playUntil(
            player, [&] { return !stepPlay(player) || parked(); }, 8000))
            << "tick " << TickCounter;
        ASSERT_EQ(GameMode, 2u) << MessageLine.data() << " tick " << TickCounter << " crane at "
                                << F(crane).x << " " << F(crane).y;
        EXPECT_TRUE(player.shot("play-m18-firebreak"));
    }
    // The northern road's end at the link road south, the way to the containers.
    static constexpr PixelPos kLinkRoadTop = {1060, 470};
    // The ambulance waits on the lake road by the containers, near the drain covers at the
    // shore, where an onlooker stands.
    static constexpr PixelPos kAmbulanceStop = {600, 2200};
    static constexpr float kThere = 40.0f;
    // The hedge's first bush: the fire leaps no gap onto a wet bush, and the bush after it lies
    // beyond its reach.
    static constexpr CellPos kEastHedgeCell = {119, 42};
    // The tankers' stops, in the order bought and sent: the end of the road below the north-east
    // hedge; by the houses on the drainage line from the farthest (the farther ones' way leads
    // past the nearer ones' stops); by the containers.
    static constexpr int kTankers = 6;
    static constexpr PixelPos kStops[kTankers] = {{3300, 1215}, {60, 1760},  {250, 1560},
                                                  {900, 2200},  {800, 1350}, {400, 1350}};

    // The middle of a map cell.
    static PixelPos CellMiddle(CellPos c) {
        return {kCellWidth * c.column - 16 * c.row + 8, kCellHeight * c.row + 14};
    }

    // The tanker's cannon set on a cell, under the water cursor.
    void wet(ScriptedPlayer& player, std::int16_t tanker, CellPos cell) {
        const PixelPos at = CellMiddle(cell);
        const auto x = static_cast<float>(at.x);
        const auto y = static_cast<float>(at.y);
        selectFahrzeug(player, tanker);
        centreView(player, x, y);
        player.mouseWorld(x, y);
        play(player, 2);
        ASSERT_EQ(CursorId, kCursorWater)
            << cell.column << " " << cell.row << " tick " << TickCounter << " at " << F(tanker).x
            << " " << F(tanker).y;
        player.clickWorld(x, y);
        play(player, 1);
    }

    // The group truck's crew out, and the first of them with a metal cutter from its
    // compartment.
    void takeCutter(ScriptedPlayer& player) {
        selectFahrzeug(player, groupTruck);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                return std::all_of(groupCrew.begin(), groupCrew.end(), [](std::int16_t c) {
                    return P(c).offMap == 0 && P(c).orders == nullptr;
                });
            },
            600));
        const std::int16_t cutter = groupCrew[0];
        selectPerson(player, cutter);
        clickFahrzeug(player, groupTruck);
        command(player, kCmdMetalCutter);
        ASSERT_TRUE(playUntil(
            player, [&] { return P(cutter).type == kMetalCutter && P(cutter).orders == nullptr; },
            600))
            << "type " << int{P(cutter).type};
    }

    // The cutter sent to the closed gate under cursor 19: it cuts the lock, and the gate slides
    // open.
    void cutTheGate(ScriptedPlayer& player) {
        const std::int16_t cutter = groupCrew[0];
        selectPerson(player, cutter);
        ASSERT_TRUE(hoverObject(player, kGate));
        ASSERT_EQ(CursorId, kCursorRescue);
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_NE(P(cutter).orders, nullptr);
        ASSERT_TRUE(playUntil(
            player, [] { return SonderObjs[kGate].x >= kGateOpenX; }, 1500))
            << "gate at " << SonderObjs[kGate].x << ", cutter at " << P(cutter).x << " "
            << P(cutter).y << " facing " << int{P(cutter).direction} << " anim "
            << int{P(cutter).anim} << " type " << int{P(cutter).type} << " order "
            << (P(cutter).orders != nullptr ? int{P(cutter).orders->opcode} : -1);
        EXPECT_TRUE(player.shot("play-m18-gate"));
    }

    // The crane truck, as soon as it stands by the containers, sent to the first of them that
    // does not burn, under cursor 19: it drives round to it and lifts it. The drain covers'
    // blasts set the containers alight, and a burning one cannot be lifted.
    void toTheContainer(ScriptedPlayer& player) {
        for (std::size_t slot = kFirstContainer; slot <= kLastContainer; ++slot)
            if (SonderObjs[slot].burning == 0) {
                container = slot;
                break;
            }
        ASSERT_LE(container, kLastContainer) << "every container burns";
        selectFahrzeug(player, crane);
        ASSERT_TRUE(hoverObject(player, container))
            << "mode " << GameMode << " tick " << TickCounter << " hover " << int{HoverKind} << " "
            << HoverIds[0] << " crane at " << F(crane).x << " " << F(crane).y;
        ASSERT_EQ(CursorId, kCursorRescue);
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_NE(F(crane).orders, nullptr);
    }
    // The crane truck has lifted its container.
    void liftContainer(ScriptedPlayer& player) {
        ASSERT_TRUE(playUntil(
            player, [&] { return atRest(crane); }, 1500));
        EXPECT_EQ(F(crane).type, kTypF110MD) << "crane at " << F(crane).x << " " << F(crane).y;
        EXPECT_EQ(SonderObjs[container].visible, 0);
        EXPECT_TRUE(player.shot("play-m18-container"));
    }
    std::size_t container = kLastContainer + 1;

    // The whole mission from its briefing: bought and driven in, the houses the drain covers set
    // alight put out, the casualty taken away, the gate cut, a container lifted, and the woods
    // burnt out.
    void winMissionEighteen(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyForTheWin(player));
        ASSERT_NO_FATAL_FAILURE(driveIn(player));
        ASSERT_NO_FATAL_FAILURE(takeCutter(player));
        ASSERT_NO_FATAL_FAILURE(cutTheGate(player));
        ASSERT_NO_FATAL_FAILURE(liftContainer(player));
        ASSERT_TRUE(playUntil(
            player, [&] { return !stepPlay(player); }, 12000))
            << "tick " << TickCounter;
        ASSERT_EQ(GameMode, 5u) << MessageLine.data() << " tick " << TickCounter << " houses "
                                << BurningHouseCount;
    }

    // The first casualty that is none of ours; -1 none yet.
    static std::int16_t firstCasualty() {
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            if (p.type != -1 && p.casualty != 0 && p.energy > 0 && p.offMap == 0)
                return static_cast<std::int16_t>(i);
        }
        return -1;
    }
    // Each tanker, while it has no orders, sets its cannon on the nearest burning house whose
    // middle lies within its reach.
    void quenchHouses(ScriptedPlayer& player) {
        for (const std::int16_t t : tankers) {
            if (!atRest(t) || F(t).orders != nullptr) continue;
            int best = -1;
            float bestDistance = kHouseReach;
            for (int h = 0; h < HouseCount; ++h) {
                const House& house = Houses[static_cast<std::size_t>(h)];
                if (house.type < 0 || house.burning == 0) continue;
                const HouseTyp& type = HouseTypOf(house);
                const float ci = house.x + type.extentI / 2.0f;
                const float cj = house.y + type.extentJ / 2.0f;
                const float d = std::hypot(32 * ci - 16 * cj - F(t).x, 28 * cj - F(t).y);
                if (d < bestDistance) {
                    best = h;
                    bestDistance = d;
                }
            }
            if (best >= 0) quenchHouseFrom(player, t, best);
        }
    }
    static constexpr float kHouseReach = 260.0f;

    std::int16_t tankers[kTankers] = {-1, -1, -1, -1, -1, -1};
    std::int16_t crane = -1;
    std::int16_t groupTruck = -1;
    Bought ambulance{-1, {}};
    std::vector<std::int16_t> groupCrew;
};

}  // namespace kv::test
