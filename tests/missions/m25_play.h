#pragma once
// Mission 25's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the arsonist's quarter, the video and the briefing, the purchase at base 0 (a
// police car with two officers, a tanker with three fire fighters, an ambulance with a stretcher
// team and a medic); the police car parked beside the street the arsonist takes north after his
// first fire, an officer waiting on it who stops him, takes him along and leads him into the car;
// the tanker's cannon on every burning house until none burns.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "mission/panels/command_tables.h"
#include "persons/person_link.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/karte.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/house_types.h"
#include "world/houses.h"

namespace kv::test {

class MissionTwentyFiveMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kOfficer = 0;      // P01
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::size_t kPlaceF301 = 0;
    static constexpr std::size_t kPlaceF104 = 1;
    static constexpr std::size_t kPlaceF201 = 2;
    static constexpr std::int16_t kArsonist = 0;

    struct Point {
        float x;
        float y;
    };
    // The police car's stand at the entry road's bend, and where its officer waits for the
    // arsonist on the street he takes north from house 33 to house 28, short of its door.
    static constexpr Point kPoliceStand = {1100, 1660};
    static constexpr Point kOfficerWait = {1760, 990};
    // The tanker stands west of house 35, which burns from the start, beside a hydrant; the
    // ambulance waits out of the way beside the entry road.
    static constexpr Point kTankerStand = {290, 1990};
    static constexpr Point kAmbulanceStand = {700, 1800};

    // In a running mission: EINSATZ over the options button and the box of campaign position 5;
    // then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentyFive(ScriptedPlayer& player) {
        jumpToMission(player, 5, "05 Wohnhausbrand durch Brandstifter!", 25);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Money, 10000);
        videoAndBriefing(player);
    }

    // Base 0: the police car, the tanker and the ambulance with their crews; back to the map, and
    // into play at speed 3.
    void buyAndEnterMissionTwentyFive(ScriptedPlayer& player) {
        openStation(player);
        buy(player, kPlaceF301, {{kOfficer, false}, {kOfficer, false}});
        buy(player, kPlaceF104,
            {{kFireFighter, false}, {kFireFighter, false}, {kFireFighter, false}});
        buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 0) << "within the mission's 10000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        const std::vector<Bought> bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), 3u);
        police = bought[0];
        tanker = bought[1].vehicle;
        ambulance = bought[2].vehicle;
        ASSERT_EQ(police.crew.size(), 2u);
        ASSERT_EQ(bought[1].crew.size(), 3u);
    }

    static bool ArsonistOutside() {
        const Person& a = P(kArsonist);
        return a.type == 27 && a.offMap == 0 && a.house == 65535 && a.storey == 0;
    }
    static bool ArsonistLed(std::int16_t officer) {
        return DecodePersonLink(P(officer).link).kind == PersonLinkKind::Leads;
    }

    // The vehicles sent on as each comes to rest at the entry: the police car to its stand,
    // where its officers get out and the first walks to his place on the arsonist's street; the
    // tanker to its stand, where it aims at house 35; the ambulance out of the way.
    void driveInMissionTwentyFive(ScriptedPlayer& player) {
        const std::int16_t officer = police.crew[0];
        int policeStep = 0;
        bool tankerSent = false;
        bool ambulanceSent = false;
        bool tankerAiming = false;
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (policeStep == 0 && atRest(police.vehicle)) {
                    driveTo(player, police.vehicle, kPoliceStand.x, kPoliceStand.y);
                    policeStep = 1;
                } else if (policeStep == 1 && atRest(police.vehicle)) {
                    deselect(player);
                    clickFahrzeug(player, police.vehicle);
                    command(player, kCmdStaffOut);
                    policeStep = 2;
                } else if (policeStep == 2 && P(officer).offMap == 0 &&
                           P(officer).orders == nullptr) {
                    deselect(player);
                    walkTo(player, officer, kOfficerWait.x, kOfficerWait.y);
                    policeStep = 3;
                }
                if (!tankerSent && atRest(tanker)) {
                    driveTo(player, tanker, kTankerStand.x, kTankerStand.y);
                    tankerSent = true;
                } else if (tankerSent && !tankerAiming && atRest(tanker)) {
                    // House 35 may have burnt down or gone out by the time the tanker stands.
                    tankerAiming = Houses[35].burning == 0 || quenchFrom(player, 35);
                }
                if (!ambulanceSent && atRest(ambulance)) {
                    driveTo(player, ambulance, kAmbulanceStand.x, kAmbulanceStand.y);
                    ambulanceSent = true;
                }
                return policeStep == 3 && tankerAiming && ambulanceSent;
            },
            3000))
            << Where(police.vehicle) << Where(tanker) << Where(ambulance) << " tick "
            << TickCounter;
    }

    static std::string Where(std::int16_t v) {
        return " vehicle " + std::to_string(v) + " at " + std::to_string(F(v).x) + " " +
               std::to_string(F(v).y) + " order " +
               std::to_string(F(v).orders != nullptr ? F(v).orders->opcode : -1) + ";";
    }

    // The tanker's cannon on a burning cell of the house, under the water cursor.
    bool quenchFrom(ScriptedPlayer& player, int house) {
        return quenchHouseFrom(player, tanker, house);
    }

    // Once the arsonist stands outside near either officer (one goes after him, the other waits
    // beside the car, where his way may lead too), that officer takes him along and leads him
    // into the police car. The fire and whoever it hurts are seen to meanwhile.
    void catchArsonist(ScriptedPlayer& player) {
        std::int16_t officer = -1;
        const auto near = [&] {
            for (const std::int16_t o : police.crew) {
                const float dx = P(kArsonist).x - P(o).x;
                const float dy = P(kArsonist).y - P(o).y;
                if (P(o).offMap == 0 && dx * dx + dy * dy < 100.0f * 100.0f) {
                    officer = o;
                    return true;
                }
            }
            return false;
        };
        // The officer chosen where the mouse finds him, else by a small box (the arsonist in
        // front may hide him), and the arsonist clicked; where either stays hidden the two walk
        // on, and the officer is tried again.
        const auto chooseOfficer = [&] {
            deselect(player);
            if (tryHoverPerson(player, officer)) {
                player.click(MouseX, MouseY);
                play(player, 1);
            }
            return SelectedIndex == static_cast<std::uint16_t>(officer) ||
                   boxSelectPerson(player, officer);
        };
        const auto take = [&] {
            if (!chooseOfficer()) return false;
            if (!tryHoverPerson(player, kArsonist)) return false;
            player.click(MouseX, MouseY);
            play(player, 1);
            return true;
        };
        const auto led = [&] {
            for (const std::int16_t o : police.crew)
                if (ArsonistLed(o)) {
                    officer = o;
                    return true;
                }
            return false;
        };
        // Whichever way his circuit leads him, the first officer goes after him whenever he is
        // outside: an officer within reach stops him, and takes him along.
        std::uint32_t tryAt = 0;
        bool met = false;
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (!tendFireAndCasualties(player) || led()) return true;
                if (!ArsonistOutside() || TickCounter < tryAt) return false;
                tryAt = TickCounter + 60;
                if (!near()) officer = police.crew[0];
                if (P(officer).offMap != 0) return false;
                if (!met && near()) {
                    met = true;
                    std::printf("the arsonist met before fire %d\n", ArsonNextTarget);
                }
                take();
                return false;
            },
            6000))
            << "arsonist at " << P(kArsonist).x << " " << P(kArsonist).y << ", officer at "
            << P(police.crew[0]).x << " " << P(police.crew[0]).y;
        ASSERT_EQ(GameMode, 2u) << Cp1252ToUtf8(MessageLine.data());
        ASSERT_TRUE(ArsonistLed(officer));
        // The officer chosen again (by a box where the arsonist hides him) and the police car
        // clicked; where either stays hidden, they are tried again a little later.
        const auto toTheCar = [&] {
            if (SelectedIndex != static_cast<std::uint16_t>(officer) && !chooseOfficer())
                return false;
            if (!tryHoverFahrzeug(player, police.vehicle)) return false;
            player.click(MouseX, MouseY);
            play(player, 1);
            return P(officer).orders != nullptr;
        };
        tryAt = 0;
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (!tendFireAndCasualties(player) || P(kArsonist).offMap != 0) return true;
                // Sent again while the arsonist is not aboard a while after.
                if (TickCounter >= tryAt) tryAt = TickCounter + (toTheCar() ? 900 : 30);
                return false;
            },
            3000));
        ASSERT_NE(P(kArsonist).offMap, 0) << "he boards";
    }

    // The ambulance's run, from its stand, and whom its medic treats.
    void beginCare() {
        const std::vector<std::int16_t> crew = BoughtVehicles()[2].crew;
        runs = {{ambulance,
                 crew[0],
                 crew.back(),
                 -1,
                 {static_cast<std::int16_t>(kAmbulanceStand.x),
                  static_cast<std::int16_t>(kAmbulanceStand.y)},
                 1}};
        patient = -1;
        treating = false;
        aimedAt = 0;
    }
    // A frame's care: the tanker's cannon on a burning house whenever it stands idle; whoever the
    // fire hurts is treated by the medic where he lies, carried into the ambulance by its team
    // and driven off. False once the mission has ended.
    bool tendFireAndCasualties(ScriptedPlayer& player) {
        if (GameMode != 2) return false;
        CasualtyRun& run = runs[0];
        if (BurningHouseCount > 0 && F(tanker).orders == nullptr && TickCounter >= aimedAt + 150) {
            aimedAt = TickCounter;
            for (std::size_t k = 0; k < Houses.size(); ++k)
                if (Houses[k].type >= 0 && Houses[k].burning != 0) {
                    quenchFrom(player, static_cast<int>(k));
                    break;
                }
        }
        if (patient < 0 && run.step < kCasualtyRunHome) {
            for (std::int16_t c = 0; c < static_cast<std::int16_t>(Personen.size()); ++c)
                if (c != kArsonist && P(c).type != -1 && P(c).casualty != 0 && P(c).offMap == 0) {
                    patient = c;
                    break;
                }
        }
        const std::int16_t medic = run.medic;
        if (patient >= 0 && !treating && run.step >= 2 && P(medic).offMap == 0 &&
            P(medic).orders == nullptr) {
            deselect(player);
            if (lookThroughHouses(player, patient)) {
                selectPerson(player, medic);
                clickPerson(player, patient);
                treating = P(medic).orders != nullptr;
            }
            deselect(player);
        }
        if (treating && run.casualty < 0 && P(patient).treated != 0) run.casualty = patient;
        return stepCasualtyRuns(player, runs);
    }

    // Every burning house under the tanker's cannon until none burns, sent on to the next as
    // each goes out, and the casualties cared for meanwhile. The mission is won.
    void quenchAll(ScriptedPlayer& player) {
        ASSERT_TRUE(playUntil(
            player, [&] { return !tendFireAndCasualties(player); }, 12000))
            << "burning cells " << BurningCellCount << ", houses " << BurningHouseCount
            << ", patient " << patient << " step " << runs[0].step;
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data()) << ", patient " << patient
                                << " step " << runs[0].step << " treating " << treating << " at "
                                << P(patient).x << " " << P(patient).y << " house "
                                << P(patient).house << " storey " << int{P(patient).storey}
                                << " type " << int{P(patient).type} << " medic at "
                                << P(runs[0].medic).x << " " << P(runs[0].medic).y;
    }

    void winMissionTwentyFive(ScriptedPlayer& player) {
        driveInMissionTwentyFive(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        beginCare();
        catchArsonist(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        quenchAll(player);
    }

    // The whole mission from a running one, as the campaign plays it: the jump, the purchase and
    // the win.
    void playMissionTwentyFive(ScriptedPlayer& player) {
        jumpToMissionTwentyFive(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionTwentyFiveFromTheMap(player);
    }
    // From the briefing read on the campaign map: the purchase and the win.
    void winMissionTwentyFiveFromTheMap(ScriptedPlayer& player) {
        buyAndEnterMissionTwentyFive(player);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        winMissionTwentyFive(player);
    }

    Bought police{-1, {}};
    std::int16_t tanker = -1;
    std::int16_t ambulance = -1;
    std::vector<CasualtyRun> runs;
    std::int16_t patient = -1;
    bool treating = false;
    std::uint32_t aimedAt = 0;
};

}  // namespace kv::test
