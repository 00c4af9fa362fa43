#pragma once
// Mission 6 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the town after the tornado, its video and briefing, and the purchase at bases 0
// and 1 with the drive in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "persons/person_types.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv::test {

class MissionSixMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::size_t kPlaceF201 = 2;    // at base 0
    static constexpr std::size_t kPlaceF110 = 3;
    static constexpr std::size_t kCrewBase = 1;
    static constexpr std::size_t kPlaceF102 = 0;  // at base 1
    static constexpr std::size_t kPlaceF118 = 4;
    static constexpr int kAmbulances = 6;

    // In a running mission: EINSATZ over the options button, and the town's entry (campaign
    // position 16); then the video ends, and the briefing is read on the map.
    void jumpToMissionSix(ScriptedPlayer& player) {
        jumpToMission(player, 16, "16 Tornado!", 6);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // Base 1: the crew van with two fire fighters, one for the metal cutter and one for the
    // switch, and the low loader with its wheel loader. Base 0: the crane truck and ambulances
    // with a stretcher team and a medic each. Into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        openStation(player, kCrewBase);
        buy(player, kPlaceF102, {{kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF118, {});
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        openStation(player);
        buy(player, kPlaceF110, {});
        for (int i = 0; i < kAmbulances; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 0) << "within the mission's 17000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
    }

    std::vector<Bought> bought;

    // ---- The win ----

    static constexpr std::size_t kCommandBase = 2;
    static constexpr std::size_t kPlaceF101 = 0;
    static constexpr std::int8_t kMetalCutter = 9;
    static constexpr int kCasualtyCount = 10;
    // The fixed objects the rescue works on.
    static constexpr std::size_t kTree = 0;
    static constexpr std::size_t kMast = 5;
    static constexpr std::size_t kWreck = 6;
    static constexpr std::size_t kEmptyWreck = 7;
    static constexpr std::size_t kTransformer = 8;
    static constexpr std::size_t kTank = 9;
    static constexpr std::int16_t kMastOff = 25;
    static constexpr std::int16_t kMastBare = 26;
    static constexpr std::int16_t kMastLive = 27;

    // A vehicle sent on from the entry once it has come to rest there.
    struct Arrival {
        std::int16_t vehicle;
        PixelPos to;
        bool sent = false;
    };

    // Base 2: the command centre first, which lets ten more vehicles be bought. Base 1: two crew
    // vans with three fire fighters each, and the low loader with its wheel loader. Base 0: the
    // crane truck and an ambulance with a stretcher team and a medic for each casualty.
    void buyForTheWin(ScriptedPlayer& player) {
        openStation(player, kCommandBase);
        buy(player, kPlaceF101, {});
        toStation(player, kCrewBase);
        for (int van = 0; van < 2; ++van)
            buy(player, kPlaceF102,
                {{kFireFighter, false}, {kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF118, {});
        toStation(player, 0);
        buy(player, kPlaceF110, {});
        for (int i = 0; i < kCasualtyCount; ++i)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 0) << "within the mission's 17000";
        std::printf("money left %d\n", Money);
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        std::size_t k = 0;
        for (const Bought& b : BoughtVehicles()) {
            switch (F(b.vehicle).type) {
                case kTypF101:
                    arrivals.push_back({b.vehicle, kCentrePark});
                    break;
                case kTypF102:
                    (vanA < 0 ? vanA : vanB) = b.vehicle;
                    (crewB.empty() && crewA.empty() ? crewA : crewB) = b.crew;
                    arrivals.push_back({b.vehicle, vanB == b.vehicle ? kVanBPark : kVanAPark});
                    break;
                case kTypF118:
                    loader = b.vehicle;
                    arrivals.push_back({b.vehicle, kLoaderPark});
                    break;
                case kTypF110:
                    crane = b.vehicle;
                    break;
                case kTypF201:
                    ASSERT_LT(k, kRescues.size());
                    ASSERT_EQ(b.crew.size(), 2u);
                    runs.push_back({b.vehicle, b.crew[0], b.crew[1], -1, kRescues[k].park});
                    ++k;
                    break;
                default:
                    break;
            }
        }
        ASSERT_EQ(k, kRescues.size());
        runs[kHouseThreeSecond].park = kHouseThreeWait;
        ASSERT_EQ(crewA.size(), 3u);
        ASSERT_EQ(crewB.size(), 3u);
        ASSERT_GE(loader, 0);
        ASSERT_GE(crane, 0);
    }

    // Where each casualty is found: lying in the open, held in the wreck, or on a floor of a
    // house, from where it is carried out to the spot given; and where its ambulance waits. House
    // 13's is laid down on the grass west of its ambulance, on the side of its back door: the
    // strip between the ambulance and the house's ground is too narrow for a loaded stretcher
    // team to pass round to the door.
    struct RescuePlan {
        std::int16_t casualty;
        int house;  // -1: lies in the open
        PixelPos layDown;
        PixelPos park;
    };
    static constexpr std::int16_t kHeld = 9;
    static constexpr std::int16_t kByTheMast = 10;
    static constexpr std::array<RescuePlan, kCasualtyCount> kRescues = {{
        {kByTheMast, -1, {0, 0}, {1900, 420}},
        {18, -1, {0, 0}, {1900, 815}},
        {kHeld, -1, {0, 0}, {110, 680}},
        {17, -1, {0, 0}, {870, 1010}},
        {13, 11, {272, 1080}, {560, 1040}},
        {16, 13, {1000, 1080}, {1100, 1125}},
        {11, 3, {2430, 850}, {2170, 815}},
        {12, 3, {2610, 850}, {2050, 815}},
        {14, 7, {250, 380}, {330, 390}},
        {15, 0, {380, 380}, {110, 380}},
    }};
    // House 3's second ambulance waits on the grass by the entry, where the held casualty's has
    // left, until the first has gone from the tank's street: parked beside each other there, the
    // one would stop the other going home.
    static constexpr std::size_t kHouseThreeFirst = 6;
    static constexpr std::size_t kHouseThreeSecond = 7;
    static constexpr PixelPos kHouseThreeWait = {110, 680};
    static constexpr int kRunStaged = 60;
    static constexpr PixelPos kCentrePark = {110, 470};
    static constexpr PixelPos kVanAPark = {2100, 420};
    static constexpr PixelPos kVanBPark = {340, 770};
    static constexpr PixelPos kLoaderPark = {2330, 800};
    // On the grass between the entry street and the tank's street, out of the way home.
    static constexpr PixelPos kCutterBAside = {360, 690};

    // Each vehicle come to rest at the entry is sent on to its place.
    void sendOnArrivals(ScriptedPlayer& player) {
        for (Arrival& a : arrivals) {
            if (a.sent || !atRest(a.vehicle)) continue;
            slowDown(player);
            deselect(player);
            driveTo(player, a.vehicle, static_cast<float>(a.to.x), static_cast<float>(a.to.y));
            a.sent = true;
            return;
        }
    }
    bool parked(std::int16_t v) const {
        return std::any_of(arrivals.begin(), arrivals.end(),
                           [&](const Arrival& a) { return a.vehicle == v && a.sent && atRest(v); });
    }
    static bool outAndIdle(std::int16_t p) { return P(p).offMap == 0 && P(p).orders == nullptr; }

    // The mouse on the object, the cursor the selection shows there checked, and the click.
    bool clickObject(ScriptedPlayer& player, std::size_t slot) {
        if (!hoverObject(player, slot)) {
            std::printf("tick %u: object %zu not under the mouse\n", TickCounter, slot);
            return false;
        }
        EXPECT_EQ(CursorId, kCursorRescue) << "object " << slot << " selection " << SelectionMode;
        if (CursorId != kCursorRescue) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return true;
    }

    // The first van's crew out by the mast: one fire fighter switches the current off at the
    // transformer, one takes a metal cutter and takes the cable off the switched-off mast.
    void stepTheMast(ScriptedPlayer& player) {
        const std::int16_t switcher = crewA[0];
        const std::int16_t cutter = crewA[1];
        const std::int16_t mast = SonderObjs[kMast].type;
        switch (mastStep) {
            case 0:
                if (!parked(vanA)) return;
                if (mast == kMastLive) chooseTheCasualtyByTheMast(player);
                slowDown(player);
                selectFahrzeug(player, vanA);
                command(player, kCmdStaffOut);
                mastStep = 1;
                return;
            case 1:
                if (!outAndIdle(switcher) || !outAndIdle(cutter)) return;
                slowDown(player);
                selectPerson(player, switcher);
                if (clickObject(player, kTransformer)) mastStep = 2;
                return;
            case 2:
                slowDown(player);
                selectPerson(player, cutter);
                clickFahrzeug(player, vanA);
                command(player, kCmdMetalCutter);
                mastStep = 3;
                return;
            case 3:
                if (mast == kMastLive && outAndIdle(switcher)) {
                    mastStep = 1;
                    return;
                }
                if (mast != kMastOff || P(cutter).type != kMetalCutter || !outAndIdle(cutter))
                    return;
                slowDown(player);
                selectPerson(player, cutter);
                if (clickObject(player, kMast)) mastStep = 4;
                return;
            case 4:
                if (mast != kMastBare || P(cutter).orders != nullptr) return;
                // Out of the crane's way.
                slowDown(player);
                deselect(player);
                walkTo(player, cutter, static_cast<float>(kVanAPark.x),
                       static_cast<float>(kVanAPark.y) + 60);
                mastStep = 5;
                return;
            default:
                return;
        }
    }
    int mastStep = 0;

    // The second van's first fire fighter takes a metal cutter and cuts the wreck open; then he
    // steps away from it.
    void stepTheWreck(ScriptedPlayer& player) {
        const std::int16_t cutter = crewB[0];
        switch (wreckStep) {
            case 0:
                if (!parked(vanB)) return;
                slowDown(player);
                selectFahrzeug(player, vanB);
                command(player, kCmdStaffOut);
                wreckStep = 1;
                return;
            case 1:
                if (!outAndIdle(cutter)) return;
                slowDown(player);
                selectPerson(player, cutter);
                clickFahrzeug(player, vanB);
                command(player, kCmdMetalCutter);
                wreckStep = 2;
                return;
            case 2:
                if (P(cutter).type != kMetalCutter || !outAndIdle(cutter)) return;
                slowDown(player);
                selectPerson(player, cutter);
                if (clickObject(player, kWreck)) wreckStep = 3;
                return;
            case 3:
                if (P(cutter).orders != nullptr) return;
                if (SonderObjs[kWreck].frame != 1) {
                    wreckStep = 2;
                    return;
                }
                slowDown(player);
                deselect(player);
                walkTo(player, cutter, static_cast<float>(kCutterBAside.x),
                       static_cast<float>(kCutterBAside.y));
                wreckStep = 4;
                return;
            default:
                return;
        }
    }
    int wreckStep = 0;

    // The crane truck lifts tree 0 off the traffic's lane, the bare mast, and the two wrecks once
    // the person held in one has been taken away; each is set down out of the way.
    bool craneMay(std::size_t slot) const {
        const SonderObj& o = SonderObjs[slot];
        if (slot == kMast) return o.type == kMastBare && mastStep >= 5;
        if (slot == kWreck || slot == kEmptyWreck)
            return SonderObjs[kWreck].frame == 1 && wreckStep >= 4 &&
                   runs[2].step >= kCasualtyRunHome;
        return true;
    }
    void stepTheCrane(ScriptedPlayer& player) {
        if (craneNext >= kCraneLoads.size()) return;
        const CraneLoad& load = kCraneLoads[craneNext];
        switch (craneStep) {
            case 0:
                if (!atRest(crane) || !craneMay(load.slot)) return;
                slowDown(player);
                selectFahrzeug(player, crane);
                if (clickObject(player, load.slot)) craneStep = 1;
                return;
            case 1:
                if (F(crane).orders != nullptr) return;
                if (F(crane).type != kTypF110MD) {
                    craneStep = 0;
                    return;
                }
                slowDown(player);
                deselect(player);
                driveTo(player, crane, static_cast<float>(load.dump.x),
                        static_cast<float>(load.dump.y));
                craneStep = 2;
                return;
            case 2:
                if (F(crane).orders != nullptr) return;
                slowDown(player);
                selectFahrzeug(player, crane);
                command(player, kCmdUnload);
                craneStep = 3;
                return;
            case 3:
                if (F(crane).orders != nullptr) return;
                if (F(crane).type == kTypF110MD) {
                    craneStep = 2;
                    return;
                }
                std::printf("tick %u: object %zu lifted and set down at %.0f %.0f\n", TickCounter,
                            load.slot, static_cast<double>(SonderObjs[load.slot].x),
                            static_cast<double>(SonderObjs[load.slot].y));
                ++craneNext;
                craneStep = 0;
                return;
            default:
                return;
        }
    }
    // What the crane truck lifts, in turn, and where it sets each down.
    struct CraneLoad {
        std::size_t slot;
        PixelPos dump;
    };
    // The wrecks last, once the person held in one has been driven off: each set down on the
    // grass beside the entry street, out of the way of those driving in and home.
    static constexpr std::array<CraneLoad, 4> kCraneLoads = {{
        {kTree, {1300, 400}},
        {kMast, {1650, 430}},
        {kEmptyWreck, {500, 440}},
        {kWreck, {820, 660}},
    }};
    std::size_t craneNext = 0;
    int craneStep = 0;

    // The low loader sets its wheel loader down, which pushes the tank east, away from the door
    // of house 3.
    void stepTheTank(ScriptedPlayer& player) {
        switch (tankStep) {
            case 0:
                if (!parked(loader)) return;
                slowDown(player);
                selectFahrzeug(player, loader);
                command(player, kCmdUnload);
                tankStep = 1;
                return;
            case 1:
                if (F(loader).orders != nullptr) return;
                for (std::int16_t v = 0; v < static_cast<std::int16_t>(Fahrzeuge.size()); ++v)
                    if (F(v).type == kTypF114) wheelLoader = v;
                if (wheelLoader < 0) {
                    tankStep = 0;
                    return;
                }
                std::printf("tick %u: wheel loader %d set down at %.0f %.0f\n", TickCounter,
                            wheelLoader, static_cast<double>(F(wheelLoader).x),
                            static_cast<double>(F(wheelLoader).y));
                tankStep = 2;
                return;
            case 2:
                if (F(wheelLoader).orders != nullptr) return;
                slowDown(player);
                selectFahrzeug(player, wheelLoader);
                if (clickObject(player, kTank)) tankStep = 3;
                return;
            case 3:
                if (SonderObjs[kTank].x >= 2700) {
                    std::printf("tick %u: the tank pushed\n", TickCounter);
                    tankStep = 4;
                    return;
                }
                if (F(wheelLoader).orders == nullptr) tankStep = 2;
                return;
            default:
                return;
        }
    }
    int tankStep = 0;
    void sendHome(ScriptedPlayer& player, std::int16_t v) {
        slowDown(player);
        selectFahrzeug(player, v);
        play(player, 1);
        if (slotOf(kCmdBackToBase) < 0) {
            std::printf("vehicle %d type %d offers no way home\n", v, F(v).type);
            return;
        }
        command(player, kCmdBackToBase);
    }

    // The casualty by the live mast chosen under its own cursor, as the mission offers.
    void chooseTheCasualtyByTheMast(ScriptedPlayer& player) {
        slowDown(player);
        deselect(player);
        hoverPerson(player, kByTheMast);
        EXPECT_EQ(CursorId, kCursorSelect);
        player.click(MouseX, MouseY);
        play(player, 1);
        EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(kByTheMast));
        EXPECT_EQ(SelectionMode, 1000u + static_cast<std::uint16_t>(P(kByTheMast).type));
        deselect(player);
    }

    // Those inside houses are carried out by fire fighters, one after another per carrier.
    void stepTheCarries(ScriptedPlayer& player) {
        for (std::size_t k = 0; k < carries.size(); ++k) {
            CarryOut& c = carries[k];
            if (c.step == kCarriedOut) continue;
            // One carry at a time per carrier, in the order listed; house 3 waits for the tank.
            // One carrier at a time in a house: the storey one goes up to stays shown for him.
            bool earlier = false;
            for (std::size_t j = 0; j < carries.size(); ++j) {
                const CarryOut& o = carries[j];
                if (j < k && o.carrier == c.carrier && o.step != kCarriedOut) earlier = true;
                if (j != k && o.house == c.house && o.carrier != c.carrier && o.step > 0 &&
                    o.step != kCarriedOut && c.step == 0)
                    earlier = true;
            }
            if (earlier || (c.house == 3 && tankStep < 4)) continue;
            if (c.carrier == crewA[0] && mastStep < 3) continue;
            stepCarryOut(player, c);
            if (::testing::Test::HasFatalFailure()) return;
            if (c.step == kCarriedOut)
                for (CasualtyRun& r : runs)
                    if (r.casualty < 0 && kRescues[&r - runs.data()].casualty == c.casualty)
                        r.casualty = c.casualty;
        }
    }

    // Everything a player sees to while the game runs, one action at a time, until done.
    bool work(ScriptedPlayer& player, const std::function<bool()>& done, int max) {
        return playUntil(
            player,
            [&] {
                if (GameMode != 2 || ::testing::Test::HasFatalFailure()) return true;
                sendOnArrivals(player);
                if (::testing::Test::HasFatalFailure()) return true;
                stepTheMast(player);
                stepTheWreck(player);
                stepTheCrane(player);
                stepTheTank(player);
                stepTheCarries(player);
                if (::testing::Test::HasFatalFailure()) return true;
                if (P(kHeld).offMap == 0 && runs[2].casualty < 0) runs[2].casualty = kHeld;
                if (SonderObjs[kMast].type != lastMast || SonderObjs[kWreck].frame != lastFrame) {
                    lastMast = SonderObjs[kMast].type;
                    lastFrame = SonderObjs[kWreck].frame;
                    std::printf("tick %u: mast %d wreck frame %d\n", TickCounter, lastMast,
                                lastFrame);
                }
                for (std::size_t k = 0; k < runs.size(); ++k)
                    if (runs[k].step != runSteps[k]) {
                        runSteps[k] = runs[k].step;
                        std::printf("tick %u: run for %d step %d\n", TickCounter,
                                    kRescues[k].casualty, runSteps[k]);
                    }
                if (ToteCount != dead) {
                    dead = ToteCount;
                    std::printf("tick %u: %u dead\n", TickCounter, dead);
                    describe();
                }
                for (std::size_t k = 0; k < runs.size(); ++k) {
                    // Stopped short of its place by those in the way: it waits a little and is
                    // sent on again, rather than its crew getting out where it stands.
                    CasualtyRun& r = runs[k];
                    if (r.step == kRunWaits && TickCounter >= resendAt[k]) r.step = 0;
                    if (k == kHouseThreeSecond && r.park == kHouseThreeWait) {
                        if (r.step == 1 && atRest(r.ambulance)) r.step = kRunStaged;
                        if (r.step == kRunStaged &&
                            runs[kHouseThreeFirst].step >= kCasualtyRunHome &&
                            UsedFahrzeugAt(runs[kHouseThreeFirst].ambulance) == nullptr) {
                            r.park = kRescues[k].park;
                            r.step = 0;
                        }
                        if (r.step != 0) continue;
                    }
                    // The team come back beside an ambulance its medic already boarded: asked
                    // aboard again.
                    if (r.step == 4 && P(r.team).offMap == 0 && P(r.team).orders == nullptr &&
                        P(r.medic).offMap != 0)
                        r.step = 3;
                    // Stopped on its way home by another vehicle: sent home again.
                    if (r.step == kCasualtyRunHome && UsedFahrzeugAt(r.ambulance) != nullptr &&
                        atRest(r.ambulance) && TickCounter >= resendAt[k]) {
                        sendHome(player, r.ambulance);
                        resendAt[k] = TickCounter + kResendAfter;
                        continue;
                    }
                    if (r.step != 1 || !atRest(r.ambulance)) continue;
                    // Its staff already out: on to the next step.
                    if (P(r.team).offMap == 0) {
                        r.step = 2;
                        continue;
                    }
                    if (std::abs(F(r.ambulance).x - static_cast<float>(r.park.x)) < 150 &&
                        std::abs(F(r.ambulance).y - static_cast<float>(r.park.y)) < 150)
                        continue;
                    r.step = kRunWaits;
                    resendAt[k] = TickCounter + kResendAfter;
                }
                stepCasualtyRuns(player, runs);
                if (GameSpeed != 3) fast(player);
                return done();
            },
            max);
    }

    void describe() const {
        std::printf("tick %u mast %d/%d wreck %d crane %zu/%d tank %d at %.0f\n", TickCounter,
                    mastStep, SonderObjs[kMast].type, wreckStep, craneNext, craneStep, tankStep,
                    static_cast<double>(SonderObjs[kTank].x));
        for (const Arrival& a : arrivals)
            std::printf("vehicle %d type %d sent %d at %.0f %.0f\n", a.vehicle, F(a.vehicle).type,
                        a.sent, static_cast<double>(F(a.vehicle).x),
                        static_cast<double>(F(a.vehicle).y));
        std::printf("crane at %.0f %.0f\n", static_cast<double>(F(crane).x),
                    static_cast<double>(F(crane).y));
        for (const CarryOut& c : carries)
            std::printf("carry of %d by %d step %d, carrier at %.0f %.0f house %d order %d\n",
                        c.casualty, c.carrier, c.step, static_cast<double>(P(c.carrier).x),
                        static_cast<double>(P(c.carrier).y), P(c.carrier).house,
                        HeadBefehlOpcode(P(c.carrier)));
        printCasualtyRuns(runs);
        for (const CasualtyRun& r : runs)
            if (UsedFahrzeugAt(r.ambulance) != nullptr)
                std::printf("ambulance %d order %d kartweg %d\n", r.ambulance,
                            HeadBefehlOpcode(F(r.ambulance)), F(r.ambulance).KarteWeg);
    }

    // The whole mission from its briefing read to its win.
    void winMissionSix(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyForTheWin(player));
        for (std::size_t k = 0; k < kRescues.size(); ++k) {
            const RescuePlan& r = kRescues[k];
            if (r.house < 0) {
                if (r.casualty != kHeld) runs[k].casualty = r.casualty;
                continue;
            }
            carries.push_back({std::int16_t{-1}, r.casualty, r.house, r.layDown});
        }
        // Carriers: the second van's other two for houses 7 and 11, and 0 and 13; the switcher
        // and the first van's third for house 3.
        for (CarryOut& c : carries) {
            switch (c.house) {
                case 7:
                case 11:
                    c.carrier = crewB[1];
                    break;
                case 0:
                case 13:
                    c.carrier = crewB[2];
                    break;
                default:
                    c.carrier = c.casualty == 11 ? crewA[0] : crewA[2];
                    break;
            }
        }
        const bool won = work(
            player, [] { return GameMode != 2; }, 30000);
        if (!won || GameMode != 5) {
            describe();
            player.shot(shotPrefix + "-stuck");
            for (const CasualtyRun& r : runs) {
                if (UsedFahrzeugAt(r.ambulance) == nullptr) continue;
                centreView(player, F(r.ambulance).x, F(r.ambulance).y);
                play(player, 1);
                player.shot(shotPrefix + "-amb" + std::to_string(r.ambulance));
            }
        }
        ASSERT_TRUE(won) << "tick " << TickCounter;
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
        std::printf("won at tick %u\n", TickCounter);
        EXPECT_EQ(ToteCount, 0u);
        EXPECT_TRUE(player.shot(shotPrefix + "-won"));
    }

    std::uint32_t dead = 0;
    std::int16_t lastMast = 0;
    std::int16_t lastFrame = 0;
    std::array<int, kCasualtyCount> runSteps{};
    static constexpr int kRunWaits = 50;
    static constexpr std::uint32_t kResendAfter = 100;
    std::array<std::uint32_t, kCasualtyCount> resendAt{};
    std::vector<Arrival> arrivals;
    std::int16_t vanA = -1;
    std::int16_t vanB = -1;
    std::int16_t loader = -1;
    std::int16_t crane = -1;
    std::int16_t wheelLoader = -1;
    std::vector<std::int16_t> crewA;
    std::vector<std::int16_t> crewB;
    std::vector<CasualtyRun> runs;
    std::vector<CarryOut> carries;
};

}  // namespace kv::test
