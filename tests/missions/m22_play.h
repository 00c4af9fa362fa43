#pragma once
// Mission 22 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the accident in the power plant, its video and briefing; at base 0 three police
// cars for the road blocks, a tanker and two ambulances, at base 2 the equipment truck with the
// cushion crew and the decontamination truck; the three roads blocked before their first cars,
// the stranded person caught, and the fire put out. Or the mission left alone until a civilian
// car has carried the contamination out.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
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
#include "persons/person_houses.h"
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
            {kFirstPoliceCar, {4150, 2685}},
            {kFirstPoliceCar + 1, {4200, 955}},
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
                if (GameMode != 2 || stepFire(player)) return true;
                if (GameSpeed != 3) fast(player);
                return false;
            },
            40000);
        ASSERT_TRUE(out) << "tick " << TickCounter << " cells " << BurningCellCount;
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        play(player, 20);
        EXPECT_TRUE(player.shot(shotPrefix + "-fire-out"));
    }
    // The cannon on the burning cell the fire has reached first; a cell aimed at is given up to
    // 600 frames before the cannon turns to the next. True once nothing burns.
    bool stepFire(ScriptedPlayer& player) {
        if (BurningCellCount == 0) return true;
        if (aimedAt.column >= 0 && CellBurns(aimedAt) && ++aimedFrames < 600) return false;
        const CellPos burning = FirstBurningCell();
        if (burning.column < 0) return false;
        slowDown(player);
        // The tanker hidden behind the flames, or the cell behind something: tried again later.
        const std::int16_t tanker = bought[kTanker].vehicle;
        deselect(player);
        if (!findFahrzeug(player, tanker)) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        if (SelectedIndex != static_cast<std::uint16_t>(tanker)) return false;
        const PixelPos at = CellMiddle(burning);
        centreView(player, static_cast<float>(at.x), static_cast<float>(at.y));
        player.mouseWorld(static_cast<float>(at.x), static_cast<float>(at.y));
        play(player, 2);
        if (CursorId != kCursorWater) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        aimedAt = burning;
        aimedFrames = 0;
        return false;
    }
    CellPos aimedAt{-1, -1};
    int aimedFrames = 0;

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

    // The two contaminated casualties, carried by two suits through the decontamination truck
    // and put down clean beside it, out of the onlookers' reach.
    void carryTheCasualtiesThrough(ScriptedPlayer& player) {
        const std::int16_t decon = bought[kDecon].vehicle;
        const std::vector<std::int16_t>& suits = bought[kDecon].crew;
        staffOut(player, decon, suits);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::array<std::int16_t, 2> casualties = {casualtyNear(3020, 1730),
                                                        casualtyNear(2799, 1824)};
        carryThroughTheTruck(player, decon, suits, casualties, kAside);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        putDownLoads(player, {suits[0], suits[1]});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::printf("casualties clean at tick %u\n", TickCounter);
        EXPECT_TRUE(player.shot(shotPrefix + "-carried"));
    }

    // A suit fetching a worker out of the house it went into: to the spot before the door and in
    // by the door, the worker taken along where it stands inside, and out again to that spot;
    // from there the lead to the truck goes on as for any onlooker.
    struct WorkerFetch {
        std::int16_t suit;
        std::int16_t worker;
        int house;
        int step = 0;
        int outsideDy = 60;
        bool beforeTheDoor = false;
    };
    static constexpr int kFetchedOut = 4;
    void stepWorkerFetch(ScriptedPlayer& player, WorkerFetch& f) {
        const Person& suit = P(f.suit);
        const auto leads = static_cast<std::uint16_t>(kLeadsLinkBase + f.worker);
        const auto led = [&] {
            return (suit.orders == nullptr || suit.orders->opcode == kOpFollowTrail) &&
                   suit.link == leads;
        };
        const auto outside = [&] {
            const std::optional<PixelPos> door = HouseDoorSpot(f.house);
            if (!door || !chooseInside(player, f.suit)) return false;
            clickWorldAt(player, static_cast<float>(door->x),
                         static_cast<float>(door->y + f.outsideDy));
            return true;
        };
        switch (f.step) {
            case 0:
                if (suit.offMap != 0 || suit.orders != nullptr || !inside(f.worker, f.house))
                    return;
                slowDown(player);
                // First to the spot before the door, and in from there, chosen all the short
                // way: from further off, what else is seen to meanwhile may choose another.
                if (!f.beforeTheDoor) {
                    const std::optional<PixelPos> door = HouseDoorSpot(f.house);
                    ASSERT_TRUE(door.has_value());
                    walkTo(player, f.suit, static_cast<float>(door->x),
                           static_cast<float>(door->y + f.outsideDy));
                    f.beforeTheDoor = true;
                    return;
                }
                toTheDoor(player, f.suit, f.house);
                f.step = 1;
                return;
            case 1:
                // Chosen as soon as it is in, on its way to where the worker stands, before the
                // one hides the other.
                if (suit.house != static_cast<std::uint16_t>(f.house)) {
                    if (suit.orders == nullptr) f.step = 0;  // stopped short of the door
                    return;
                }
                slowDown(player);
                if (!chooseInside(player, f.suit) || !hoverPersonAnywhere(player, f.worker)) return;
                player.click(MouseX, MouseY);
                play(player, 1);
                f.step = 2;
                return;
            case 2:
                if (suit.orders != nullptr && suit.orders->opcode != kOpFollowTrail) return;
                if (!led()) {
                    f.step = 1;
                    return;
                }
                slowDown(player);
                if (outside()) f.step = 3;
                return;
            case 3:
                if (suit.orders != nullptr && suit.orders->opcode != kOpFollowTrail) return;
                if (suit.house != 0xFFFF || P(f.worker).house != 0xFFFF) {
                    // The way out refused: a spot a little further off.
                    f.outsideDy += 30;
                    slowDown(player);
                    outside();
                    return;
                }
                f.step = kFetchedOut;
                return;
            default:
                return;
        }
    }
    // A suit about to go in by a door kept chosen until it is in, and nothing else clicked
    // meanwhile: a chosen person going in opens the ground floor, which house 8 offers no other
    // way, its side wall hidden behind house 9. True while one is on its last steps to the door.
    bool keepEnteringSuitChosen(ScriptedPlayer& player, const std::vector<WorkerFetch>& fetches) {
        for (const WorkerFetch& f : fetches) {
            const Person& suit = P(f.suit);
            if (f.step != 1 || suit.house == static_cast<std::uint16_t>(f.house) ||
                suit.orders == nullptr)
                continue;
            const std::optional<PixelPos> door = HouseDoorSpot(f.house);
            if (!door || std::abs(suit.x - static_cast<float>(door->x)) > kNearTheDoor ||
                std::abs(suit.y - static_cast<float>(door->y)) > kNearTheDoor)
                continue;
            if (SelectedIndex != static_cast<std::uint16_t>(f.suit)) {
                slowDown(player);
                trySelect(player, f.suit);
            }
            return true;
        }
        return false;
    }
    static constexpr float kNearTheDoor = 150.0F;

    // A person chosen afresh inside a house, its ground floor opened; false while the mouse
    // finds no part of it.
    bool chooseInside(ScriptedPlayer& player, std::int16_t i) {
        if (P(i).storey > 0) openGroundFloor(player, P(i).house);
        if (::testing::Test::HasFatalFailure()) return false;
        deselect(player);
        if (!hoverPersonAnywhere(player, i)) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return SelectedIndex == static_cast<std::uint16_t>(i);
    }

    // The house each worker evacuates, by the worker's slot.
    static constexpr std::array<int, 4> kWorkerHouses = {8, 4, 18, 13};
    // A suit's lead stands still while the suit fetches a worker.
    static constexpr int kLeadFetching = 6;
    // The workers in the order fetched, the nearest houses to the truck first.
    static constexpr std::array<std::int16_t, 4> kWorkersToFetch = {3, 2, 1, 0};

    // The suits lead every contaminated onlooker through the truck and let it go clean, out of
    // the others' way, and fetch the workers out of their houses and lead them through it too.
    // Meanwhile the tanker's cannon puts the fire out, and the ambulances take the clean
    // casualties, their patients cared for aboard until strong enough for the drive home. Until the
    // mission is won.
    void cleanEveryoneAndDriveOff(ScriptedPlayer& player) {
        const std::vector<std::int16_t>& suits = bought[kDecon].crew;
        deconTruck = bought[kDecon].vehicle;
        gatherings.assign(kGathering.begin(), kGathering.end());
        truckWaits.assign(kTruckWaits.begin(), kTruckWaits.end());
        std::vector<LeadRun> suitLeads = {{suits[0]}, {suits[1]}, {suits[2]}};
        std::vector<WorkerFetch> fetches;
        std::size_t nextWorker = 0;
        bool fireOut = false;
        std::vector<CasualtyRun> runs;
        for (std::size_t k = 0; k < 2; ++k) {
            const Bought& b = bought[kFirstAmbulance + k];
            runs.push_back({b.vehicle, b.crew[0], b.crew[1], casualtiesOut[k], kAmbulanceParks[k]});
        }
        std::vector<bool> inLane(runs.size(), false);
        std::uint32_t lastTick = TickCounter;
        const bool won = playUntil(
            player,
            [&] {
                if (GameMode != 2 || ::testing::Test::HasFatalFailure() || TickCounter < lastTick)
                    return true;
                lastTick = TickCounter;
                if (keepEnteringSuitChosen(player, fetches)) return false;
                if (stepFire(player) && !fireOut) {
                    fireOut = true;
                    std::printf("fire out at tick %u\n", TickCounter);
                }
                keepToTheExitLane(player, runs, inLane);
                if (!stepCasualtyRuns(player, runs) || !stepLeads(player, suitLeads)) return true;
                // The third suit fetches the workers from the start, the others once no onlooker
                // waits outside.
                for (LeadRun& l : suitLeads) {
                    if (l.step != 0 || nextWorker >= kWorkersToFetch.size() ||
                        (l.suit != suits[2] && nextToLead(suitLeads) >= 0))
                        continue;
                    const std::int16_t worker = kWorkersToFetch[nextWorker++];
                    if (P(worker).contamination == 0 || P(worker).type == -1) continue;
                    fetches.push_back(
                        {l.suit, worker, kWorkerHouses[static_cast<std::size_t>(worker)]});
                    l.led = worker;
                    l.step = kLeadFetching;
                }
                for (WorkerFetch& f : fetches) {
                    if (f.step == kFetchedOut || GameMode != 2) continue;
                    stepWorkerFetch(player, f);
                    if (::testing::Test::HasFatalFailure()) return true;
                    if (f.step != kFetchedOut) continue;
                    std::printf("worker %d out of house %d at tick %u\n", f.worker, f.house,
                                TickCounter);
                    for (LeadRun& l : suitLeads)
                        if (l.suit == f.suit) l.step = kLeadTaking;
                }
                sendStaffThroughTheTruck(player, bought);
                if (GameSpeed != 3 && !winning()) fast(player);
                return false;
            },
            60000);
        if (!won || GameMode != 5 || ::testing::Test::HasFatalFailure()) {
            printCasualtyRuns(runs);
            for (const LeadRun& l : suitLeads)
                std::printf("lead step %d%s%s\n", l.step, who(l.suit).c_str(),
                            l.led >= 0 ? who(l.led).c_str() : "");
            for (const WorkerFetch& f : fetches)
                std::printf("fetch step %d house %d%s%s\n", f.step, f.house, who(f.suit).c_str(),
                            who(f.worker).c_str());
            for (std::size_t i = 0; i < Personen.size(); ++i)
                if (Personen[i].type != -1 &&
                    (Personen[i].contamination != 0 || Personen[i].casualty != 0))
                    std::printf("left%s\n", who(static_cast<std::int16_t>(i)).c_str());
        }
        ASSERT_TRUE(won);
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("won at tick %u, %u dead\n", TickCounter, ToteCount);
        EXPECT_TRUE(player.shot(shotPrefix + "-won"));
    }

    // An ambulance with its patient aboard first driven into the southern road's outbound lane
    // west of the road block and only then sent home, so that it passes the cars held at the
    // block along its own lane instead of cutting across to the exit through them.
    static constexpr std::array<PixelPos, 6> kExitLane = {
        {{3900, 2745}, {3800, 2745}, {3700, 2745}, {3900, 2735}, {3600, 2745}, {3500, 2745}}};
    void keepToTheExitLane(ScriptedPlayer& player, std::vector<CasualtyRun>& runs,
                           std::vector<bool>& inLane) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            CasualtyRun& r = runs[k];
            if (r.step != 4 || inLane[k]) continue;
            const bool aboard = P(r.team).offMap != 0 && P(r.medic).offMap != 0;
            if (!aboard) continue;
            if (r.leaveAbove == 0) {
                slowDown(player);
                selectFahrzeug(player, r.ambulance);
                for (const PixelPos at : kExitLane) {
                    centreView(player, static_cast<float>(at.x), static_cast<float>(at.y));
                    player.mouseWorld(static_cast<float>(at.x), static_cast<float>(at.y));
                    play(player, 2);
                    if (CursorId != kCursorMove) continue;
                    player.clickWorld(static_cast<float>(at.x), static_cast<float>(at.y));
                    play(player, 1);
                    break;
                }
                if (F(r.ambulance).orders != nullptr) r.leaveAbove = kHeldBack;
                continue;
            }
            if (!atRest(r.ambulance)) continue;
            r.leaveAbove = 0;
            inLane[k] = true;
        }
    }
    static constexpr std::int32_t kHeldBack = 0x7FFFFFFF;

    // The win from the purchase: the roads blocked, the jump caught, the casualties carried
    // through the decontamination truck; then the fire put out while everyone is cleaned and the
    // casualties are driven off.
    void winMissionTwentyTwo(ScriptedPlayer& player) {
        driveToTheStands(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        catchTheJump(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        carryTheCasualtiesThrough(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        cleanEveryoneAndDriveOff(player);
    }

    // The whole mission from the briefing read on the campaign map: bought and won.
    void winMissionTwentyTwoFromTheMap(ScriptedPlayer& player) {
        buyForTheWinAndEnter(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionTwentyTwo(player);
    }

    // The whole mission from a running one: the jump, the purchase, the win and its evaluation.
    void playMissionTwentyTwo(ScriptedPlayer& player) {
        jumpToMissionTwentyTwo(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionTwentyTwoFromTheMap(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        expectEvaluation(player, 1);
    }

    // Where the carriers wait with their clean loads, the ambulances come for them, and the
    // clean onlookers are let go: clear of the truck and of those still contaminated.
    static constexpr std::array<PixelPos, 2> kAside = {{{2780, 2060}, {2830, 2100}}};
    static constexpr std::array<PixelPos, 2> kAmbulanceParks = {{{2900, 2150}, {2950, 2250}}};
    // A place each, four by four, so that nobody is sent where another already stands: north of
    // the truck, east of the cushion crew and west of the way down from the north.
    static constexpr std::array<PixelPos, 16> kGathering = {{
        // clang-format off
        {2420, 1750}, {2460, 1750}, {2500, 1750}, {2540, 1750},
        {2420, 1790}, {2460, 1790}, {2500, 1790}, {2540, 1790},
        {2420, 1830}, {2460, 1830}, {2500, 1830}, {2540, 1830},
        {2420, 1870}, {2460, 1870}, {2500, 1870}, {2540, 1870},
        // clang-format on
    }};
    // Where each suit waits with its onlooker for the truck: south-west of it, on the way from
    // most of them and off the way to the gathering.
    static constexpr std::array<PixelPos, 3> kTruckWaits = {
        {{2500, 2120}, {2560, 2160}, {2440, 2160}}};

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
