#pragma once
// Mission 10 played by clicks and keys, for its own play-throughs and the whole campaign's: the
// mission jump to the nuclear-waste transport, its video and briefing; police cars full of
// officers bought at base 0. The officers wait beside the ways the demonstrators take from the top
// of the map to the line and take each one along as he comes, leading him back off the rails; one
// officer slips into the yard through gate 1 as it slides open and opens gate 2, and the train
// pulls the container to the map's far end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/message_line.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "mission/panels/command_tables.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person_lead.h"
#include "platform/cp1252.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_collision.h"

namespace kv::test {

class MissionTenMoves : public virtual PlayThroughSteps {
  protected:
    struct Point {
        float x;
        float y;
    };
    static constexpr std::size_t kPlaceF301 = 0;  // at base 0
    static constexpr std::int8_t kOfficer = 0;    // P01
    static constexpr int kPoliceCars = 5;
    static constexpr std::size_t kGate1 = 1;
    static constexpr std::size_t kGate2 = 2;
    static constexpr std::size_t kContainer = 4;
    static constexpr std::int16_t kDemonstrators = 16;
    static constexpr std::int8_t kCrowd = 32;  // the people outside the yard

    // In a running mission: EINSATZ over the options button, and the transport's entry (campaign
    // position 14); then the video ends, and the briefing is read on the map.
    void jumpToMissionTen(ScriptedPlayer& player) {
        jumpToMission(player, 14, W("14 Sichern Sie den Castortransport!"), 10);
        if (::testing::Test::HasFatalFailure()) return;
        videoAndBriefing(player);
    }

    // Base 0: police cars, each with four officers from the staff room. Into play at speed 3.
    void buyAndEnter(ScriptedPlayer& player) {
        openStation(player);
        // The gate officer alone, then four to a car.
        buy(player, kPlaceF301, {{kOfficer, false}});
        for (int car = 1; car < kPoliceCars; ++car)
            buy(player, kPlaceF301, std::vector<Crew>(4, Crew{kOfficer, false}));
        EXPECT_GE(Money, 5000) << "the money line stays full";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        bought = BoughtVehicles();
        ASSERT_EQ(bought.size(), static_cast<std::size_t>(kPoliceCars));
    }

    // Each car, once at rest at the entry, drives to its place and lets its crew out there.
    // True once every crew is out.
    bool stepCars(ScriptedPlayer& player, std::vector<int>& parked) {
        bool out = true;
        for (std::size_t k = 0; k < bought.size(); ++k) {
            const std::int16_t v = bought[k].vehicle;
            if (parked[k] == 2) continue;
            out = false;
            if (!atRest(v)) continue;
            if (parked[k] == 0) {
                selectFahrzeug(player, v);
                clickWorldWith(player, static_cast<float>(kParks[k].x),
                               static_cast<float>(kParks[k].y), kCursorMove);
                parked[k] = F(v).orders != nullptr ? 1 : 0;
                return false;
            }
            selectFahrzeug(player, v);
            command(player, kCmdStaffOut);
            parked[k] = 2;
            return false;
        }
        return out;
    }

    // A demonstrator or officer clicked under the cursor wanted, the crowd moving on meanwhile.
    bool clickPersonWith(ScriptedPlayer& player, std::int16_t i, std::uint16_t cursor) {
        return tryClickPersonAt(player, i, {{0, 0}, {-3, -4}, {3, -4}, {0, 6}, {0, 10}, {0, -8}}, 2,
                                cursor);
    }

    // An officer leading a demonstrator hands the walk to him and follows: the pair sent back.
    bool leadTo(ScriptedPlayer& player, std::int16_t officer, Point to) {
        deselect(player);
        if (!clickPersonWith(player, officer, kAnyCursor)) return false;
        return clickWalkNear(player, to);
    }
    // With a person chosen: a click on the point, or a step beside it where another stands there
    // or the ground shows no walk cursor. Whether it was clicked.
    bool clickWalkNear(ScriptedPlayer& player, Point to) {
        centreView(player, to.x, to.y);
        for (const Point d : {Point{0, 0}, {0, 15}, {15, 0}, {-15, 0}, {0, -15}, {20, 20}}) {
            player.mouseWorld(to.x + d.x, to.y + d.y);
            play(player, 2);
            if (CursorId != kCursorMove) continue;
            player.clickWorld(to.x + d.x, to.y + d.y);
            play(player, 1);
            return true;
        }
        return false;
    }

    // The officer sent to the point, or a step beside it where another stands there or the
    // ground shows no walk cursor. Whether he got the order.
    bool walkNear(ScriptedPlayer& player, std::int16_t officer, Point to) {
        deselect(player);
        if (!clickPersonWith(player, officer, kAnyCursor) ||
            SelectedIndex != static_cast<std::uint16_t>(officer))
            return false;
        return clickWalkNear(player, to) && P(officer).orders != nullptr;
    }

    static bool idle(std::int16_t p) {
        return P(p).offMap == 0 && P(p).orders == nullptr && P(p).type != -1;
    }

    // The demonstrators taken along on their way to the line, each by an officer of his own who
    // waits beside that way; once every officer waits there, the gate officer opens gate 1, goes in
    // and opens gate 2, then steps off the rails. The
    // one left names a demonstrator nobody takes (-1 none). Ends when the mission does.
    void holdAndOpen(ScriptedPlayer& player, std::int16_t left) {
        std::vector<std::int16_t> leaders;
        for (std::size_t k = 1; k < bought.size(); ++k)
            leaders.insert(leaders.end(), bought[k].crew.begin(), bought[k].crew.end());
        ASSERT_EQ(bought[0].crew.size(), 1u);
        const std::int16_t opener = bought[0].crew[0];
        std::vector<std::int16_t> targets;
        for (std::int16_t d = 0; d < kDemonstrators; ++d)
            if (d != left && d != kStaysBehind[0] && d != kStaysBehind[1]) targets.push_back(d);
        ASSERT_GE(leaders.size(), targets.size());
        std::vector<int> parked(bought.size(), 0);
        // 0 out of his car, 1 at his waiting point, 2 sent to take his demonstrator, 3 holds him,
        // 4 leads him back
        std::vector<int> lead(targets.size(), 0);
        // 0 outside, 1 sent to gate 1, 4 sent into the yard, 5 sent to gate 2, 6 gate 2 open, 7
        // stepped aside, 8 taking one of the crowd off the rails, 9 leading him off them
        int gates = 0;
        const bool done = playUntil(
            player,
            [&] {
                if (GameMode != 2) return true;
                stepCars(player, parked);
                for (std::size_t k = 0; k < targets.size(); ++k) {
                    const std::int16_t o = leaders[k];
                    const std::int16_t d = targets[k];
                    const Person* led = LedBy(P(o));
                    if (lead[k] == 2 && led == &P(d)) lead[k] = 3;
                    // Taken near the line: led back up to the waiting point, off the rails.
                    if (lead[k] == 3 && P(d).orders == nullptr) {
                        if (leadTo(player, o, WaitPoint(d))) lead[k] = 4;
                        return false;
                    }
                    if (lead[k] == 2 && P(o).orders == nullptr && led == nullptr) lead[k] = 1;
                    if (lead[k] == 0 && idle(o)) {
                        if (walkNear(player, o, WaitPoint(d))) lead[k] = 1;
                        return false;
                    }
                    // Out on his way to the line, and come into view: taken along.
                    if (lead[k] != 1 || !idle(o) || P(d).offMap != 0 ||
                        HeadBefehlOpcode(P(d)) != kOpMove || P(d).y < kInView)
                        continue;
                    slowDown(player);
                    selectPerson(player, o);
                    if (clickPersonWith(player, d, kCursorRescue) && P(o).orders != nullptr)
                        lead[k] = 2;
                    return false;
                }
                // Every officer at his waiting point before the train sets off.
                const bool ready =
                    std::all_of(lead.begin(), lead.end(), [&](int s) { return s >= 1; }) &&
                    std::all_of(leaders.begin(), leaders.end(), idle);
                // The train set off: the gate officer steps off the rails.
                if (gates >= 4 && gates < 6 && BlockadeActive == 1) gates = 6;
                switch (gates) {
                    case 0:
                        if (!ready || !idle(opener)) break;
                        selectPerson(player, opener);
                        if (hoverObject(player, kGate1) && CursorId == kCursorRescue) {
                            player.click(MouseX, MouseY);
                            play(player, 1);
                            gates = P(opener).orders != nullptr ? 1 : 0;
                        }
                        break;
                    case 1:  // through the gap as soon as the sliding gate leaves room, ahead
                             // of the crowd, which walks in once it is fully open
                        slowDown(player);
                        if (!idle(opener)) break;
                        walkTo(player, opener, kInside.x, kInside.y);
                        gates = 4;
                        break;
                    case 4:
                        if (!ready || !idle(opener)) break;
                        selectPerson(player, opener);
                        if (hoverObject(player, kGate2) && CursorId == kCursorRescue) {
                            player.click(MouseX, MouseY);
                            play(player, 1);
                            gates = P(opener).orders != nullptr ? 5 : 4;
                        }
                        break;
                    case 5:
                        if (BlockadeActive == 1)
                            gates = 6;
                        else if (idle(opener))
                            gates = 4;
                        break;
                    case 6:
                        if (!idle(opener)) break;
                        walkTo(player, opener, kAside.x, kAside.y);
                        openedAt = TickCounter;
                        gates = 7;
                        break;
                    case 7: {
                        // One of the crowd that walked into the yard stands on the rails and
                        // holds the train: the gate officer takes him along and off them.
                        const std::int16_t blocker = personInTheTrainsWay();
                        if (blocker < 0 || !idle(opener)) break;
                        slowDown(player);
                        selectPerson(player, opener);
                        if (clickPersonWith(player, blocker, kCursorRescue) &&
                            P(opener).orders != nullptr) {
                            cleared = blocker;
                            gates = 8;
                        }
                        break;
                    }
                    case 8:
                        if (P(opener).orders != nullptr &&
                            HeadBefehlOpcode(P(opener)) != kOpFollowTrail)
                            break;
                        if (LedBy(P(opener)) != &P(cleared)) {
                            gates = 7;
                            break;
                        }
                        slowDown(player);
                        if (leadTo(player, opener, {P(cleared).x, kOffTheRailsY})) gates = 9;
                        break;
                    case 9:
                        if (P(cleared).orders != nullptr) break;
                        slowDown(player);
                        deselect(player);
                        if (!clickPersonWith(player, opener, kAnyCursor)) break;
                        command(player, kCmdLetGo);
                        if (LedBy(P(opener)) == nullptr) gates = 7;
                        break;
                    default:
                        break;
                }
                return false;
            },
            16000);
        if (!done || GameMode != 5) {
            std::printf("tick %u gates %d status %d train %.1f\n", TickCounter, gates,
                        SonderObjs[kContainer].user, static_cast<double>(SonderObjs[0].x));
            for (std::size_t k = 0; k < targets.size(); ++k)
                std::printf(" %d:%d", targets[k], lead[k]);
            std::printf("\n%s\n", inTheTrainsWay().c_str());
            std::printf("opener%s\n", who(opener).c_str());
            player.shot("m10-stuck");
        }
        ASSERT_TRUE(done) << "tick " << TickCounter;
    }

    // The whole mission from its briefing read on the campaign map: bought and won.
    void winMissionTen(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyAndEnter(player));
        ASSERT_NO_FATAL_FAILURE(holdAndOpen(player, -1));
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
    }

    std::uint32_t openedAt = 0;
    std::vector<Bought> bought;

    // The one of the crowd the train stands still for, in its way half a pixel on; -1 none.
    static std::int16_t personInTheTrainsWay() {
        if (SonderObjs[kContainer].user != kTransportStopped) return -1;
        SonderObj& train = SonderObjs[0];
        train.x += 0.5f;
        SonderObjContact contact;
        const bool blocked = TestSonderObjCollision(0, 1, 11, contact) != 0;
        train.x -= 0.5f;
        if (!blocked || contact.kind != kContactPerson) return -1;
        const auto i = static_cast<std::int16_t>(contact.index);
        return P(i).type == kCrowd && P(i).offMap == 0 ? i : -1;
    }
    // Led off the rails inside the yard, down to here.
    static constexpr float kOffTheRailsY = 1075.0f;
    std::int16_t cleared = -1;

    // What the train would run into half a pixel on: a person (its index), a vehicle or an
    // object.
    static std::string inTheTrainsWay() {
        SonderObj& train = SonderObjs[0];
        train.x += 0.5f;
        SonderObjContact contact;
        const bool blocked = TestSonderObjCollision(0, 1, 11, contact) != 0;
        train.x -= 0.5f;
        if (!blocked) return "the way is free";
        if (contact.kind == kContactPerson) return "in the way:" + who(contact.index);
        return "in the way: kind " + std::to_string(contact.kind) + " index " +
               std::to_string(contact.index);
    }

  private:
    // The first car at the end of the road by the yard's gate, the others on the grass below the
    // demonstrators at the top of the map.
    static constexpr std::array<PixelPos, 5> kParks = {{
        {1760, 1190},
        {2560, 160},
        {2900, 160},
        {3400, 160},
        {3700, 160},
    }};
    // Two demonstrators wait so long that the train is past their points before they would set
    // out: they stay at the top of the map, out of sight.
    static constexpr std::array<std::int16_t, 2> kStaysBehind = {7, 15};
    // The top of the map lies above the view; a demonstrator shows from about here on.
    static constexpr float kInView = 230.0f;
    // Each demonstrator's point on the line: the cell for the fire lighters and the chained, the
    // point the obstacle layers use.
    static constexpr std::array<Point, 16> kLinePoints = {{
        {2736, 924},
        {3120, 924},
        {3248, 924},
        {3696, 924},
        {3760, 924},
        {4048, 924},
        {2872, 965},
        {3846, 1005},
        {4917, 965},
        {5859, 1005},
        {3333, 1000},
        {4415, 970},
        {5123, 1000},
        {6357, 970},
        {3600, 980},
        {4624, 980},
    }};
    // Where an officer waits for his demonstrator: beside the way from where the demonstrators
    // gather at the top of the map to his point on the line, a little under halfway down.
    static Point WaitPoint(std::int16_t d) {
        constexpr float kStartX[16] = {2510, 2530, 2550, 2570, 2590, 2610, 2630, 2650,
                                       3600, 3620, 3640, 3660, 3680, 3700, 3720, 3740};
        constexpr float kWaitY = 430.0f;
        const Point& to = kLinePoints[static_cast<std::size_t>(d)];
        const float x0 = kStartX[d];
        return {x0 + (to.x - x0) * kWaitY / to.y - 30.0f, kWaitY};
    }
    // Inside the yard, behind gate 1.
    static constexpr Point kInside = {1585, 1075};
    // Where the gate officer stands clear of the rails inside the yard.
    static constexpr Point kAside = {1880, 1080};
};

}  // namespace kv::test
