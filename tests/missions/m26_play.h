#pragma once
// Mission 26's moves by clicks and keys, for its own play-through tests and the campaign's: the
// mission jump to the quarter the earthquake is announced for, the video and the briefing, the
// purchase at bases 0 and 1; before the quake the gas shut off at both gas houses and the houses
// marked, their residents taken along into the police buses, which go home full; at speed 3 the
// quake, its video and the second part: the tankers on the fires, the injured fetched by the
// ambulances, the shaken persons caught and the rest of the people led into buses, and at last
// every vehicle home with its crew.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/options.h"
#include "media/video.h"
#include "mission/panel_pictures.h"
#include "mission/panels/command_tables.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/person_lead.h"
#include "persons/person_sprite_table.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "platform/window.h"
#include "support/play_through.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"
#include "world/sonder_obj.h"

namespace kv::test {

class MissionTwentySixMoves : public virtual PlayThroughSteps {
  protected:
    static constexpr std::int8_t kOfficer = 0;      // P01
    static constexpr std::int8_t kFireFighter = 1;  // P02
    static constexpr std::int8_t kStretcher = 5;    // P06
    static constexpr std::size_t kFireBase = 0;
    static constexpr std::size_t kPoliceBase = 1;
    static constexpr std::size_t kPlaceF301 = 0;  // base 0
    static constexpr std::size_t kPlaceF104 = 1;  // base 0
    static constexpr std::size_t kPlaceF201 = 2;  // base 0
    static constexpr std::size_t kPlaceF302 = 1;  // base 1
    static constexpr int kMostBought = 10;

    struct Point {
        float x;
        float y;
    };
    // Where the buses wait for those led to them, spread over the quarter on paving the quake
    // leaves whole, each bought bus at the next.
    static constexpr std::array<Point, 8> kBusStands = {{{1250, 1250},
                                                         {2450, 1280},
                                                         {1900, 1600},
                                                         {1700, 1150},
                                                         {2300, 1750},
                                                         {850, 1350},
                                                         {2700, 1550},
                                                         {1500, 1750}}};
    // The tankers and the ambulances wait out of the way by the entry road for the second part.
    static constexpr std::array<Point, 2> kTankerStands = {{{300, 1760}, {450, 1760}}};
    static constexpr std::array<Point, 2> kAmbulanceStands = {{{600, 1760}, {750, 1760}}};
    // The police car's officers get out in the quarter's middle.
    static constexpr Point kPoliceCarStand = {1050, 1760};
    // The houses of the first part whose residents the quake would bury or burn first: those
    // that fall, then those a fire starts in.
    static constexpr std::array<int, 7> kFirstHouses = {29, 6, 19, 16, 21, 38, 10};

    // In a running mission: EINSATZ over the options button and the box of campaign position
    // 27; then the video ends, and the briefing is read on the map.
    void jumpToMissionTwentySix(ScriptedPlayer& player) {
        jumpToMission(player, 27, "27 Erdbeben!", 26);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Money, 30000);
        videoAndBriefing(player);
    }

    // At speed 3 until the quake: its video watched to its end, and the second part started.
    void throughTheQuake(ScriptedPlayer& player) {
        ASSERT_TRUE(playUntil(
            player, [] { return VideoStage == kVideoMidMission || GameMode != 2; }, 6000));
        ASSERT_EQ(GameMode, 2u) << "the first part is not won while people are left";
        EXPECT_GT(TickCounter, 12000u);
        ASSERT_TRUE(playBackend().videoDevice().finishVideo());
        play(player, 1);
        ASSERT_EQ(PartTwo, 1);
        ASSERT_EQ(GameMode, 2u);
    }

    // ---- the purchase ---------------------------------------------------------------------

    // Base 1: two police buses with two officers each. Base 0: a police car with four more, two
    // tankers with a fire fighter each, two ambulances with a stretcher team and a medic each.
    // Back to the map, and into play at speed 3.
    void buyAndEnterMissionTwentySix(ScriptedPlayer& player) {
        openStation(player, kPoliceBase);
        for (int k = 0; k < 2; ++k) buy(player, kPlaceF302, {{kOfficer, false}, {kOfficer, false}});
        toStation(player, kFireBase);
        buy(player, kPlaceF301,
            {{kOfficer, false}, {kOfficer, false}, {kOfficer, false}, {kOfficer, false}});
        for (int k = 0; k < 2; ++k) buy(player, kPlaceF104, {{kFireFighter, false}});
        for (int k = 0; k < 2; ++k)
            buy(player, kPlaceF201, {{kStretcher, true}, {kPersonTypMedic, false}});
        EXPECT_GE(Money, 9000) << "well within the mission's 30000";
        leaveStationForTheMission(player);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
        for (const Bought& b : BoughtVehicles()) addBought(b);
        ASSERT_EQ(buses.size(), 3u);
        ASSERT_EQ(tankers.size(), 2u);
        ASSERT_EQ(ambulances.size(), 2u);
        ASSERT_EQ(escorts.size(), 8u);
    }

    void addBought(const Bought& b) {
        switch (F(b.vehicle).type) {
            case kTypF302:
                buses.push_back({b.vehicle, kBusStands[buses.size() % kBusStands.size()]});
                for (const std::int16_t o : b.crew) escorts.push_back({o});
                break;
            case kTypF301:
                // The police car takes people home as a bus does.
                buses.push_back({b.vehicle, kPoliceCarStand});
                for (const std::int16_t o : b.crew) escorts.push_back({o});
                break;
            case kTypF104:
                tankers.push_back(
                    {b.vehicle, kTankerStands[tankers.size() % kTankerStands.size()]});
                break;
            case kTypF201: {
                const Point at = kAmbulanceStands[ambulances.size() % kAmbulanceStands.size()];
                std::int16_t team = -1;
                std::int16_t medic = -1;
                for (const std::int16_t c : b.crew)
                    (P(c).type == kPersonTypMedic ? medic : team) = c;
                ambulances.push_back(
                    {b.vehicle, team, medic, -1, {static_cast<int>(at.x), static_cast<int>(at.y)}});
                break;
            }
            default:
                break;
        }
    }

    // ---- who is where -----------------------------------------------------------------------

    static bool used(std::int16_t i) { return P(i).type != -1; }
    static bool vehicleUsed(std::int16_t v) { return F(v).type != -1; }
    static bool ours(std::int16_t i) {
        return std::any_of(Fahrzeuge.begin(), Fahrzeuge.end(), [&](const Fahrzeug& v) {
            return v.type != -1 && v.controlFlags == kOwnerBought &&
                   std::find(v.seats.begin(), v.seats.end(), static_cast<std::uint16_t>(i)) !=
                       v.seats.end();
        });
    }
    // Someone of the quarter standing outside on the ground, whom an officer may take along: a
    // resident led out or an onlooker standing still, or a shaken person on its round.
    static bool waitsOutside(std::int16_t i) {
        const Person& p = P(i);
        if (!used(i) || p.casualty != 0 || p.offMap != 0 || p.storey != 0 || p.house != 0xFFFF)
            return false;
        if (LeaderOf(p) != nullptr || p.link != kNoLink) return false;
        if ((p.controlFlags & kPersonRival) != 0) return true;
        return (p.controlFlags & kPersonOnlooker) != 0 && p.orders == nullptr;
    }
    // A house someone of the quarter is still inside, unhurt, not yet marked.
    static bool toMark(int house) {
        const House* h = PlacedHouse(house);
        if (h == nullptr || h->evacuated != 0 || h->markable == 0) return false;
        for (const Person& p : Personen)
            if (p.type != -1 && p.casualty == 0 && p.house == static_cast<std::uint16_t>(house) &&
                (p.controlFlags & kPersonController) != 0)
                return true;
        return false;
    }
    static std::int16_t casualtiesLeft() {
        return static_cast<std::int16_t>(
            std::count_if(Personen.begin(), Personen.end(),
                          [](const Person& p) { return p.type != -1 && p.casualty != 0; }));
    }
    static float distance(float ax, float ay, float bx, float by) {
        return std::abs(ax - bx) + std::abs(ay - by);
    }

    // ---- the officers -------------------------------------------------------------------------

    struct Escort {
        std::int16_t officer;
        int stage = 0;
        std::int16_t led = -1;
        int house = -1;
        std::uint32_t since = 0;
    };
    static constexpr int kFree = 0;
    static constexpr int kMarking = 1;
    static constexpr int kFetching = 2;
    static constexpr int kLeading = 3;
    static constexpr int kBoarding = 4;
    static constexpr int kGas = 5;

    bool taken(std::int16_t i) const {
        return std::any_of(escorts.begin(), escorts.end(), [&](const Escort& e) {
            return e.led == i && e.stage >= kFetching && e.stage <= kBoarding;
        });
    }
    bool marking(int house) const {
        return std::any_of(escorts.begin(), escorts.end(), [&](const Escort& e) {
            return e.stage == kMarking && e.house == house;
        });
    }
    // The person outside nearest the officer that nobody fetches and no click just missed.
    std::int16_t nearestWaiting(std::int16_t officer) const {
        std::int16_t best = -1;
        float bestD = 0;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i) {
            if (!waitsOutside(i) || taken(i) || ours(i) || givenUp(i) ||
                missedUntil[i] > TickCounter)
                continue;
            const float d = distance(P(i).x, P(i).y, P(officer).x, P(officer).y);
            if (best < 0 || d < bestD) {
                best = i;
                bestD = d;
            }
        }
        return best;
    }
    // Someone no point of whose figure the mouse finds, even with the house in front opened,
    // time and again: the evacuation sent them onto ground a house stands on, where they stay
    // hidden. The quarter counts as cleared with a few left (fewer than eight on the map).
    static constexpr int kOutOfSight = 4;
    bool givenUp(std::int16_t i) const {
        return outOfSight[static_cast<std::size_t>(i)] >= kOutOfSight;
    }
    // The house to mark next: first those the quake hits hardest, then the nearest.
    int nextHouse(std::int16_t officer) const {
        const auto open = [&](int h) { return toMark(h) && !marking(h) && markTries[h] < 3; };
        if (PartTwo == 0)
            for (const int h : kFirstHouses)
                if (open(h)) return h;
        int best = -1;
        float bestD = 0;
        for (int h = 0; h < static_cast<int>(Houses.size()); ++h) {
            if (!open(h)) continue;
            const House& house = Houses[static_cast<std::size_t>(h)];
            const float x = 32.0f * house.x - 16.0f * house.y;
            const float y = 28.0f * house.y;
            const float d = distance(x, y, P(officer).x, P(officer).y);
            if (best < 0 || d < bestD) {
                best = h;
                bestD = d;
            }
        }
        return best;
    }
    // A bus at its stand with a seat free, nearest the point; -1 none.
    std::int16_t openBus(float x, float y) const {
        std::int16_t best = -1;
        float bestD = 0;
        for (const Park& b : buses) {
            if (b.stage != kParked || b.gone || !vehicleUsed(b.v) || !atRest(b.v) ||
                freeSeats(b.v) == 0)
                continue;
            const float d = distance(F(b.v).x, F(b.v).y, x, y);
            if (best < 0 || d < bestD) {
                best = b.v;
                bestD = d;
            }
        }
        return best;
    }
    // A seat in the vehicle the person may take: its type lets that person's type aboard.
    static bool mayTake(std::int16_t person, std::int16_t v) {
        const auto type = static_cast<std::size_t>(F(v).type);
        return type < kMayBoardCount && PersonTypOf(P(person)).mayBoard[type] != 0 &&
               freeSeats(v) > 0;
    }
    static int freeSeats(std::int16_t v) {
        return static_cast<int>(std::count(F(v).seats.begin(), F(v).seats.end(), kNoPerson));
    }

    // The officer chosen where the mouse finds it: by a small box dragged over it where a house
    // hides its figure.
    bool chooseOfficer(ScriptedPlayer& player, std::int16_t officer) {
        return trySelect(player, officer) || boxSelectPerson(player, officer);
    }

    // A house standing in front of someone outside hides the figure: the player opens it down to
    // its ground floor, and the storeys above show only their outlines, which the mouse passes
    // through. False where nothing above a ground floor hides the person.
    bool openHouseInFront(ScriptedPlayer& player, std::int16_t i) {
        const Person& p = P(i);
        const VffImage* image =
            UnitFrameImage(PersonAnimSlot(p.type, p.direction, p.anim), p.frame);
        if (image == nullptr) return false;
        centreView(player, p.x, p.y);
        for (const int up : {0, 6, -6})
            for (const int aside : {0, -3, 3}) {
                player.mouseWorld(static_cast<float>(p.drawX + image->width / 2 + aside),
                                  static_cast<float>(p.drawY + image->height / 2 - up));
                play(player, 2);
                const bool piece = HoverKind == kHoverHouseLower ||
                                   HoverKind == kHoverHouseMiddle || HoverKind == kHoverHouseUpper;
                if (piece && HoverIds[2] > 0) return openHouseToGroundFloor(player, HoverIds[3]);
            }
        return false;
    }
    // The house opened at its ground floor by a click on that storey's side wall, between the
    // front and the rear right corners, where the cursor offers it.
    bool openHouseToGroundFloor(ScriptedPlayer& player, std::uint16_t house) {
        const House* h = PlacedHouse(house);
        if (h == nullptr || h->shownStorey <= 1) return false;
        const HouseTyp& t = HouseTypOf(*h);
        const float frontX = 32.0f * static_cast<float>(h->x + t.extentI) -
                             16.0f * static_cast<float>(h->y + t.extentJ);
        const float frontY = 28.0f * static_cast<float>(h->y + t.extentJ);
        const float depthX = 16.0f * static_cast<float>(t.extentJ);
        const float depthY = 28.0f * static_cast<float>(t.extentJ);
        centreView(player, frontX + depthX / 2, frontY - depthY / 2);
        for (const float along : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
            for (const float rise : {14.0f, 8.0f, 22.0f}) {
                player.mouseWorld(frontX + along * depthX, frontY - along * depthY - rise);
                play(player, 2);
                if (HoverIds[3] != house || CursorId != kCursorOpenStorey ||
                    (HoverKind != kHoverHouseMiddle && HoverKind != kHoverHouseUpper))
                    continue;
                player.click(MouseX, MouseY);
                play(player, 1);
                return PlacedHouse(house) != nullptr && PlacedHouse(house)->shownStorey == 1;
            }
        return false;
    }

    // The gas house's valve shut off by the officer: the cursor offers it over the house.
    bool toGasValve(ScriptedPlayer& player, std::int16_t officer, std::size_t slot) {
        if (!chooseOfficer(player, officer) || !hoverObject(player, slot) ||
            CursorId != kCursorRescue)
            return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return P(officer).orders != nullptr;
    }

    // Each officer moves on by a step where it can.
    void stepEscort(ScriptedPlayer& player, Escort& e) {
        const Person& o = P(e.officer);
        if (!used(e.officer) || o.offMap != 0 || o.casualty != 0) return;
        switch (e.stage) {
            case kFree: {
                // Still leading someone when the quake struck: to a bus with it.
                if (Person* led = LedBy(o); led != nullptr) {
                    e.led = static_cast<std::int16_t>(led - Personen.data());
                    e.stage = kLeading;
                    return;
                }
                if (o.orders != nullptr) return;
                // The gas first, one officer at each house, while the first part runs.
                for (std::size_t g = 0; g < 2 && PartTwo == 0; ++g) {
                    if ((MissionScratch.S0 & (1u << g)) != 0 || gasBy[g] >= 0 || gasTries[g] > 3)
                        continue;
                    slowDown(player);
                    ++gasTries[g];
                    if (!toGasValve(player, e.officer, g)) return;
                    gasBy[g] = e.officer;
                    e.house = static_cast<int>(g);
                    e.stage = kGas;
                    return;
                }
                const std::int16_t near = nearestWaiting(e.officer);
                const bool close = near >= 0 && distance(P(near).x, P(near).y, o.x, o.y) < 500 &&
                                   openBus(o.x, o.y) >= 0;
                const int house = nextHouse(e.officer);
                if (!close && house >= 0) {
                    slowDown(player);
                    ++markTries[house];
                    if (!chooseOfficer(player, e.officer) || !markForEvacuation(player, house) ||
                        P(e.officer).orders == nullptr)
                        return;
                    e.house = house;
                    e.stage = kMarking;
                    return;
                }
                if (near < 0 || openBus(o.x, o.y) < 0) return;
                slowDown(player);
                if (!chooseOfficer(player, e.officer)) return;
                // Hidden behind a house: the one in front opened, or failing that every house
                // over its figure, and the officer chosen again.
                if (!overPerson(player, near) &&
                    (!openHouseInFront(player, near) || !overPerson(player, near)) &&
                    (!lookThroughHouses(player, near) || !chooseOfficer(player, e.officer) ||
                     !hoverPersonAnywhere(player, near))) {
                    missedUntil[near] = TickCounter + 300;
                    ++outOfSight[static_cast<std::size_t>(near)];
                    return;
                }
                player.click(MouseX, MouseY);
                play(player, 1);
                if (P(e.officer).orders == nullptr) {
                    missedUntil[near] = TickCounter + 300;
                    return;
                }
                e.led = near;
                e.since = TickCounter;
                e.stage = kFetching;
                return;
            }
            case kMarking:
                if (o.orders == nullptr) e.stage = kFree;
                return;
            case kGas:
                if (o.orders != nullptr) return;
                gasBy[static_cast<std::size_t>(e.house)] = -1;
                e.stage = kFree;
                return;
            case kFetching:
                if (LedBy(o) == &P(e.led)) {
                    e.stage = kLeading;
                } else if ((o.orders == nullptr && LedBy(o) == nullptr) ||
                           TickCounter > e.since + 2000 || !used(e.led)) {
                    if (used(e.led)) missedUntil[e.led] = TickCounter + 300;
                    slowDown(player);
                    // Still on its way, it leads nobody yet and is stopped instead.
                    if (o.orders != nullptr && chooseOfficer(player, e.officer))
                        command(player, slotOf(kCmdLetGo) >= 0 ? kCmdLetGo : kCmdStop);
                    e.stage = kFree;
                    e.led = -1;
                }
                return;
            case kLeading: {
                if (LedBy(o) == nullptr) {
                    e.stage = kFree;
                    e.led = -1;
                    return;
                }
                const std::int16_t bus = openBus(o.x, o.y);
                if (bus < 0) return;
                slowDown(player);
                if (!chooseOfficer(player, e.officer) || !tryHoverFahrzeug(player, bus)) return;
                player.click(MouseX, MouseY);
                play(player, 1);
                e.since = TickCounter;
                e.stage = kBoarding;
                return;
            }
            case kBoarding:
                if (!used(e.led) || P(e.led).offMap != 0) {
                    ++boarded;
                    e.stage = kFree;
                    e.led = -1;
                } else if (LedBy(o) == nullptr) {
                    e.stage = kFree;
                    e.led = -1;
                } else if (P(e.led).orders == nullptr || TickCounter > e.since + 1500) {
                    e.stage = kLeading;  // turned away at a full bus: to another
                }
                return;
            default:
                return;
        }
    }

    // ---- the vehicles -------------------------------------------------------------------------

    // A vehicle's way in: from the entry to its stand, where it stays; a bus's officers get out.
    struct Park {
        std::int16_t v;
        Point stand;
        int stage = 0;
        std::uint32_t since = TickCounter;
        bool sent = false;  // sent home
        // Gone from the map: its slot may come back as another vehicle.
        bool gone = false;
        // Where it was last seen moving, and when; a vehicle that stays put is stuck.
        float lastX = 0;
        float lastY = 0;
        std::uint32_t movedAt = 0;
    };
    static bool stuck(Park& b) { return heldUp(b.v, b.lastX, b.lastY, b.movedAt); }
    static bool heldUp(std::int16_t v, float& lastX, float& lastY, std::uint32_t& movedAt) {
        if (distance(F(v).x, F(v).y, lastX, lastY) > 4) {
            lastX = F(v).x;
            lastY = F(v).y;
            movedAt = TickCounter;
        }
        return TickCounter > movedAt + 500;
    }
    static constexpr int kArriving = 0;
    static constexpr int kDriving = 1;
    static constexpr int kParked = 2;
    static constexpr int kHome = 3;
    static constexpr int kToGate = 4;
    // The way home runs west along the exit road, where a parked car stands in its lane at
    // (553, 1425): a vehicle first drives to a point past it, and goes home from there.
    static constexpr Point kGate = {380, 1500};

    static bool crewAboard(std::int16_t v) {
        return std::any_of(F(v).seats.begin(), F(v).seats.end(),
                           [](std::uint16_t s) { return s != kNoPerson; });
    }
    void stepPark(ScriptedPlayer& player, Park& park, bool staffOut) {
        if (!vehicleUsed(park.v)) park.gone = true;
        if (park.gone || (park.sent && F(park.v).controlFlags != kOwnerBought)) {
            park.stage = kHome;
            return;
        }
        if (park.stage == kHome && !park.sent) park.stage = kArriving;
        switch (park.stage) {
            case kArriving:
                if (!atRest(park.v)) {
                    // Held up on its way in since the quake: sent on again.
                    if (stuck(park) && trySelectFahrzeug(player, park.v))
                        clickWorldAt(player, park.stand.x, park.stand.y);
                    return;
                }
                slowDown(player);
                if (!trySelectFahrzeug(player, park.v)) return;
                clickWorldAt(player, park.stand.x, park.stand.y);
                if (F(park.v).orders != nullptr)
                    park.stage = kDriving;
                else
                    park.stand.y += 50;  // a house there: a little further south
                return;
            case kDriving:
                if (!atRest(park.v)) {
                    if (stuck(park) && trySelectFahrzeug(player, park.v))
                        clickWorldAt(player, park.stand.x, park.stand.y);
                    return;
                }
                if (staffOut && crewAboard(park.v)) {
                    slowDown(player);
                    if (!trySelectFahrzeug(player, park.v)) return;
                    command(player, kCmdStaffOut);
                }
                park.stage = kParked;
                return;
            default:
                return;
        }
    }
    // A bus full, or the last of the people aboard, goes home.
    void sendHome(ScriptedPlayer& player, Park& park) {
        // A cannon works on till the vehicle is given another order, fire or none.
        if ((park.stage != kParked && park.stage != kToGate) ||
            (!atRest(park.v) && !cannonOn(park.v)))
            return;
        if (park.stage == kParked && homeward()) return;
        slowDown(player);
        if (!trySelectFahrzeug(player, park.v)) return;
        if (distance(F(park.v).x, F(park.v).y, kGate.x, kGate.y) > 150) {
            clickWorldAt(player, kGate.x, kGate.y);
            if (F(park.v).orders != nullptr) {
                park.stage = kToGate;
                park.movedAt = TickCounter;
            }
            return;
        }
        if (slotOf(kCmdBackToBase) < 0) return;
        command(player, kCmdBackToBase);
        if (F(park.v).orders != nullptr) {
            park.stage = kHome;
            park.sent = true;
            park.movedAt = TickCounter;
            std::printf("vehicle %d home at tick %u with %d seats taken\n", park.v, TickCounter,
                        static_cast<int>(F(park.v).seats.size()) - freeSeats(park.v));
        }
    }
    // A bus of ours on its way home: the next waits, so that two never block each other on
    // the way out.
    bool homeward() const {
        return std::any_of(buses.begin(), buses.end(), [](const Park& b) {
            const bool onTheWay = b.stage == kToGate ||
                                  (b.stage == kHome && b.sent && !b.gone && vehicleUsed(b.v) &&
                                   F(b.v).controlFlags == kOwnerBought && F(b.v).orders != nullptr);
            return onTheWay && TickCounter <= b.movedAt + 500;
        });
    }
    void stepBuses(ScriptedPlayer& player) {
        for (Park& b : buses) {
            if (!vehicleUsed(b.v)) b.gone = true;
            if (b.gone) continue;
            // Stopped on its way home: sent again.
            if (b.stage == kHome && b.sent && F(b.v).controlFlags == kOwnerBought && atRest(b.v))
                b.stage = kParked;
            stepPark(player, b, true);
            if (b.stage == kToGate) {
                // Held up on the way to the gate: sent there again.
                if (stuck(b) && trySelectFahrzeug(player, b.v)) {
                    clickWorldAt(player, kGate.x, kGate.y);
                    b.movedAt = TickCounter;
                    continue;
                }
                sendHome(player, b);
                continue;
            }
            if (b.stage == kHome) stuck(b);
            if (b.stage == kParked && atRest(b.v) && freeSeats(b.v) <= 1 &&
                std::none_of(escorts.begin(), escorts.end(),
                             [](const Escort& e) { return e.stage == kBoarding; }))
                sendHome(player, b);
        }
    }
    // Buses with a seat free, there or coming; one that has not come in a while is given up.
    int busesOnTheWay() const {
        return static_cast<int>(std::count_if(buses.begin(), buses.end(), [](const Park& b) {
            return (b.stage < kParked && TickCounter < b.since + 1500) ||
                   (b.stage == kParked && freeSeats(b.v) > 0);
        }));
    }
    // Police buses without a crew bought at base 1 through the map button while the mission
    // runs, as many as may be on the map.
    void buyMore(ScriptedPlayer& player, int wantBuses) {
        wantBuses = std::min(wantBuses, kMostBought - int{BoughtFahrzeugCount});
        if (wantBuses <= 0) return;
        std::vector<std::int16_t> before;
        for (const Bought& b : BoughtVehicles()) before.push_back(b.vehicle);
        slowDown(player);
        player.click(kMapButtonPlace.x + kMapButtonPlace.width / 2,
                     kMapButtonPlace.y + kMapButtonPlace.height / 2);
        ASSERT_TRUE(playUntil(
            player, [] { return GameMode == 10; }, 30));
        openStation(player, kPoliceBase);
        for (int k = 0; k < wantBuses; ++k) buy(player, kPlaceF302, {});
        EXPECT_GE(Money, 0);
        leaveStationForTheMission(player);
        fast(player);
        for (const Bought& b : BoughtVehicles())
            if (std::find(before.begin(), before.end(), b.vehicle) == before.end()) addBought(b);
    }

    // ---- the first part -----------------------------------------------------------------------

    // Until the quake: the vehicles to their stands, the gas shut off, the houses marked and
    // their residents led into the buses.
    void evacuateBeforeTheQuake(ScriptedPlayer& player) {
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (::testing::Test::HasFatalFailure() || GameMode != 2 ||
                    VideoStage == kVideoMidMission)
                    return true;
                stepAll(player, false);
                fast(player);
                return false;
            },
            20000));
        std::printf("quake at tick %u: gas %u, %d boarded, money %d\n", TickCounter,
                    MissionScratch.S0, boarded, Money);
        printState();
        EXPECT_EQ(MissionScratch.S0, 3u) << "the gas shut off at both houses";
    }

    void stepAll(ScriptedPlayer& player, bool partTwo) {
        // The video's stage stays set through the second part.
        const auto live = [&] {
            return !::testing::Test::HasFatalFailure() && GameMode == 2 &&
                   (partTwo || VideoStage != kVideoMidMission);
        };
        for (Park& t : tankers) {
            if (!live()) return;
            stepPark(player, t, false);
        }
        if (!partTwo)
            for (CasualtyRun& r : ambulances) {
                if (!live()) return;
                if (r.step == 0 && atRest(r.ambulance)) {
                    slowDown(player);
                    if (!trySelectFahrzeug(player, r.ambulance)) continue;
                    clickWorldAt(player, static_cast<float>(r.park.x),
                                 static_cast<float>(r.park.y));
                    if (F(r.ambulance).orders != nullptr) r.step = -1;
                }
            }
        if (!live()) return;
        stepBuses(player);
        for (Escort& e : escorts) {
            if (!live()) return;
            stepEscort(player, e);
        }
        if (!live()) return;
        if (partTwo) {
            stepFires(player);
            if (!live()) return;
            stepAmbulances(player);
        }
        if (!live()) return;
        const bool peopleLeft = std::any_of(escorts.begin(), escorts.end(),
                                            [](const Escort& e) {
                                                return e.stage >= kFetching && e.stage <= kBoarding;
                                            }) ||
                                nearestWaitingAny();
        // The quake stops vehicles still coming in where they stand at the entry, in the way of
        // all behind them: the map is filled with buses well before it, and none bought after.
        if (partTwo) return;
        if (TickCounter > 7000 && TickCounter < 8500 && !toppedUp) {
            toppedUp = true;
            buyMore(player, kMostBought - int{BoughtFahrzeugCount});
            return;
        }
        const int wantBuses = peopleLeft && TickCounter < 8500 && busesOnTheWay() == 0 ? 1 : 0;
        if (wantBuses > 0) buyMore(player, wantBuses);
    }
    bool nearestWaitingAny() const {
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i)
            if (waitsOutside(i) && !ours(i) && !givenUp(i)) return true;
        for (int h = 0; h < static_cast<int>(Houses.size()); ++h)
            if (toMark(h)) return true;
        return false;
    }

    // ---- the second part ----------------------------------------------------------------------

    // The tankers drive up to the houses that burn and aim their cannons at them.
    void stepFires(ScriptedPlayer& player) {
        for (std::size_t k = 0; k < tankers.size(); ++k) {
            Park& t = tankers[k];
            if (t.stage != kParked || !atRest(t.v) || GameMode != 2) continue;
            int target = -1;
            float bestD = 0;
            for (int h = 0; h < static_cast<int>(Houses.size()); ++h) {
                const House& house = Houses[static_cast<std::size_t>(h)];
                if (house.type < 0 || house.burning == 0) continue;
                const HouseTyp& typ = HouseTypOf(house);
                const float frontRow = static_cast<float>(house.y + typ.extentJ + 2);
                const float x =
                    32.0f * (static_cast<float>(house.x) + typ.extentI / 2.0f) - 16.0f * frontRow;
                const float y = 28.0f * frontRow;
                const float d = distance(x, y, F(t.v).x, F(t.v).y);
                if (target < 0 || d < bestD) {
                    target = h;
                    bestD = d;
                }
            }
            if (target < 0) continue;
            slowDown(player);
            if (quenchHouseFrom(player, t.v, target)) continue;
            // Out of the cannon's reach: nearer, in front of the house.
            const House& house = Houses[static_cast<std::size_t>(target)];
            const HouseTyp& typ = HouseTypOf(house);
            const float frontRow = static_cast<float>(house.y + typ.extentJ + 3);
            const float x =
                32.0f * (static_cast<float>(house.x) + typ.extentI / 2.0f) - 16.0f * frontRow;
            const float y = 28.0f * frontRow + 10.0f * static_cast<float>(k);
            if (distance(x, y, F(t.v).x, F(t.v).y) < 60 || !trySelectFahrzeug(player, t.v))
                continue;
            clickWorldAt(player, x, y);
        }
    }

    // Each injured fetched by an ambulance parked beside it, the nearest first.
    void stepAmbulances(ScriptedPlayer& player) {
        for (CasualtyRun& r : ambulances) {
            // One that died before it was fetched: the staff wait for the next.
            if (r.step == kCasualtyRunLeft) {
                r.casualty = -1;
                r.step = 2;
            }
            if (r.casualty >= 0 || r.step >= kCasualtyRunHome) continue;
            if (!vehicleUsed(r.ambulance) || F(r.ambulance).controlFlags != kOwnerBought) continue;
            const std::int16_t c = unfetchedCasualty(F(r.ambulance).x, F(r.ambulance).y);
            if (c < 0) break;
            r.casualty = c;
            // Waiting at its stand since the first part: the staff get out there and walk, as
            // the tankers at work may block the lanes into the quarter.
            if (r.step < 0) r.step = 1;
        }
        stepCasualtyRuns(player, ambulances);
    }
    bool fetched(std::int16_t c) const {
        return std::any_of(ambulances.begin(), ambulances.end(), [&](const CasualtyRun& r) {
            return r.casualty == c && r.step != kCasualtyRunLeft;
        });
    }
    std::int16_t unfetchedCasualty(float x, float y) const {
        std::int16_t best = -1;
        float bestD = 0;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i) {
            if (!used(i) || P(i).casualty == 0 || P(i).offMap != 0 || fetched(i)) continue;
            const float d = distance(P(i).x, P(i).y, x, y);
            if (best < 0 || d < bestD) {
                best = i;
                bestD = d;
            }
        }
        return best;
    }

    // The second part until nobody of the quarter is left: each unit by a step where it can.
    void clearTheQuarter(ScriptedPlayer& player) {
        markTries.fill(0);
        // The quake cleared every order: the officers start afresh.
        for (Escort& e : escorts) {
            e.house = -1;
            e.stage = kFree;
        }
        bool reported = false;
        const bool cleared = playUntil(
            player,
            [&] {
                if (::testing::Test::HasFatalFailure() || GameMode != 2) return true;
                // Where everyone stands shortly before the time runs out.
                if (TickCounter > 50000 && !reported) {
                    reported = true;
                    printState();
                }
                stepAll(player, true);
                fast(player);
                return !nearestWaitingAny() && casualtiesLeft() == 0 &&
                       std::all_of(escorts.begin(), escorts.end(),
                                   [](const Escort& e) { return e.stage == kFree; });
            },
            60000);
        std::printf("quarter left at tick %u: %d boarded, %u dead, mode %u\n", TickCounter, boarded,
                    ToteCount, GameMode);
        ASSERT_TRUE(cleared && GameMode == 2) << Cp1252ToUtf8(MessageLine.data());
        printState();
    }

    // The officers board the vehicles left, and every vehicle goes home: the mission is won.
    void everyoneHome(ScriptedPlayer& player) {
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                if (::testing::Test::HasFatalFailure() || GameMode != 2) return true;
                slowDown(player);
                for (const std::int16_t person : staffOnFoot()) {
                    if (GameMode != 2) return true;
                    const Person& o = P(person);
                    if (!used(person) || o.offMap != 0 || o.orders != nullptr) continue;
                    // No seat left anywhere that the person may take, nor one coming: it stays
                    // at once.
                    const auto seat = [&](const Bought& b) { return mayTake(person, b.vehicle); };
                    const std::vector<Bought> bought = BoughtVehicles();
                    if (std::none_of(bought.begin(), bought.end(), seat))
                        boardTries[static_cast<std::size_t>(person)] = kBoardTries + 1;
                    std::int16_t best = -1;
                    float bestD = 0;
                    for (const Bought& b : BoughtVehicles()) {
                        if ((!atRest(b.vehicle) && !cannonOn(b.vehicle)) ||
                            !mayTake(person, b.vehicle))
                            continue;
                        const float d = distance(F(b.vehicle).x, F(b.vehicle).y, o.x, o.y);
                        if (best < 0 || d < bestD) {
                            best = b.vehicle;
                            bestD = d;
                        }
                    }
                    if (best < 0) continue;
                    ++boardTries[static_cast<std::size_t>(person)];
                    if (!chooseOfficer(player, person) || !tryHoverFahrzeug(player, best)) continue;
                    player.click(MouseX, MouseY);
                    play(player, 1);
                }
                const std::vector<std::int16_t> staff = staffOnFoot();
                // Staff that find no seat they may take, time and again, stay behind: they count
                // among the few the quarter may keep.
                const bool allAboard = std::all_of(staff.begin(), staff.end(), [&](std::int16_t s) {
                    return !used(s) || P(s).offMap != 0 ||
                           boardTries[static_cast<std::size_t>(s)] > kBoardTries || standsStill(s);
                });
                if (allAboard) {
                    for (const Bought& b : BoughtVehicles())
                        if (std::none_of(leaving.begin(), leaving.end(),
                                         [&](const Park& l) { return l.v == b.vehicle; }))
                            leaving.push_back({b.vehicle, {}, kParked});
                    for (Park& l : leaving) {
                        if (GameMode != 2) return true;
                        if (!vehicleUsed(l.v) || F(l.v).controlFlags != kOwnerBought) continue;
                        if (l.stage == kHome && atRest(l.v)) l.stage = kParked;
                        // Held up on its way to the gate: home by the base's own way from there.
                        if (l.stage == kToGate && stuck(l)) {
                            slowDown(player);
                            if (!trySelectFahrzeug(player, l.v)) continue;
                            play(player, 1);
                            if (slotOf(kCmdBackToBase) < 0) continue;
                            command(player, kCmdBackToBase);
                            l.stage = kHome;
                            l.sent = true;
                            l.movedAt = TickCounter;
                            continue;
                        }
                        if (l.stage == kParked &&
                            std::any_of(leaving.begin(), leaving.end(), [](const Park& o) {
                                return o.stage == kToGate ||
                                       (o.stage == kHome && vehicleUsed(o.v) &&
                                        F(o.v).controlFlags == kOwnerBought);
                            }))
                            continue;
                        sendHome(player, l);
                    }
                }
                fast(player);
                play(player, 20);
                return GameMode != 2;
            },
            20000));
        ASSERT_EQ(GameMode, 5u) << Cp1252ToUtf8(MessageLine.data());
    }

    // Someone on foot who has not moved for a long while, orders or none.
    bool standsStill(std::int16_t s) {
        Still& w = still[static_cast<std::size_t>(s)];
        if (distance(P(s).x, P(s).y, w.x, w.y) > 2 || w.since == 0) {
            w = {P(s).x, P(s).y, TickCounter};
            return false;
        }
        return TickCounter > w.since + 3000;
    }
    struct Still {
        float x = 0;
        float y = 0;
        std::uint32_t since = 0;
    };
    std::array<Still, 128> still{};
    // A vehicle working its cannon.
    static bool cannonOn(std::int16_t v) {
        const int op = HeadBefehlOpcode(F(v));
        return op == kOpCannonAim || op == kOpCannonAtCell || op == kOpCannonAtObject;
    }
    // The officers and the ambulances' staff, wherever they are.
    std::vector<std::int16_t> staffOnFoot() const {
        std::vector<std::int16_t> out;
        for (const Escort& e : escorts) out.push_back(e.officer);
        for (const CasualtyRun& r : ambulances)
            if (r.step < kCasualtyRunHome || r.step == kCasualtyRunLeft) {
                out.push_back(r.team);
                out.push_back(r.medic);
            }
        return out;
    }

    // Where every unit stands, for a stuck play's report.
    void printState() const {
        for (const Escort& e : escorts)
            std::printf("officer stage %d led %d house %d%s\n", e.stage, e.led, e.house,
                        who(e.officer).c_str());
        for (const Park& b : buses)
            std::printf("bus %d stage %d at %.0f %.0f free %d order %d karte %d flags %d\n", b.v,
                        b.stage, static_cast<double>(F(b.v).x), static_cast<double>(F(b.v).y),
                        !b.gone ? freeSeats(b.v) : -1, HeadBefehlOpcode(F(b.v)), F(b.v).KarteWeg,
                        F(b.v).controlFlags);
        printCasualtyRuns(ambulances);
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i)
            if (used(i) && (P(i).controlFlags & kPersonController) != 0)
                std::printf("left%s flags %d\n", who(i).c_str(), P(i).controlFlags);
        // The dead lie as casualties too, and the quarter is not cleared while any lies there.
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(Personen.size()); ++i)
            if (used(i) && P(i).casualty != 0 && P(i).offMap == 0)
                std::printf("casualty lying%s\n", who(i).c_str());
    }

    void winMissionTwentySix(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(evacuateBeforeTheQuake(player));
        // A click given as the quake strikes may have ended its video already.
        if (VideoStage == kVideoMidMission && PartTwo == 0) {
            EXPECT_TRUE(playBackend().videoDevice().finishVideo());
        }
        ASSERT_TRUE(playUntil(
            player, [] { return PartTwo != 0 || GameMode != 2; }, 600));
        ASSERT_EQ(GameMode, 2u);
        ASSERT_NO_FATAL_FAILURE(clearTheQuarter(player));
        ASSERT_NO_FATAL_FAILURE(everyoneHome(player));
    }

    // The whole mission from the briefing read on the campaign map: bought and won.
    void winMissionTwentySixFromTheMap(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(buyAndEnterMissionTwentySix(player));
        ASSERT_NO_FATAL_FAILURE(winMissionTwentySix(player));
    }

    // The whole mission from a running one: the jump, the purchase and the win.
    void playMissionTwentySix(ScriptedPlayer& player) {
        ASSERT_NO_FATAL_FAILURE(jumpToMissionTwentySix(player));
        ASSERT_NO_FATAL_FAILURE(winMissionTwentySixFromTheMap(player));
    }

    std::vector<Park> buses;
    std::vector<Park> leaving;
    bool toppedUp = false;
    std::vector<Park> tankers;
    std::vector<CasualtyRun> ambulances;
    std::vector<Escort> escorts;
    std::array<std::int16_t, 2> gasBy = {-1, -1};
    std::array<int, 2> gasTries = {0, 0};
    std::array<int, 64> markTries{};
    std::array<std::uint32_t, 128> missedUntil{};
    std::array<int, 128> outOfSight{};
    static constexpr int kBoardTries = 20;
    std::array<int, 128> boardTries{};
    int boarded = 0;
};

}  // namespace kv::test
