#pragma once
// Mission 15's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the demonstration, its video and briefing, and into play. The win: a police car
// bought at base 0 closes the lane that comes down from the top edge, where it meets the north
// street, before the march gets there, so that no car waits at the street for the leaders to cross
// it; the two lanes that come up from the bottom edge lead their cars away from the leaders.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"

namespace kv::test {

class MissionFifteenMoves : public virtual PlayThroughSteps {
  protected:
    // In a running mission: EINSATZ over the options button and the box "17 Gewalttätige
    // Großdemonstration!"; then the video ends, and the briefing is read on the map.
    void jumpToMissionFifteen(ScriptedPlayer& player) {
        jumpToMission(player, 17, W("17 Gewalttätige Großdemonstration!"), 15);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // From the briefed map through its camera box into play, nothing bought, at speed 3.
    void enterWithNothingBought(ScriptedPlayer& player) {
        enterFromTheMap(player);
        if (::testing::Test::HasFatalFailure()) return;
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
    }

    static constexpr std::size_t kPlaceF301 = 0;  // at base 0
    static constexpr std::int8_t kOfficer = 0;    // P01
    // Where the lane from the top edge crosses the north street the vehicles come in by.
    static constexpr float kRoadblockX = 3312.0f;
    static constexpr float kRoadblockY = 150.0f;
    // Where the car stops, just past the lane: short of it the roofs of the houses hide the street.
    static constexpr float kParkX = 3460.0f;
    static constexpr float kParkY = 165.0f;
    // The leaders reach that lane's crossing with the march street at about tick 9700.
    static constexpr std::uint32_t kMarchAtTheLane = 9000;

    // Base 0: a police car with one officer; into play at speed 3. The car and its crew.
    Bought buyPoliceCarAndEnter(ScriptedPlayer& player) {
        openStation(player);
        if (::testing::Test::HasFatalFailure()) return {-1, {}};
        buy(player, kPlaceF301, {{kOfficer, false}});
        if (::testing::Test::HasFatalFailure()) return {-1, {}};
        leaveStationForTheMission(player);
        if (::testing::Test::HasFatalFailure()) return {-1, {}};
        fast(player);
        const std::vector<Bought> bought = BoughtVehicles();
        EXPECT_EQ(bought.size(), 1u);
        if (bought.size() != 1u) return {-1, {}};
        EXPECT_EQ(F(bought[0].vehicle).type, kTypF301);
        return bought[0];
    }

    // The police car, once in, drives along the north street to just past the lane from the top
    // edge, and its officer steps onto the lane and stands there: the cars coming down wait
    // behind him, and those already past him drive off before the march gets to the lane.
    void closeTheLaneFromTheTop(ScriptedPlayer& player, const Bought& car) {
        ASSERT_EQ(car.crew.size(), 1u);
        const std::int16_t officer = car.crew[0];
        ASSERT_TRUE(waitUntil(
            player, [&] { return atRest(car.vehicle); }, 3000))
            << "the car never came in";
        driveTo(player, car.vehicle, kParkX, kParkY);
        if (::testing::Test::HasFatalFailure()) return;
        staffOut(player, car.vehicle, car.crew);
        if (::testing::Test::HasFatalFailure()) return;
        // A car passing over the spot hides the walk cursor there: the click waits till it shows.
        clickPerson(player, officer);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(officer));
        centreView(player, kRoadblockX, kRoadblockY);
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                player.mouseWorld(kRoadblockX, kRoadblockY);
                return CursorId == kCursorMove;
            },
            300))
            << "cursor " << CursorId << " at the lane, tick " << TickCounter;
        player.clickWorld(kRoadblockX, kRoadblockY);
        play(player, 1);
        ASSERT_TRUE(waitUntil(
            player, [&] { return P(officer).orders == nullptr; }, 1000))
            << "the officer stands at " << P(officer).x << " " << P(officer).y;
        EXPECT_LT(TickCounter, kMarchAtTheLane);
        EXPECT_NEAR(P(officer).x, kRoadblockX, 10.0f);
        EXPECT_NEAR(P(officer).y, kRoadblockY, 10.0f);
    }

    // The whole win from the briefing read on the campaign map: the purchase, the lane closed, and
    // the march watched to the street's end, where the mission is won.
    void winMissionFifteen(ScriptedPlayer& player) {
        const Bought car = buyPoliceCarAndEnter(player);
        ASSERT_GE(car.vehicle, 0);
        closeTheLaneFromTheTop(player, car);
        if (::testing::Test::HasFatalFailure()) return;
        fast(player);
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode != 2; }, 12000))
            << "leader 0 at " << P(0).x;
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
        EXPECT_GE(P(0).x, 5880.0f);
    }
};

}  // namespace kv::test
