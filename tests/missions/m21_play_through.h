#pragma once
// Mission 21 played by clicks and keys, for its own whole-game tests and the whole campaign's:
// from a running mission, the mission jump to the airliner's campaign position, its video, the
// briefing on the campaign map, and the way into the mission; for the win, nine ambulances bought
// at base 0, each fetching one casualty before the burning engine blows up; or won by the rescue
// tasks at the aircraft.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "mission/campaign_tables.h"
#include "mission/mission_fixture.h"
#include "mission/panels/command_tables.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person_types.h"
#include "screens/karte.h"
#include "screens/mission_jump.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "world/level_map.h"

namespace kv::test {

class MissionTwentyOneMoves : public virtual PlayThroughSteps {
  protected:
    // Over the options button, the mission-jump word opens the list; its entry for campaign
    // position 28 starts the mission with its video. The video ends through finishVideo.
    void jumpToMissionTwentyOne(ScriptedPlayer& player, const std::function<void()>& finishVideo) {
        ASSERT_EQ(GameMode, 2u);
        player.mouse(700, 380);
        play(player, 1);
        for (const char c : std::string_view("EINSATZ")) player.key(static_cast<WParam>(c));
        play(player, 1);
        ASSERT_EQ(GameMode, 11u) << "the mission jump is open";
        const int position = CampaignPositionOf(21);
        EXPECT_EQ(JumpEntryText(position), "28 Verkehrsflugzeug notgelandet!");
        const JumpBox box = BuildJumpBoxes()[static_cast<std::size_t>(position)];
        player.click(box.x + 20, box.y + 10);
        play(player, 1);
        finishVideo();
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        ASSERT_EQ(MissionNummer, 21);
    }
    // The briefing read to its end, then the camera box into the mission at full speed.
    void briefAndEnter(ScriptedPlayer& player) {
        readBriefing(player);
        player.click(kMapCamX + 5, kMapCamY + 5);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u);
        fast(player);
    }

    // The briefing, then at base 0 one ambulance for each casualty, each with a stretcher team
    // and a medic, and into the mission at full speed.
    void buyAmbulancesAndEnter(ScriptedPlayer& player) {
        readBriefing(player);
        openStation(player);
        for (int i = 0; i < kCasualties; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        ASSERT_GE(Money, 0);
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
    }

    // Each ambulance, once it stands at the entry, drives to its place on the field south of the
    // casualties; there its team and medic get out, the team fetches its casualty, both board
    // again, and the ambulance goes home as soon as its patient, cared for on board, is strong
    // enough for the drive. Ends when the mission does.
    void rescueEveryCasualty(ScriptedPlayer& player) {
        const std::vector<Bought> bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), static_cast<std::size_t>(kCasualties));
        std::vector<std::int16_t> casualties;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i)
            if (P(i).type != -1 && P(i).casualty != 0) casualties.push_back(i);
        ASSERT_EQ(casualties.size(), static_cast<std::size_t>(kCasualties));
        std::vector<CasualtyRun> runs;
        for (std::size_t k = 0; k < bought.size(); ++k) {
            ASSERT_EQ(bought[k].crew.size(), 2u);
            const std::int16_t casualty = casualties[kRescueOrder[k].casualty];
            runs.push_back({bought[k].vehicle, bought[k].crew[0], bought[k].crew[1], casualty,
                            kRescueOrder[k].park});
        }
        const bool done = playUntil(
            player, [&] { return !stepCasualtyRuns(player, runs); }, 12000);
        if (!done || GameMode != 5) {
            printCasualtyRuns(runs);
            player.shot("m21-stuck");
        }
        ASSERT_TRUE(done) << "tick " << TickCounter;
        ASSERT_EQ(GameMode, 5u) << std::string(MessageLine.data());
    }

    // The whole mission from its campaign map, the video run out: briefed, the ambulances bought
    // and every casualty fetched; ends on the won banner.
    void winMissionTwentyOne(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyAmbulancesAndEnter(player));
        ASSERT_NO_FATAL_FAILURE(rescueEveryCasualty(player));
    }

    // The whole mission by the rescue tasks at the aircraft, as the whole campaign plays it:
    // jumped to, briefed, the vehicles bought at three stations; both cannons on the burning
    // engine, the ladder's basket at the front door, a fire fighter with a metal cutter up in the
    // basket opening the door, the cushion crew at the second exit catching every passenger who
    // jumps, a wanderer pulled out of the water, laid down, treated and driven off, and every
    // casualty fetched; ends on the won banner.
    void winMissionTwentyOneAtTheAircraft(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(jumpToMissionTwentyOne(
            player, [this] { ASSERT_TRUE(playBackend().videoDevice().finishVideo()); }));
        ASSERT_NO_FATAL_FAILURE(buyForTheAircraftAndEnter(player));
        ASSERT_NO_FATAL_FAILURE(workAtTheAircraft(player));
    }

  protected:
    // The aircraft's vehicles and staff, once bought.
    std::int16_t commandCentre = -1;
    std::int16_t ladder = -1;
    std::int16_t tanker = -1;       // F104, with the fire fighter who pulls a wanderer out
    std::int16_t cannonTruck = -1;  // F105
    std::int16_t toolTruck = -1;    // F108, with the cushion crew and the door's cutter
    std::int16_t puller = -1;
    std::int16_t cushionCrew = -1;
    std::int16_t cutter = -1;
    std::int16_t wanderer = -1;

    // The briefing; at base 2 the equipment truck with a cushion crew and a fire fighter, at base
    // 1 a second cannon, at base 0 the ladder, a tanker with a fire fighter and an ambulance with
    // a stretcher team and a medic for each casualty and one for a wanderer; into the mission at
    // full speed.
    void buyForTheAircraftAndEnter(ScriptedPlayer& player) {
        readBriefing(player);
        openStation(player, 2);
        // A command centre first: without one, ten vehicles are all a mission may buy.
        buy(player, kPlaceF101, {});
        buy(player, kPlaceF108, {{kCushionCrewTyp, true}, {kFireFighter, false}});
        toStation(player, 1);
        buy(player, kPlaceF105, {});
        toStation(player, 0);
        buy(player, kPlaceF106, {});
        buy(player, kPlaceF104, {{kFireFighter, false}});
        for (int i = 0; i <= kCasualties; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        ASSERT_GE(Money, 0);
        leaveStationForTheMission(player);
        fast(player);
        const std::vector<Bought> bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), static_cast<std::size_t>(kCasualties + 6));
        for (const Bought& b : bought) {
            switch (F(b.vehicle).type) {
                case kTypF108:
                    toolTruck = b.vehicle;
                    ASSERT_EQ(b.crew.size(), 2u);
                    cushionCrew = b.crew[0];
                    cutter = b.crew[1];
                    break;
                case kTypF101:
                    commandCentre = b.vehicle;
                    break;
                case kTypF105:
                    cannonTruck = b.vehicle;
                    break;
                case kTypF106:
                    ladder = b.vehicle;
                    break;
                case kTypF104:
                    tanker = b.vehicle;
                    ASSERT_EQ(b.crew.size(), 1u);
                    puller = b.crew[0];
                    break;
                default:
                    ASSERT_EQ(b.crew.size(), 2u);
                    ambulances.push_back(b);
                    break;
            }
        }
        ASSERT_EQ(P(cushionCrew).type, kCushionCrewTyp);
        ASSERT_EQ(ambulances.size(), static_cast<std::size_t>(kCasualties + 1));
    }

    // The frames of a wait, in which the ambulances go on with their casualties; whether done came
    // within max frames. The mission may end meanwhile.
    bool waitTending(ScriptedPlayer& player, const std::function<bool()>& done, int max) {
        fast(player);
        return playUntil(
            player, [&] { return !stepCasualtyRuns(player, aircraftRuns) || done(); }, max);
    }

    void workAtTheAircraft(ScriptedPlayer& player) {
        std::vector<std::int16_t> casualties;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i)
            if (P(i).type != -1 && P(i).casualty != 0) casualties.push_back(i);
        ASSERT_EQ(casualties.size(), static_cast<std::size_t>(kCasualties));
        // The last casualty is held back until the wanderer is out: fetching it would win the
        // mission first.
        for (std::size_t k = 0; k < static_cast<std::size_t>(kCasualties); ++k) {
            const Bought& b = ambulances[k];
            const std::int16_t casualty = k + 1 == static_cast<std::size_t>(kCasualties)
                                              ? static_cast<std::int16_t>(-1)
                                              : casualties[kRescueOrder[k].casualty];
            aircraftRuns.push_back({b.vehicle, b.crew[0], b.crew[1], casualty, kAircraftParks[k]});
        }
        const std::int16_t heldBack = casualties[kRescueOrder[kCasualties - 1].casualty];
        ASSERT_NO_FATAL_FAILURE(sendInTheAircraftVehicles(player));
        ASSERT_NO_FATAL_FAILURE(ladderToTheDoor(player));
        ASSERT_NO_FATAL_FAILURE(cushionAtTheSecondExit(player));
        ASSERT_NO_FATAL_FAILURE(openTheDoor(player));
        ASSERT_NO_FATAL_FAILURE(catchThePassengers(player));
        ASSERT_NO_FATAL_FAILURE(pullAWandererOut(player));
        ASSERT_NO_FATAL_FAILURE(careForTheWanderer(player));
        aircraftRuns.back().casualty = heldBack;
        const bool done = waitTending(
            player, [] { return GameMode != 2; }, 12000);
        if (!done || GameMode != 5) {
            printCasualtyRuns(aircraftRuns);
            player.shot("m21-aircraft-stuck");
        }
        ASSERT_TRUE(done) << "tick " << TickCounter;
        ASSERT_EQ(GameMode, 5u) << std::string(MessageLine.data());
    }

    // The vehicle's cannon on the engine, at the point named as for hoverEngine; whether it took
    // the order.
    bool cannonOnTheEngine(ScriptedPlayer& player, std::int16_t v, bool high) {
        selectFahrzeug(player, v);
        if (!hoverEngine(player, high)) return false;
        EXPECT_EQ(CursorId, kCursorWater);
        player.click(MouseX, MouseY);
        play(player, 1);
        return F(v).orders != nullptr;
    }

    // The mouse on the burning engine's picture: on its highest row that shows it, or on its
    // lowest.
    bool hoverEngine(ScriptedPlayer& player, bool high) {
        if (!high) return hoverObject(player, kEngineSlot);
        constexpr int kSteadyFrames = 4;
        const auto onEngine = [] {
            return HoverKind == kHoverSonderObj && HoverIds[0] == kEngineSlot;
        };
        const SonderObj& o = SonderObjs[kEngineSlot];
        const SonderObjTyp* typ = nullptr;
        const FrameSet* f = SonderObjFrame(o, &typ);
        if (f == nullptr) return false;
        const float top = o.y - static_cast<float>(static_cast<int>(o.z));
        centreView(player, o.x + static_cast<float>(f->dx + f->width / 2),
                   top + static_cast<float>(f->dy + f->height / 2));
        for (int y = f->dy; y < f->dy + f->height; y += 3)
            for (int x = f->dx + 1; x < f->dx + f->width; x += 3) {
                player.mouseWorld(o.x + static_cast<float>(x), top + static_cast<float>(y));
                play(player, 1);
                // The flames flicker: a point counts once it shows the engine on a few frames
                // running.
                int shown = 0;
                while (shown < kSteadyFrames && onEngine()) {
                    play(player, 1);
                    ++shown;
                }
                if (shown == kSteadyFrames) return true;
            }
        return false;
    }

    std::string basket() const {
        const KanzelState& k = *F(ladder).kanzel;
        char s[128];
        std::snprintf(s, sizeof s, " [basket column %d position %d persons %d order %d]", k.column,
                      k.position, k.persons, HeadBefehlOpcode(F(ladder)));
        return where(ladder) + s;
    }

    // As each comes in: both cannons on the burning engine, the ladder to the front door's place,
    // the equipment truck onto the field south of the fuselage. The ambulances go on meanwhile.
    void sendInTheAircraftVehicles(ScriptedPlayer& player) {
        // Each cannon truck first to its stand on the lane, the only ground near the engine that
        // shows a drive (what can burn shows the water cursor); from there the cannon on the
        // engine. Out of reach, the truck drives at the point aimed at until it is in reach: the
        // point is chosen so that the truck comes to stand on the grass clear of the lane, by
        // which the ambulances go home.
        int tankerStep = 0;
        int cannonStep = 0;
        const auto toTheEngine = [&](std::int16_t v, int& step, PixelPos stand, bool aimHigh) {
            if (step == 2 || !atRest(v)) return;
            slow(player);
            if (step == 1) {
                if (cannonOnTheEngine(player, v, aimHigh)) step = 2;
                return;
            }
            // At the entry others may stand over it: tried again on a later frame.
            deselect(player);
            if (!findFahrzeug(player, v)) return;
            player.click(MouseX, MouseY);
            play(player, 1);
            if (SelectedIndex != static_cast<std::uint16_t>(v)) return;
            clickWorldWith(player, stand.x, stand.y, kCursorMove);
            if (F(v).orders != nullptr) step = 1;
        };
        bool ladderSent = false;
        bool toolsSent = false;
        bool centreSent = false;
        // The command centre only makes room at the entry: on along the road, where the ground
        // takes it.
        const auto aside = [&](std::int16_t v) {
            for (const auto& [dx, dy] : {std::pair{250.0f, -120.0f},
                                         {250.0f, 0.0f},
                                         {150.0f, -200.0f},
                                         {350.0f, -200.0f},
                                         {200.0f, 100.0f}}) {
                selectFahrzeug(player, v);
                centreView(player, F(v).x + dx, F(v).y + dy);
                player.mouseWorld(F(v).x + dx, F(v).y + dy);
                play(player, 2);
                if (CursorId != kCursorMove) continue;
                player.clickWorld(F(v).x + dx, F(v).y + dy);
                play(player, 1);
                if (F(v).orders != nullptr) return true;
            }
            return false;
        };
        ASSERT_TRUE(waitTending(
            player,
            [&] {
                toTheEngine(tanker, tankerStep, kTankerLaneStand, true);
                toTheEngine(cannonTruck, cannonStep, kCannonLaneStand, false);
                if (!ladderSent && atRest(ladder)) {
                    slow(player);
                    selectFahrzeug(player, ladder);
                    clickWorldWith(player, kDoorPlace.x, kDoorPlace.y, kCursorRescue);
                    ladderSent = F(ladder).orders != nullptr;
                }
                if (!toolsSent && atRest(toolTruck)) {
                    slow(player);
                    driveTo(player, toolTruck, kToolTruckStand.x, kToolTruckStand.y);
                    toolsSent = F(toolTruck).orders != nullptr;
                }
                if (!centreSent && atRest(commandCentre)) {
                    slow(player);
                    centreSent = aside(commandCentre);
                }
                if (GameSpeed != 3) fast(player);
                return centreSent && tankerStep == 2 && cannonStep == 2 && ladderSent && toolsSent;
            },
            6000))
            << where(tanker) << where(cannonTruck) << where(ladder) << where(toolTruck)
            << where(commandCentre);
    }

    // The ladder set up at the front door's place, and its basket sent to the door.
    void ladderToTheDoor(ScriptedPlayer& player) {
        ASSERT_TRUE(waitTending(
            player, [&] { return (F(ladder).anim == 3 || F(ladder).anim == 13) && atRest(ladder); },
            3000))
            << basket();
        slow(player);
        selectFahrzeug(player, ladder);
        clickWorldWith(player, kDoorPlace.x, kDoorPlace.y, kCursorRescue);
        ASSERT_TRUE(waitTending(
            player, [&] { return F(ladder).orders == nullptr && F(ladder).kanzel->column == 2; },
            1500))
            << basket();
        centreView(player, F(ladder).x, F(ladder).y - 60);
        EXPECT_TRUE(player.shot(shotPrefix + "-basket-at-the-door"));
    }

    // The equipment truck's staff out: the cushion crew to the second exit's place, the fire
    // fighter with the truck's metal cutter.
    void cushionAtTheSecondExit(ScriptedPlayer& player) {
        ASSERT_TRUE(waitTending(
            player, [&] { return atRest(toolTruck); }, 3000))
            << where(toolTruck);
        slow(player);
        selectFahrzeug(player, toolTruck);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(waitTending(
            player,
            [&] {
                return P(cushionCrew).offMap == 0 && P(cutter).offMap == 0 &&
                       P(cushionCrew).orders == nullptr && P(cutter).orders == nullptr;
            },
            300));
        slow(player);
        // From the south-east, by a way that keeps clear of the spot: the passengers jump as soon
        // as the crew comes near it, and the first falls onto the ground just west of it; coming
        // from the west, the crew would stop short of the spot, too far for the catch.
        walkTo(player, cushionCrew, kEastOfTheCushion.x, kEastOfTheCushion.y);
        ASSERT_TRUE(waitTending(
            player, [&] { return P(cushionCrew).orders == nullptr; }, 1500))
            << who(cushionCrew);
        slow(player);
        selectPerson(player, cushionCrew);
        clickWorldWith(player, kSecondPlace.x, kSecondPlace.y, kCursorRescue);
        ASSERT_NE(P(cushionCrew).orders, nullptr);
        waitTending(
            player, [&] { return P(cushionCrew).orders == nullptr; }, 600);
        selectPerson(player, cutter);
        clickFahrzeug(player, toolTruck);
        command(player, kCmdMetalCutter);
        ASSERT_TRUE(waitTending(
            player, [&] { return P(cutter).type == kMetalCutter && P(cutter).orders == nullptr; },
            600))
            << who(cutter);
    }

    // The cutter steps into the basket at the door by a click on the ladder, is chosen up there
    // and works the door open.
    void openTheDoor(ScriptedPlayer& player) {
        slow(player);
        selectPerson(player, cutter);
        hoverFahrzeug(player, ladder);
        ASSERT_EQ(CursorId, kCursorRescue) << basket() << who(cutter);
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_TRUE(waitTending(
            player, [&] { return P(cutter).basketVehicle == static_cast<std::uint16_t>(ladder); },
            1500))
            << who(cutter) << basket();
        slow(player);
        deselect(player);
        // Standing in the basket, it shows lifted by its height.
        ASSERT_NO_FATAL_FAILURE(
            clickLiftedPerson(player, cutter, static_cast<int>(P(cutter).height)));
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(cutter));
        ASSERT_TRUE(hoverObject(player, kDoorSlot));
        ASSERT_EQ(CursorId, kCursorRescue);
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_EQ(HeadBefehlOpcode(P(cutter)) == kOpWorkAtSonderObj ||
                      (P(cutter).orders != nullptr && P(cutter).orders->next != nullptr),
                  true)
            << who(cutter);
        ASSERT_TRUE(waitTending(
            player, [] { return SonderObjs[kDoorSlot].visible == 0; }, 1500))
            << who(cutter);
        centreView(player, F(ladder).x, F(ladder).y - 60);
        EXPECT_TRUE(player.shot(shotPrefix + "-door-open"));
    }

    // The four passengers on the aircraft jump to the cushion crew, one after another, and walk
    // off below the aircraft unhurt.
    void catchThePassengers(ScriptedPlayer& player) {
        const auto first = static_cast<std::int16_t>(MissionScratch.S1);
        const auto down = [first](int k) {
            const Person& p = P(static_cast<std::int16_t>(first + k));
            return p.orders == nullptr && p.height == 0 && p.y > kBelowTheCabin;
        };
        ASSERT_TRUE(waitTending(
            player, [&] { return down(0) && down(1) && down(2) && down(3); }, 3000))
            << who(first) << who(static_cast<std::int16_t>(first + 1))
            << who(static_cast<std::int16_t>(first + 2))
            << who(static_cast<std::int16_t>(first + 3));
        EXPECT_EQ(VerletzteCount, 0u) << "caught on the cushion, nobody is hurt";
        for (int k = 0; k < 4; ++k) {
            const Person& p = P(static_cast<std::int16_t>(first + k));
            EXPECT_EQ(p.casualty, 0) << who(static_cast<std::int16_t>(first + k));
            EXPECT_EQ(p.energy, 1000000);
        }
    }

    static bool swimming(const Person& p) {
        return p.type >= 49 && p.type <= 51 && p.anim == 3 && p.offMap == 0;
    }

    // Out of the tanker, its fire fighter waits for a wanderer to fall into the water, pulls it
    // out and lays it down on the bank.
    void pullAWandererOut(ScriptedPlayer& player) {
        ASSERT_TRUE(waitTending(
            player,
            [&] { return atRest(tanker) || HeadBefehlOpcode(F(tanker)) == kOpCannonAtObject; },
            3000))
            << where(tanker);
        slow(player);
        selectFahrzeug(player, tanker);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(waitTending(
            player,
            [&] { return P(puller).offMap == 0 && P(puller).orders == nullptr && atRest(tanker); },
            300))
            << who(puller);
        // Getting the staff out stopped the cannon: on the engine again from where it stands.
        slow(player);
        ASSERT_TRUE(cannonOnTheEngine(player, tanker, true));
        ASSERT_EQ(HeadBefehlOpcode(F(tanker)), kOpCannonAtObject) << where(tanker);
        const auto inTheWater = [&] {
            for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i)
                if (P(i).type != -1 && swimming(P(i))) {
                    wanderer = i;
                    return true;
                }
            return false;
        };
        ASSERT_TRUE(waitTending(player, inTheWater, 8000));
        slow(player);
        selectPerson(player, puller);
        hoverPerson(player, wanderer);
        ASSERT_EQ(CursorId, kCursorRescue) << who(wanderer);
        player.click(MouseX, MouseY);
        play(player, 1);
        const bool pulled = waitTending(
            player,
            [&] {
                return P(puller).type == kCarrier && P(puller).orders == nullptr &&
                       P(wanderer).offMap != 0;
            },
            3000);
        if (!pulled) {
            centreView(player, P(puller).x, P(puller).y);
            player.shot(shotPrefix + "-puller-stuck");
            printCasualtyRuns(aircraftRuns);
        }
        ASSERT_TRUE(pulled) << who(puller) << who(wanderer);
        EXPECT_TRUE(player.shot(shotPrefix + "-pulled-out"));
        // Laid down on the bank, a few steps from the water.
        for (int tries = 0; tries < 6 && P(wanderer).offMap != 0; ++tries) {
            slow(player);
            selectPerson(player, puller);
            command(player, kCmdPutDown);
            waitTending(
                player, [&] { return P(puller).orders == nullptr; }, 300);
            if (P(wanderer).offMap == 0) break;
            slow(player);
            walkTo(player, puller, P(puller).x, P(puller).y - 30);
            waitTending(
                player, [&] { return P(puller).orders == nullptr; }, 300);
        }
        ASSERT_EQ(P(wanderer).offMap, 0) << who(puller) << who(wanderer);
        ASSERT_NE(P(wanderer).casualty, 0);
    }

    // The spare ambulance to the bank: the medic treats the wanderer, the team carries it in,
    // both board, and it goes home once the patient may travel.
    void careForTheWanderer(ScriptedPlayer& player) {
        const Bought& b = ambulances.back();
        const std::int16_t v = b.vehicle;
        const std::int16_t team = b.crew[0];
        const std::int16_t medic = b.crew[1];
        ASSERT_TRUE(waitTending(
            player, [&] { return atRest(v); }, 3000))
            << where(v);
        slow(player);
        selectFahrzeug(player, v);
        // Below the bank, clear of the pond, where the way home is short.
        clickWorldWith(player, P(wanderer).x - 40, P(wanderer).y + 120, kCursorMove);
        ASSERT_TRUE(waitTending(
            player, [&] { return atRest(v); }, 3000))
            << where(v);
        slow(player);
        selectFahrzeug(player, v);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(waitTending(
            player,
            [&] {
                return P(team).offMap == 0 && P(medic).offMap == 0 && P(team).orders == nullptr &&
                       P(medic).orders == nullptr;
            },
            300));
        slow(player);
        selectPerson(player, medic);
        clickPerson(player, wanderer);
        ASSERT_TRUE(waitTending(
            player, [&] { return P(wanderer).treated != 0; }, 1500))
            << who(wanderer) << who(medic);
        slow(player);
        selectPerson(player, team);
        clickPerson(player, wanderer);
        ASSERT_TRUE(waitTending(
            player, [&] { return P(team).link == wanderer && P(team).orders == nullptr; }, 1500))
            << who(team);
        for (const std::int16_t p : {team, medic}) {
            slow(player);
            selectPerson(player, p);
            clickFahrzeug(player, v);
            ASSERT_TRUE(waitTending(
                player, [&] { return P(p).offMap != 0; }, 1500))
                << who(p);
        }
        bool gone = false;
        for (int tries = 0; tries < 200 && !gone && GameMode == 2; ++tries) {
            slow(player);
            selectFahrzeug(player, v);
            play(player, 1);
            if (slotOf(kCmdBackToBase) >= 0) {
                command(player, kCmdBackToBase);
                gone = F(v).orders != nullptr;
            }
            if (!gone)
                waitTending(
                    player, [] { return false; }, 20);
        }
        ASSERT_TRUE(gone) << who(wanderer);
    }

  private:
    static constexpr int kCasualties = 9;
    // Where the ambulances park beside the rescue tasks: as the ambulances alone park, but clear
    // of the cushion below the second exit and of the ladder at the front door.
    static constexpr PixelPos kAircraftParks[kCasualties] = {
        {2600, 620}, {1990, 660}, {2640, 860}, {2480, 800}, {2740, 760},
        {2560, 660}, {1880, 660}, {1800, 760}, {2160, 850},
    };
    static constexpr std::int8_t kStretcher = 5;  // P06
    static constexpr std::size_t kPlaceF201 = 2;
    static constexpr std::size_t kPlaceF104 = 1;
    static constexpr std::size_t kPlaceF106 = 4;
    static constexpr std::size_t kPlaceF105 = 5;
    static constexpr std::size_t kPlaceF108 = 5;
    static constexpr std::size_t kPlaceF101 = 0;
    static constexpr std::int8_t kFireFighter = 1;     // P02
    static constexpr std::int8_t kCushionCrewTyp = 6;  // P202
    static constexpr std::int8_t kMetalCutter = 9;     // P02 with the cutter
    static constexpr std::int8_t kCarrier = 12;        // P02 carrying someone
    static constexpr std::size_t kEngineSlot = 7;
    static constexpr std::size_t kDoorSlot = 1;
    static constexpr std::uint8_t kOpWorkAtSonderObj = 183;
    // Points inside the front door's place and the second exit's, and where the equipment truck
    // stands.
    static constexpr PixelPos kDoorPlace = {1855, 600};
    static constexpr PixelPos kSecondPlace = {2420, 606};
    static constexpr PixelPos kToolTruckStand = {1700, 800};
    // Where the cannon trucks wait on the lane before they aim at the engine.
    static constexpr PixelPos kTankerLaneStand = {2080, 972};
    static constexpr PixelPos kCannonLaneStand = {1700, 971};
    static constexpr PixelPos kEastOfTheCushion = {2480, 780};
    // The passengers stand on the aircraft above this; caught, they walk off below it.
    static constexpr float kBelowTheCabin = 640.0f;

    std::vector<Bought> ambulances;
    std::vector<CasualtyRun> aircraftRuns;

    // Which casualty (in the order they were placed) each ambulance fetches, and where it parks.
    // The places lie apart and none straight south of another, so that no parked ambulance, and
    // no crew standing at one, is in the way of another driving in or going home by the lane.
    struct Fetch {
        std::size_t casualty;
        PixelPos park;
    };
    static constexpr Fetch kRescueOrder[kCasualties] = {
        {1, {2420, 660}}, {3, {1990, 660}}, {7, {2640, 860}}, {6, {2480, 800}}, {8, {2740, 760}},
        {0, {2560, 660}}, {5, {1880, 660}}, {4, {1800, 760}}, {2, {2160, 850}},
    };

    void readBriefing(ScriptedPlayer& player) {
        player.click(KarteMarker.x, KarteMarker.y);
        ASSERT_TRUE(playUntil(
            player, [] { return BriefingState == kBriefingComplete; }, 2000));
    }
};

}  // namespace kv::test
