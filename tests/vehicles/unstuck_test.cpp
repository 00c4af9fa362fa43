// Mission 1 after the purchase, with its traffic queued behind the wrecks: the player's vehicles
// ordered among the queued cars, a parked vehicle and the player's own staff get where they were
// sent, and one sent home leaves the map.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include "movement/collision.h"

#include "core/hover.h"
#include "core/selection.h"
#include "mission/mission_tick.h"
#include "mission/panels/command_tables.h"
#include "mission/panels/commands.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "persons/personen.h"
#include "screens/karte_wege.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/geometry.h"

namespace kv {
namespace {

// Where a vehicle bought at the station comes to rest once it has driven in.
constexpr std::int16_t kRestX = 270;
constexpr std::int16_t kRestY = 560;
// The lane that leads east past the accident, and the one the traffic queues in.
constexpr std::int16_t kEastLane = 560;
constexpr std::int16_t kExitLane = 505;

class UnstuckInMissionOne : public test::SampleMissionTest {
  protected:
    UnstuckInMissionOne() : SampleMissionTest(1, 7) {}

    void SetUp() override {
        SampleMissionTest::SetUp();
        // The cars queue behind the wrecks as they have by the time the purchase drives in.
        for (int t = 0; t < 1500; ++t) RunGameTicks(0);
    }

    static Fahrzeug& F(std::int16_t i) { return Fahrzeuge[static_cast<std::size_t>(i)]; }
    static std::string where(std::int16_t v) {
        if (UsedFahrzeugAt(v) == nullptr) return "gone";
        char text[96];
        std::snprintf(text, sizeof text, "vehicle %d at %.1f, %.1f, head order %d", v,
                      static_cast<double>(F(v).x), static_cast<double>(F(v).y),
                      HeadBefehlOpcode(F(v)));
        return text;
    }
    static void drive(std::int16_t v, float x, float y) {
        SetBefehl(F(v), FahrzeugTypOf(F(v)), kOpMove, -1, x, y, 0, 0, 1);
    }
    // The chosen crane sent onto a wreck by a click on it; what the click answers.
    static int sendOnto(std::int16_t crane, std::uint16_t wreck) {
        HoverKind = kHoverSonderObj;
        HoverIds = {wreck, 0, 0, 0};
        SelectionMode = static_cast<std::uint16_t>(kTypF110);
        SelectedIndex = static_cast<std::uint16_t>(crane);
        return kMissionHooksM01.ClickOnSonderObj();
    }
    // Ticks until the vehicle's orders are done, at most max ticks.
    static void tickUntilDone(std::int16_t v, int max) {
        for (int t = 0; t < max && F(v).orders != nullptr; ++t) RunGameTicks(0);
    }
    // The vehicle, chosen as its type, sent home with ZUR BASIS.
    static void sendHome(std::int16_t v) {
        SelectionMode = static_cast<std::uint16_t>(F(v).type);
        SelectedIndex = static_cast<std::uint16_t>(v);
        ExecuteCommand(kCmdBackToBase);
    }
    // Ticks until the vehicle has left the map, at most max ticks.
    static void tickUntilGone(std::int16_t v, int max) {
        for (int t = 0; t < max && UsedFahrzeugAt(v) != nullptr; ++t) RunGameTicks(0);
    }
    // As played in a window: the doctor's car parked in the east lane short of the accident, a
    // crane parked in the same lane past it, and an ambulance that went round the car onto the
    // verge standing between the two, all facing east. The ambulance.
    std::int16_t parkDoctorCraneAndAmbulance() {
        constexpr std::int8_t kEast = 3;
        const std::int16_t doctor = vehicle(kTypF202, 672, 554);
        const std::int16_t crane = vehicle(kTypF110, 802, kEastLane);
        const std::int16_t ambulance = vehicle(kTypF201, 720, 599);
        EXPECT_GE(doctor, 0);
        EXPECT_GE(crane, 0);
        EXPECT_GE(ambulance, 0);
        for (const std::int16_t v : {doctor, crane, ambulance}) {
            if (v < 0) continue;
            F(v).direction = kEast;
            UpdateFahrzeugDrawPos(F(v));
        }
        return ambulance;
    }
};

// Each crane, chosen where it came to rest and sent onto a wreck by a click on it, drives round
// the queued cars and takes the wreck up. The player sends each loaded crane home before the
// next: one left standing above the first wreck holds the next short of its point beside the
// second.
TEST_F(UnstuckInMissionOne, CranesSentOntoTheWrecksFromTheRoadTakeThemUp) {
    for (const std::uint16_t wreck : {0, 1}) {
        SCOPED_TRACE(wreck);
        const std::int16_t crane = vehicle(kTypF110, kRestX, kRestY);
        ASSERT_GE(crane, 0);
        ASSERT_EQ(sendOnto(crane, wreck), 1);
        // Lifted, the wreck rides on the crane, which shows it.
        for (int t = 0; t < 3000 && F(crane).type != kTypF110MD; ++t) RunGameTicks(0);
        EXPECT_EQ(F(crane).type, kTypF110MD) << where(crane);
        // The player sends it home with its load, out of the next crane's way.
        sendHome(crane);
        tickUntilGone(crane, 3000);
        EXPECT_EQ(UsedFahrzeugAt(crane), nullptr) << where(crane);
    }
}

// A crane sent onto the motorcycle while its casualty still lies beside it finds no free pick-up
// point and stops short of them. It keeps the lift, and takes the wreck up without a new click once
// the casualty has been carried off.
TEST_F(UnstuckInMissionOne, ACraneSentOntoTheMotorcycleLiftsItOnceItsCasualtyIsGone) {
    constexpr std::uint16_t kMotorcycle = 1;
    constexpr std::int16_t kCasualty = 0;
    ASSERT_EQ(P(kCasualty).type, 35);
    const std::int16_t crane = vehicle(kTypF110, kRestX, kRestY);
    ASSERT_GE(crane, 0);
    ASSERT_EQ(sendOnto(crane, kMotorcycle), 1);
    for (int t = 0; t < 2000; ++t) RunGameTicks(0);
    EXPECT_EQ(F(crane).type, kTypF110) << where(crane);
    EXPECT_NE(F(crane).orders, nullptr) << where(crane);
    DeletePerson(kCasualty);
    for (int t = 0; t < 3000 && F(crane).type != kTypF110MD; ++t) RunGameTicks(0);
    EXPECT_EQ(F(crane).type, kTypF110MD) << where(crane);
}

// The crane that lifted the tractor from the side of the road stands across the lanes, the other
// casualty lying against its flank. Sent west along the road, it drives off her and away.
TEST_F(UnstuckInMissionOne, ALoadedCraneAgainstACasualtyDrivesOffWhenSent) {
    constexpr std::int16_t kLiftX = 837;
    constexpr std::int16_t kLiftY = 513;
    constexpr std::int8_t kDiagonal = 7;
    for (const std::int16_t targetY : {kExitLane, kEastLane}) {
        SCOPED_TRACE(targetY);
        const std::int16_t crane = vehicle(kTypF110MD, kLiftX, kLiftY);
        ASSERT_GE(crane, 0);
        F(crane).direction = kDiagonal;
        UpdateFahrzeugDrawPos(F(crane));
        drive(crane, 300, targetY);
        tickUntilDone(crane, 1500);
        EXPECT_EQ(F(crane).orders, nullptr) << where(crane);
        EXPECT_EQ(F(crane).x, 300.0f) << where(crane);
        RemoveFahrzeug(crane, 0);
    }
}

// The fire engine parked in the east lane short of the tractor; a crane sent from where it came to
// rest onto the tractor stops close behind the engine, backs off and goes round it over the verge.
// Coming up from the verge behind an engine at x 700 it ends nosed up against the tractor, where no
// way to a pick-up point starts: it backs off the wreck into the lane and plans from there. Either
// way it takes the tractor up.
class CraneBehindTheParkedEngine : public UnstuckInMissionOne,
                                   public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(CraneBehindTheParkedEngine, GoesRoundItToTheTractor) {
    constexpr std::uint16_t kTractor = 0;
    const std::int16_t engineX = GetParam();
    const std::int16_t engine = vehicle(kTypF104, engineX, kEastLane);
    const std::int16_t crane = vehicle(kTypF110, kRestX, kRestY);
    ASSERT_GE(engine, 0);
    ASSERT_GE(crane, 0);
    ASSERT_EQ(sendOnto(crane, kTractor), 1);
    for (int t = 0; t < 2500 && F(crane).type != kTypF110MD; ++t) RunGameTicks(0);
    EXPECT_EQ(F(crane).type, kTypF110MD) << where(crane);
    EXPECT_EQ(F(engine).x, static_cast<float>(engineX));
}

INSTANTIATE_TEST_SUITE_P(EngineAt, CraneBehindTheParkedEngine,
                         ::testing::Values(std::int16_t{650}, std::int16_t{700},
                                           std::int16_t{800}));

// The doctor's car parked by the accident, sent home, leaves; and one whose way to the exit ended
// at the map's left edge in the exit lane, short of the exit point, leaves from there.
TEST_F(UnstuckInMissionOne, TheDoctorsCarSentHomeLeavesTheMap) {
    const std::int16_t parked = vehicle(kTypF202, 700, kEastLane);
    ASSERT_GE(parked, 0);
    sendHome(parked);
    ASSERT_NE(F(parked).orders, nullptr);
    tickUntilGone(parked, 1500);
    EXPECT_EQ(UsedFahrzeugAt(parked), nullptr) << where(parked);

    const std::int16_t atEdge = vehicle(kTypF202, 20, kExitLane);
    ASSERT_GE(atEdge, 0);
    SetBefehl(F(atEdge), FahrzeugTypOf(F(atEdge)), kOpLeaveMap, -1, 0, 0, 0, 0, 1);
    RunGameTicks(0);
    EXPECT_EQ(UsedFahrzeugAt(atEdge), nullptr) << where(atEdge);
}

// Sent along the road past the doctor's car parked in its lane, an ambulance drives round it.
TEST_F(UnstuckInMissionOne, AnAmbulanceSentPastTheParkedDoctorsCarDrivesRoundIt) {
    const std::int16_t doctor = vehicle(kTypF202, 700, kEastLane);
    const std::int16_t ambulance = vehicle(kTypF201, 250, kEastLane);
    ASSERT_GE(doctor, 0);
    ASSERT_GE(ambulance, 0);
    drive(ambulance, 1000, kEastLane);
    tickUntilDone(ambulance, 1000);
    EXPECT_EQ(F(ambulance).x, 1000.0f) << where(ambulance);
    EXPECT_EQ(F(ambulance).y, static_cast<float>(kEastLane)) << where(ambulance);
    EXPECT_EQ(F(doctor).x, 700.0f);
}

// As played in a window: the doctor's car parked in the east lane short of the accident, a crane
// parked in the same lane past it, and an ambulance that had gone round the car onto the verge
// stands there between the two, sent on along the east lane. Each plan round the crane backs it
// a step and turns it towards the verge, and the turn's first step meets the crane's tail; after
// a few plans it reverses along the verge and takes the planned way from there, which leaves it
// room to turn, and drives on round the crane.
TEST_F(UnstuckInMissionOne, AnAmbulanceBetweenTheParkedDoctorsCarAndACraneDrivesOn) {
    const std::int16_t ambulance = parkDoctorCraneAndAmbulance();
    ASSERT_GE(ambulance, 0);
    drive(ambulance, 1152, kEastLane);
    tickUntilDone(ambulance, 1000);
    EXPECT_EQ(F(ambulance).x, 1152.0f) << where(ambulance);
}

// As played in a window, at the same moment: the first crane, loaded with the tractor and sent
// home, came down from the field and stopped diagonally across the centre line between the two
// casualties, and stood there with its order for minutes. West along the exit lane the lightly
// injured lies in its way, and west along the east lane the second crane stands; the grass south
// of the road is open. Beside the second crane it cannot turn west until past that crane's end,
// further south than it used to drive ahead before backing off; it drives on to there and turns.
TEST_F(UnstuckInMissionOne, ALoadedCraneStoppedAcrossTheCentreLineGoesHome) {
    constexpr std::uint16_t kTractorUnderHook = 0;
    constexpr std::int8_t kDiagonal = 7;
    O(kTractorUnderHook).visible = 0;
    ASSERT_GE(parkDoctorCraneAndAmbulance(), 0);
    const std::int16_t loaded = vehicle(kTypF110MD, 866, 502);
    ASSERT_GE(loaded, 0);
    F(loaded).direction = kDiagonal;
    UpdateFahrzeugDrawPos(F(loaded));
    sendHome(loaded);
    ASSERT_NE(F(loaded).orders, nullptr);
    tickUntilGone(loaded, 1500);
    EXPECT_EQ(UsedFahrzeugAt(loaded), nullptr) << where(loaded);
}

// Three police officers walk to their places in the fire engine's lane, just ahead of it, as it is
// sent along the road past them, the other lane free; later they walk off the road. The engine
// keeps its order while they stand there and gets to its point: the road route's point they stand
// on is only on its way, and taken, is no reason to give up the move.
TEST_F(UnstuckInMissionOne, AFireEngineBlockedByOfficersInItsLaneKeepsItsOrder) {
    constexpr std::int8_t kOfficer = 0;
    constexpr int kEngineX = 300;
    struct Case {
        int gap;  // from the engine's point to the officers'
        int targetX;
    };
    for (const Case c : {Case{30, 800}, Case{45, 800}, Case{70, 1200}}) {
        SCOPED_TRACE(c.gap);
        const std::int16_t engine = vehicle(kTypF104, kEngineX, kEastLane);
        ASSERT_GE(engine, 0);
        const int x = kEngineX + c.gap;
        std::int16_t officers[3];
        for (int k = 0; k < 3; ++k) {
            officers[k] = staff(kOfficer, static_cast<std::int16_t>(x + 10 * k), kEastLane - 80);
            ASSERT_GE(officers[k], 0);
            SetBefehl(P(officers[k]), PersonTypOf(P(officers[k])), kOpMove, -1, x + 10 * k,
                      kEastLane - 12 + 12 * k, 0, 0, 1);
        }
        drive(engine, static_cast<float>(c.targetX), kEastLane);
        for (int t = 0; t < 300; ++t) RunGameTicks(0);
        EXPECT_TRUE(F(engine).orders != nullptr || F(engine).x == static_cast<float>(c.targetX))
            << where(engine);
        for (const std::int16_t o : officers)
            SetBefehl(P(o), PersonTypOf(P(o)), kOpMove, -1, x, kEastLane + 120, 0, 0, 1);
        tickUntilDone(engine, 1500);
        // Back on its road route it ends in the route's lane, a few px off the point clicked.
        EXPECT_EQ(F(engine).orders, nullptr) << where(engine);
        EXPECT_EQ(F(engine).x, static_cast<float>(c.targetX)) << where(engine);
        EXPECT_NEAR(F(engine).y, static_cast<float>(kEastLane), 6.0f) << where(engine);
        RemoveFahrzeug(engine, 0);
        for (const std::int16_t o : officers) DeletePerson(o);
    }
}

// Seen in play: with the exit lane queued up past the wreck and the fire engine parked at x 700, a
// crane standing in the east lane just past the engine, its tail against the engine's front, can
// neither back nor turn towards the tractor's free pick-up point some 60 px off: every way there
// starts with a turn. It pulls straight ahead clear of the engine and takes the tractor up in
// about a minute.
TEST_F(UnstuckInMissionOne, ACraneBesideTheEngineParkedAt700LiftsTheTractorSoon) {
    for (int t = 0; t < 500; ++t) RunGameTicks(0);
    const std::int16_t engine = vehicle(kTypF104, 700, kEastLane);
    const std::int16_t crane = vehicle(kTypF110, 780, kEastLane - 10);
    ASSERT_GE(engine, 0);
    ASSERT_GE(crane, 0);
    ASSERT_EQ(sendOnto(crane, 0), 1);
    for (int t = 0; t < 1500 && F(crane).type != kTypF110MD; ++t) RunGameTicks(0);
    EXPECT_EQ(F(crane).type, kTypF110MD) << where(crane);
}

// As played: the first crane has lifted the tractor and stands loaded on the grass above it, the
// cars queued behind the motorcycle, and the second crane is sent onto the motorcycle from the
// east lane beyond it. Its way ends on the pick-up point south of the wreck, but the first queued
// car has crept up meanwhile into the room the turn there needs; it lifts from the point all the
// same instead of driving round the accident and back for ever.
struct CraneStart {
    std::int16_t x, y;
    std::int8_t direction;
};
class SecondCraneOntoTheMotorcycle : public UnstuckInMissionOne,
                                     public ::testing::WithParamInterface<CraneStart> {};

TEST_P(SecondCraneOntoTheMotorcycle, LiftsItSoonFromTheRoad) {
    constexpr std::uint16_t kTractor = 0;
    constexpr std::uint16_t kMotorcycle = 1;
    constexpr std::int16_t kBadlyInjured = 0;
    const CraneStart s = GetParam();
    for (int t = 0; t < 1500; ++t) RunGameTicks(0);
    // The badly injured woman by the motorcycle has been driven off.
    DeletePerson(kBadlyInjured);
    const std::int16_t first = vehicle(kTypF110, kRestX, kRestY);
    ASSERT_GE(first, 0);
    ASSERT_EQ(sendOnto(first, kTractor), 1);
    for (int t = 0; t < 3000 && F(first).type != kTypF110MD; ++t) RunGameTicks(0);
    ASSERT_EQ(F(first).type, kTypF110MD) << where(first);
    const std::int16_t crane = vehicle(kTypF110, s.x, s.y);
    ASSERT_GE(crane, 0);
    F(crane).direction = s.direction;
    UpdateFahrzeugDrawPos(F(crane));
    ASSERT_EQ(sendOnto(crane, kMotorcycle), 1);
    for (int t = 0; t < 1000 && F(crane).type != kTypF110MD; ++t) RunGameTicks(0);
    EXPECT_EQ(F(crane).type, kTypF110MD) << where(crane);
}

INSTANTIATE_TEST_SUITE_P(InTheEastLane, SecondCraneOntoTheMotorcycle,
                         ::testing::Values(CraneStart{1000, 545, 3}, CraneStart{980, 545, 9},
                                           CraneStart{1100, 545, 3}, CraneStart{960, 565, 3}));

// The tractor already taken away, a crane on the grass west of the accident is sent onto the
// motorcycle, a vehicle standing in the east lane short of it: the fire engine parked at x 700, or
// the doctor's car stopped facing north by the accident. Its way first led along the road to the
// road's point beside the motorcycle, which it planned the same short way towards for ever; near
// the wreck it plans its way to the pick-up points instead, and takes the motorcycle up.
struct ParkedInTheLane {
    std::int16_t type;
    std::int16_t x, y;
    std::int8_t direction;
};
class CraneOntoTheMotorcyclePastAParkedVehicle
    : public UnstuckInMissionOne,
      public ::testing::WithParamInterface<ParkedInTheLane> {};

TEST_P(CraneOntoTheMotorcyclePastAParkedVehicle, LiftsIt) {
    constexpr std::uint16_t kTractor = 0;
    constexpr std::uint16_t kMotorcycle = 1;
    constexpr std::int8_t kNorth = 0;
    const ParkedInTheLane p = GetParam();
    O(kTractor).visible = 0;
    O(kTractor).blockMask = 0;
    const std::int16_t parked = vehicle(p.type, p.x, p.y);
    const std::int16_t crane = vehicle(kTypF110, 330, 650);
    ASSERT_GE(parked, 0);
    ASSERT_GE(crane, 0);
    F(parked).direction = p.direction;
    F(crane).direction = kNorth;
    UpdateFahrzeugDrawPos(F(parked));
    UpdateFahrzeugDrawPos(F(crane));
    ASSERT_EQ(sendOnto(crane, kMotorcycle), 1);
    for (int t = 0; t < 1500 && F(crane).type != kTypF110MD; ++t) RunGameTicks(0);
    EXPECT_EQ(F(crane).type, kTypF110MD) << where(crane);
}

INSTANTIATE_TEST_SUITE_P(EngineOrDoctor, CraneOntoTheMotorcyclePastAParkedVehicle,
                         ::testing::Values(ParkedInTheLane{kTypF104, 700, kEastLane, 3},
                                           ParkedInTheLane{kTypF202, 764, 556, 0}));

// Both cranes sent at once from where the player has them, the doctor's car parked in the east
// lane by the accident facing on: the first, bound for the tractor's north point, and the second,
// come from the east lane towards the motorcycle, met face to face above the tractor. The first
// waited for its place there, the second for the first, each counting the other as moving, for
// good. The first now waits as standing, the second drives round it, and the tractor is lifted.
TEST_F(UnstuckInMissionOne, TwoCranesSentAtOnceDoNotWaitOnEachOther) {
    constexpr std::uint16_t kTractor = 0;
    constexpr std::uint16_t kMotorcycle = 1;
    const std::int16_t doctor = vehicle(kTypF202, 764, 556);
    const std::int16_t first = vehicle(kTypF110, kRestX, kRestY);
    const std::int16_t second = vehicle(kTypF110, 1100, 545);
    ASSERT_GE(doctor, 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_EQ(sendOnto(first, kTractor), 1);
    ASSERT_EQ(sendOnto(second, kMotorcycle), 1);
    for (int t = 0; t < 1500 && F(first).type != kTypF110MD; ++t) RunGameTicks(0);
    EXPECT_EQ(F(first).type, kTypF110MD) << where(first) << "; " << where(second);
}

// The purchase as a player makes it at the station: each vehicle leaves on the station's road
// across the campaign map, arrives at the entry and drives in behind those already there. The
// queue comes to rest in the east lane, the doctor's car at its head, then a crane, then two
// ambulances. The crane, sent from there onto either wreck, pulls out of the queue and lifts it
// soon: the arrivals have left it room to swing out.
class BoxedInTheArrivalQueue : public UnstuckInMissionOne,
                               public ::testing::WithParamInterface<std::uint16_t> {
  protected:
    static std::int16_t buy(std::int16_t type) {
        constexpr std::int8_t kInBase = -5;
        constexpr std::int8_t kOutOfStation = 7;
        LoadFahrzeugTyp(type);
        const std::int16_t v = CreateFahrzeug(type, RoadEntry.x, RoadEntry.y, kOutOfStation);
        EXPECT_GE(v, 0);
        if (v < 0) return v;
        SetupFahrzeug(v, kOwnerBought);
        F(v).targetable = 1;
        F(v).selectable = 1;
        F(v).storey = kInBase;
        PlaceFahrzeugOnKarte(v, 0);
        return v;
    }
};

TEST_P(BoxedInTheArrivalQueue, TheCraneInTheMiddlePullsOutAndLifts) {
    // Each bought once the one before has come in, so that the slow crane is not overtaken.
    std::int16_t queue[4] = {};
    const std::int16_t types[4] = {kTypF202, kTypF110, kTypF201, kTypF201};
    for (int k = 0; k < 4; ++k) {
        queue[k] = buy(types[k]);
        ASSERT_GE(queue[k], 0);
        for (int t = 0; t < 2000 && F(queue[k]).storey != 0; ++t) RunGameTicks(0);
        ASSERT_EQ(F(queue[k]).storey, 0) << where(queue[k]) << ": not yet in";
    }
    for (int t = 0; t < 600; ++t) RunGameTicks(0);
    // The badly injured woman by the motorcycle has been driven off.
    constexpr std::int16_t kBadlyInjured = 0;
    if (GetParam() == 1) DeletePerson(kBadlyInjured);
    const std::int16_t crane = queue[1];
    const float x = F(crane).x;
    const float y = F(crane).y;
    ASSERT_EQ(sendOnto(crane, GetParam()), 1);
    // It drives off at once rather than planning again and again from where it stands.
    for (int t = 0; t < 300; ++t) RunGameTicks(0);
    EXPECT_GT(DistanceFloat(F(crane).x, F(crane).y, x, y), 30.0f)
        << where(crane) << "; " << where(queue[0]) << "; " << where(queue[2]);
    for (int t = 0; t < 2500 && F(crane).type != kTypF110MD; ++t) RunGameTicks(0);
    EXPECT_EQ(F(crane).type, kTypF110MD) << where(crane);
}

INSTANTIATE_TEST_SUITE_P(OntoEitherWreck, BoxedInTheArrivalQueue,
                         ::testing::Values(std::uint16_t{0}, std::uint16_t{1}));

}  // namespace
}  // namespace kv
