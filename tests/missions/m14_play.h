#pragma once
// Mission 14's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the race track, the video and the briefing, the purchases at bases 0 and 1 and
// the drive in; for the win, the loose tyres carried off the track, the tanker's crew waiting
// aboard in the middle of the infield, a fire fighter sent to the start point, and after the crash
// (wherever it lies) the burning wreck put out, both drivers cut free, every casualty driven off
// and the track cleared.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "media/video.h"
#include "mission/panels/command_tables.h"
#include "missions/mission_checks.h"
#include "movement/befehl_opcodes.h"
#include "persons/person.h"
#include "persons/person_types.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv::test {

class MissionFourteenMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::int8_t kTyreCarrier = 45;
    static constexpr std::int8_t kExtinguisherCarrier = 8;
    static constexpr std::int8_t kCutterCarrier = 9;
    static constexpr std::size_t kPlaceF104 = 1;  // at base 0
    static constexpr std::size_t kPlaceF201 = 2;
    static constexpr std::size_t kPlaceF110 = 3;
    static constexpr std::size_t kCrewBase = 1;
    static constexpr std::size_t kPlaceF102 = 0;  // at base 1
    static constexpr std::int16_t kTyreTyp = 26;

    // In a running mission: EINSATZ over the options button, and the race track's entry
    // (campaign position 4); then the video ends, and the briefing is read on the map.
    void jumpToMissionFourteen(ScriptedPlayer& player) {
        jumpToMission(player, 4, W("04 Formel-1-Rennen!"), 14);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // Base 0: the tanker with two fire fighters, the crane and three ambulances with a stretcher
    // team each, one with a medic too; base 1: the crew van with a fire fighter for the cutter.
    // Back to the map, and into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        openStation(player);
        buy(player, kPlaceF104, {{kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF110, {});
        buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        buy(player, kPlaceF201, {{kStretcher, true}});
        buy(player, kPlaceF201, {{kStretcher, true}});
        toStation(player, kCrewBase);
        buy(player, kPlaceF102, {{kFireFighter, false}});
        EXPECT_GE(Money, 3000) << "the money line stays full";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        for (const Bought& b : BoughtVehicles()) {
            switch (F(b.vehicle).type) {
                case kTypF104:
                    tanker = b.vehicle;
                    tankerCrew = b.crew;
                    break;
                case kTypF102:
                    van = b.vehicle;
                    ASSERT_EQ(b.crew.size(), 1u);
                    cutter = b.crew[0];
                    break;
                case kTypF110:
                    crane = b.vehicle;
                    break;
                default:
                    ambulances.push_back(b);
                    break;
            }
        }
        ASSERT_GE(tanker, 0);
        ASSERT_GE(van, 0);
        ASSERT_GE(crane, 0);
        ASSERT_EQ(tankerCrew.size(), 2u);
        ASSERT_EQ(ambulances.size(), 3u);
    }

    // The track is wide: a scroll of the view may end short of a far point, and is repeated.
    void lookAt(ScriptedPlayer& player, float x, float y) {
        for (int k = 0; k < 4; ++k) {
            const float dx = x - static_cast<float>(ViewOrigin.x);
            const float dy = y - static_cast<float>(ViewOrigin.y);
            if (dx >= 150 && dx <= 500 && dy >= 110 && dy <= 370) return;
            centreView(player, x, y);
        }
    }
    void sendTo(ScriptedPlayer& player, std::int16_t v, PixelPos at) {
        clickFahrzeug(player, v);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(v));
        lookAt(player, static_cast<float>(at.x), static_cast<float>(at.y));
        clickWorldWith(player, static_cast<float>(at.x), static_cast<float>(at.y), kCursorMove);
        ASSERT_NE(F(v).orders, nullptr) << "vehicle " << v << " got no order";
    }
    void walkFar(ScriptedPlayer& player, std::int16_t p, PixelPos at) {
        clickPerson(player, p);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(p));
        lookAt(player, static_cast<float>(at.x), static_cast<float>(at.y));
        clickWorldWith(player, static_cast<float>(at.x), static_cast<float>(at.y), kCursorMove);
    }

    // Every vehicle, once in, to a stand of its own off the track: the tanker along the road
    // round the north of the track to its west side, where four tyres lie; the others on the
    // grass east of the road down the east side, apart so that none touches another.
    void parkOffTheTrack(ScriptedPlayer& player) {
        std::vector<std::pair<std::int16_t, PixelPos>> stands = {{tanker, kTankerStand},
                                                                 {van, kVanStand}};
        stands.push_back({crane, kEastStands[0]});
        for (std::size_t k = 0; k < ambulances.size(); ++k)
            stands.push_back({ambulances[k].vehicle, kEastStands[k + 1]});
        // Sent on as each comes in: one waiting at the drive-in end keeps the next from it.
        while (!stands.empty()) {
            const auto in = [&] {
                return std::find_if(stands.begin(), stands.end(),
                                    [](const auto& s) { return atRest(s.first); });
            };
            ASSERT_TRUE(playUntil(
                player, [&] { return in() != stands.end(); }, 3000))
                << "tick " << TickCounter << ", first waiting " << stands[0].first << " at "
                << F(stands[0].first).x << " " << F(stands[0].first).y;
            const auto next = in();
            slow(player);
            // One standing under another at the entry waits its turn behind the rest.
            if (!findFahrzeug(player, next->first)) {
                std::rotate(next, next + 1, stands.end());
                fast(player);
                play(player, 5);
                continue;
            }
            sendTo(player, next->first, next->second);
            if (::testing::Test::HasFatalFailure()) return;
            fast(player);
            stands.erase(next);
        }
        for (const std::int16_t v : {tanker, van}) {
            ASSERT_TRUE(playUntil(
                player, [&] { return atRest(v); }, 4000))
                << "vehicle " << v << " at " << F(v).x << " " << F(v).y << " tick " << TickCounter;
            slow(player);
            selectFahrzeug(player, v);
            command(player, kCmdStaffOut);
            fast(player);
        }
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                return P(cutter).offMap == 0 && P(cutter).orders == nullptr &&
                       P(tankerCrew[0]).offMap == 0 && P(tankerCrew[0]).orders == nullptr &&
                       P(tankerCrew[1]).offMap == 0 && P(tankerCrew[1]).orders == nullptr;
            },
            600));
    }

    // The person clicked onto the special object under the action cursor.
    void actOn(ScriptedPlayer& player, std::int16_t p, std::size_t slot) {
        slow(player);
        selectPerson(player, p);
        ASSERT_TRUE(hoverObject(player, slot)) << "object " << slot;
        ASSERT_EQ(CursorId, kCursorRescue) << "object " << slot;
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_NE(P(p).orders, nullptr) << "object " << slot;
        deselect(player);
    }

    // A fire fighter takes up the tyre under the action cursor, carries it to the point beside the
    // track and puts it down there.
    void carryTyre(ScriptedPlayer& player, std::int16_t carrier, std::size_t slot, PixelPos to) {
        ASSERT_NO_FATAL_FAILURE(actOn(player, carrier, slot));
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(carrier).orders == nullptr; }, 1500));
        ASSERT_EQ(P(carrier).type, kTyreCarrier) << "tyre " << slot << " not taken up";
        walkFar(player, carrier, to);
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(carrier).orders == nullptr; }, 3000));
        selectPerson(player, carrier);
        command(player, kCmdPutDownTyre);
        ASSERT_EQ(P(carrier).type, kFireFighter) << "tyre " << slot << " not put down";
        ASSERT_EQ(SonderObjs[slot].visible, 1);
        deselect(player);
    }

    // A fire engine clicked onto grass aims its cannon there and drives up to it first: the way
    // to take it off the roads and the track. It sprays there until its next order.
    void driveOntoGrass(ScriptedPlayer& player, std::int16_t v, PixelPos at) {
        slow(player);
        clickFahrzeug(player, v);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(v));
        lookAt(player, static_cast<float>(at.x), static_cast<float>(at.y));
        clickWorldWith(player, static_cast<float>(at.x), static_cast<float>(at.y), kCursorWater);
        ASSERT_NE(F(v).orders, nullptr) << "vehicle " << v << " got no order";
        deselect(player);
        ASSERT_TRUE(waitUntil(
            player,
            [&] { return F(v).orders == nullptr || F(v).orders->opcode == kOpCannonAtCell; }, 3000))
            << "vehicle " << v << " at " << F(v).x << " " << F(v).y;
    }

    // A person takes the equipment from the vehicle beside it.
    void takeFrom(ScriptedPlayer& player, std::int16_t p, std::int16_t v, std::uint16_t cmd,
                  std::int8_t carrying) {
        selectPerson(player, p);
        clickFahrzeug(player, v);
        command(player, cmd);
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(p).type == carrying && P(p).orders == nullptr; }, 1500))
            << "person " << p << " type " << int{P(p).type} << ", tick " << TickCounter;
    }

    // The tyres carried off, the race started from the start point; the video runs, and part
    // two begins.
    void startTheRace(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(parkOffTheTrack(player));
        for (const TyreRun& t : kTyreRuns) {
            const std::int16_t carrier = t.byVan ? cutter : tankerCrew[t.crew];
            ASSERT_NO_FATAL_FAILURE(carryTyre(player, carrier, t.slot, t.to));
        }
        std::printf("the tyres off at tick %u\n", TickCounter);
        // The tanker's crew takes the extinguishers now: the burning wreck will not wait.
        for (const std::int16_t p : tankerCrew)
            ASSERT_NO_FATAL_FAILURE(
                takeFrom(player, p, tanker, kCmdExtinguisher, kExtinguisherCarrier));
        // The crash site is drawn only as part two starts: the crew waits aboard in the middle
        // of the infield, from where the tanker reaches any of the four sites in time.
        ASSERT_NO_FATAL_FAILURE(boardAll(player, tanker, tankerCrew));
        ASSERT_NO_FATAL_FAILURE(driveOntoGrass(player, tanker, kCentralWait));
        // The van waits beside the start point, to take its man from there to the site.
        slow(player);
        sendTo(player, van, kVanAtTheStart);
        ASSERT_TRUE(waitUntil(
            player, [&] { return atRest(van); }, 3000))
            << "the van at " << F(van).x << " " << F(van).y;
        slow(player);
        selectPerson(player, cutter);
        lookAt(player, 2838, 1100);
        clickWorldWith(player, 2838, 1100, kCursorRescue);
        ASSERT_NE(P(cutter).orders, nullptr) << "the track is not clear";
        deselect(player);
        ASSERT_TRUE(waitUntil(
            player, [] { return VideoStage == kVideoMidMission || PartTwo != 0; }, 3000));
        if (PartTwo == 0) {
            ASSERT_TRUE(playBackend().videoDevice().finishVideo());
            play(player, 2);
        }
        ASSERT_EQ(PartTwo, 1);
        ASSERT_EQ(GameMode, 2u);
        std::printf("part two at the site (%.0f, %.0f)\n",
                    static_cast<double>(SonderObjs[kWreck2].x),
                    static_cast<double>(SonderObjs[kWreck2].y));
    }

    struct TyreRun {
        std::size_t slot;
        bool byVan;
        std::size_t crew;
        PixelPos to;
    };
    // Each tyre to the grass beside the track, west of the west side, east of the grid's corner
    // and into the infield.
    static constexpr std::array<TyreRun, 6> kTyreRuns = {{
        {33, false, 0, {400, 900}},
        {35, false, 1, {400, 1140}},
        {34, false, 0, {400, 1030}},
        {36, false, 1, {1030, 540}},
        {31, true, 0, {4140, 860}},
        {32, true, 0, {4140, 950}},
    }};
    static constexpr std::int16_t kWreck2 = 19;
    static constexpr PixelPos kTankerStand = {300, 1000};
    static constexpr PixelPos kCentralWait = {2680, 1430};
    static constexpr PixelPos kVanStand = {4900, 900};
    static constexpr std::array<PixelPos, 4> kEastStands = {
        {{5060, 560}, {5060, 720}, {5060, 1060}, {5060, 1400}}};

    // ---- part two ------------------------------------------------------------------------

    // Where the units stand for the crash site the race drew: the tanker on the track beside the
    // burning wreck, and once its crew is out aside on the nearest road; the van and the
    // ambulances on the roads or the grass outside the loop (north of the track's north road,
    // where a queue of them on the road would lock on the way home).
    struct SiteStands {
        PixelPos wreck2;  // wreck 2's position, which tells the site
        PixelPos tanker;
        PixelPos tankerAside;
        PixelPos van;
        std::array<PixelPos, 3> ambulances;
    };
    // clang-format off
    static constexpr std::array<SiteStands, 4> kSiteStands = {{
        {{4470, 856}, {4400, 1030}, {4900, 1330}, {4900, 1000}, {{{5060, 880}, {5060, 1060}, {4900, 1100}}}},
        {{4030, 2196}, {3900, 2230}, {4900, 2240}, {4000, 2060}, {{{5060, 2200}, {5060, 2060}, {5060, 1900}}}},
        {{750, 1416}, {900, 1330}, {300, 1250}, {1060, 1250}, {{{180, 1400}, {180, 1560}, {180, 1720}}}},
        {{800, 556}, {1030, 610}, {600, 420}, {1000, 420}, {{{1250, 330}, {1450, 330}, {1650, 330}}}},
    }};
    // clang-format on
    static const SiteStands& StandsHere() {
        for (const SiteStands& s : kSiteStands)
            if (static_cast<int>(SonderObjs[kWreck2].x) == s.wreck2.x &&
                static_cast<int>(SonderObjs[kWreck2].y) == s.wreck2.y)
                return s;
        ADD_FAILURE() << "no crash site at wreck 2's place";
        return kSiteStands[0];
    }

    static bool idle(std::int16_t p) { return P(p).offMap == 0 && P(p).orders == nullptr; }

    // Everyone of the vehicle's crew who is out gets in, each by the vehicle's boarding command.
    void boardAll(ScriptedPlayer& player, std::int16_t v, const std::vector<std::int16_t>& crew) {
        for (const std::int16_t p : crew) {
            if (P(p).offMap != 0) continue;
            ASSERT_TRUE(waitUntil(
                player, [&] { return P(p).orders == nullptr; }, 1500));
            selectPerson(player, p);
            clickFahrzeug(player, v);
            command(player, kCmdBoard);
        }
        ASSERT_TRUE(waitUntil(
            player,
            [&] {
                return std::all_of(crew.begin(), crew.end(),
                                   [](std::int16_t p) { return P(p).offMap != 0; });
            },
            3000))
            << "the crew of " << v << " not aboard, tick " << TickCounter << " at " << F(v).x << " "
            << F(v).y;
        deselect(player);
    }
    // The vehicle sent: its staff out where it comes to rest.
    void staffOutThere(ScriptedPlayer& player, std::int16_t v) {
        ASSERT_TRUE(waitUntil(
            player, [&] { return atRest(v); }, 3000))
            << "vehicle " << v << " at " << F(v).x << " " << F(v).y << ", game mode " << GameMode
            << ": " << Cp1252ToUtf8(MessageLine.data());
        selectFahrzeug(player, v);
        command(player, kCmdStaffOut);
        deselect(player);
    }

    // The tanker drives its crew from the infield to the site and lets them out; they put the
    // burning wreck out while the van's man takes the cutter and frees the driver of the first
    // wreck, then the other's once the fire is out.
    void fightTheFireAndCut(ScriptedPlayer& player) {
        const SiteStands& here = StandsHere();
        slow(player);
        sendTo(player, tanker, here.tanker);
        // The van's man boards it beside the start point, and it takes him to the site too.
        ASSERT_NO_FATAL_FAILURE(boardAll(player, van, {cutter}));
        slow(player);
        sendTo(player, van, here.van);
        ASSERT_NO_FATAL_FAILURE(staffOutThere(player, tanker));
        ASSERT_TRUE(waitUntil(
            player, [&] { return idle(tankerCrew[0]) && idle(tankerCrew[1]); }, 300));
        for (const std::int16_t p : tankerCrew) ASSERT_NO_FATAL_FAILURE(actOn(player, p, kWreck3));
        slow(player);
        sendTo(player, tanker, here.tankerAside);
        // The ambulances set off for the site at once: the casualties bleed meanwhile.
        for (std::size_t k = 0; k < ambulances.size(); ++k) {
            const std::int16_t v = ambulances[k].vehicle;
            // One whose stand off the track is its place at this site already stays.
            if (std::abs(F(v).x - static_cast<float>(here.ambulances[k].x)) < 40 &&
                std::abs(F(v).y - static_cast<float>(here.ambulances[k].y)) < 40)
                continue;
            lookAt(player, F(v).x, F(v).y);
            sendTo(player, v, here.ambulances[k]);
        }
        fast(player);
        std::printf("extinguishing from tick %u\n", TickCounter);
        ASSERT_NO_FATAL_FAILURE(staffOutThere(player, van));
        ASSERT_TRUE(waitUntil(
            player, [&] { return idle(cutter); }, 300));
        ASSERT_NO_FATAL_FAILURE(takeFrom(player, cutter, van, kCmdMetalCutter, kCutterCarrier));
        drivers[0] = SonderObjs[kWreck1].user;
        drivers[1] = SonderObjs[kWreck3].user;
        ASSERT_NO_FATAL_FAILURE(actOn(player, cutter, kWreck1));
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(drivers[0]).offMap == 0; }, 2000))
            << "the first driver, tick " << TickCounter;
        ASSERT_TRUE(waitUntil(
            player, [&] { return SonderObjs[kWreck3].type == kPutOutWreck; }, 2400))
            << "the fire, tick " << TickCounter;
        std::printf("the fire out at tick %u\n", TickCounter);
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(cutter).orders == nullptr; }, 600));
        ASSERT_NO_FATAL_FAILURE(actOn(player, cutter, kWreck3));
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(drivers[1]).offMap == 0; }, 2000))
            << "the second driver, tick " << TickCounter;
        std::printf("both drivers free at tick %u\n", TickCounter);
    }

    // The three casualties, each fetched by an ambulance; the medic first brings the second
    // driver, weak from the fire, up to the ambulance's limit.
    void takeTheCasualtiesAway(ScriptedPlayer& player) {
        const SiteStands& here = StandsHere();
        std::int16_t marshal = -1;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i)
            if (P(i).type == 53 && P(i).casualty != 0 && i != drivers[0] && i != drivers[1])
                marshal = i;
        ASSERT_GE(marshal, 0);
        std::vector<CasualtyRun> runs;
        const std::array<std::int16_t, 3> casualties = {drivers[1], drivers[0], marshal};
        for (std::size_t k = 0; k < ambulances.size(); ++k) {
            const Bought& b = ambulances[k];
            // Sent to its place already: it gets its staff out there.
            runs.push_back({b.vehicle, b.crew[0], b.crew.back(), -1, here.ambulances[k], 1});
        }
        // The medic's ambulance goes first, and its medic treats the driver where he lies.
        std::sort(runs.begin(), runs.end(), [](const CasualtyRun& a, const CasualtyRun& b) {
            return a.medic != a.team && b.medic == b.team;
        });
        runs[1].casualty = casualties[1];
        runs[2].casualty = casualties[2];
        bool treated = false;
        const auto home = [](const CasualtyRun& r) { return r.step >= kCasualtyRunHome; };
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (!stepCasualtyRuns(player, runs)) return true;
                const CasualtyRun& first = runs[0];
                if (!treated && first.step >= 2 && idle(first.medic)) {
                    slow(player);
                    selectPerson(player, first.medic);
                    clickPerson(player, casualties[0]);
                    deselect(player);
                    fast(player);
                    treated = P(first.medic).orders != nullptr;
                }
                if (treated && runs[0].casualty < 0 && P(casualties[0]).energy >= 330000)
                    runs[0].casualty = casualties[0];
                return std::all_of(runs.begin(), runs.end(), home);
            },
            6000))
            << [&] {
                   printCasualtyRuns(runs);
                   player.shot("play-m14-stuck");
                   return "tick " + std::to_string(TickCounter) + " treated " +
                          std::to_string(treated) + " energy " +
                          std::to_string(P(casualties[0]).energy);
               }();
        ASSERT_EQ(GameMode, 2u);
        std::printf("the casualties off at tick %u\n", TickCounter);
    }

    // Who and what stands on the track, as the mission's check sees it.
    static std::string OnTheTrack() {
        std::string out;
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            if (!PersonInWorld(p) || (p.controlFlags & kPersonController) != 0) continue;
            out += "\nperson " + std::to_string(i) + " type " + std::to_string(p.type) + " at " +
                   std::to_string(static_cast<int>(p.x)) + " " +
                   std::to_string(static_cast<int>(p.y)) + " casualty " +
                   std::to_string(p.casualty);
        }
        for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
            const Fahrzeug& v = Fahrzeuge[i];
            if (!FahrzeugInWorld(v)) continue;
            out += "\nvehicle " + std::to_string(i) + " type " + std::to_string(v.type) + " at " +
                   std::to_string(static_cast<int>(v.x)) + " " +
                   std::to_string(static_cast<int>(v.y));
            for (const Befehl* b = v.orders; b != nullptr; b = b->next)
                out += " order " + std::to_string(b->opcode);
        }
        for (std::size_t s = 0; s < SonderObjs.size(); ++s)
            if (SonderObjs[s].type == kTyreTyp)
                out += "\ntyre " + std::to_string(s) + " visible " +
                       std::to_string(SonderObjs[s].visible) + " at " +
                       std::to_string(static_cast<int>(SonderObjs[s].x)) + " " +
                       std::to_string(static_cast<int>(SonderObjs[s].y));
        return out;
    }

    // The fire fighters back aboard, and every vehicle off the track.
    void clearTheTrack(ScriptedPlayer& player) {
        // Each fire fighter still out is sent aboard whenever he stands idle; the mission is won
        // as soon as nobody stands on the track, whether or not all are in by then.
        std::vector<std::pair<std::int16_t, std::int16_t>> crew = {
            {tankerCrew[0], tanker}, {tankerCrew[1], tanker}, {cutter, van}};
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (GameMode != 2) return true;
                for (const auto& [p, v] : crew) {
                    if (!idle(p)) continue;
                    slow(player);
                    selectPerson(player, p);
                    clickFahrzeug(player, v);
                    command(player, kCmdBoard);
                    deselect(player);
                    fast(player);
                    return GameMode != 2;
                }
                return false;
            },
            4000))
            << "tick " << TickCounter << OnTheTrack();
        ASSERT_EQ(GameMode, 5u) << std::string(MessageLine.data());
    }

    // The whole mission from its briefing read on the campaign map: bought, the race started, the
    // crash dealt with, and won.
    void winMissionFourteen(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyAndEnter(player));
        ASSERT_NO_FATAL_FAILURE(startTheRace(player));
        ASSERT_NO_FATAL_FAILURE(fightTheFireAndCut(player));
        ASSERT_NO_FATAL_FAILURE(takeTheCasualtiesAway(player));
        ASSERT_NO_FATAL_FAILURE(clearTheTrack(player));
    }

    // On the infield's grass beside the start point.
    static constexpr PixelPos kVanAtTheStart = {2960, 1230};
    static constexpr std::size_t kWreck1 = 18;
    static constexpr std::size_t kWreck3 = 20;
    static constexpr std::int16_t kPutOutWreck = 24;
    std::array<std::int16_t, 2> drivers = {-1, -1};

    std::int16_t tanker = -1;
    std::int16_t van = -1;
    std::int16_t crane = -1;
    std::int16_t cutter = -1;
    std::vector<std::int16_t> tankerCrew;
    std::vector<Bought> ambulances;
};

}  // namespace kv::test
