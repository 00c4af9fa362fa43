// Boarding on a plain map with vehicles of the sample data (F201, F203, F108, F116): who may be
// sent to the door, the seats taken in order, the door or hatch asked for until it opens, and the
// selection passing to the vehicle.

#include "persons/boarding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/mission_state.h"
#include "movement/befehl_queue.h"
#include "movement/stepping.h"
#include "persons/person_link.h"
#include "persons/person_update_fixture.h"
#include "vehicles/fahrzeug_points.h"
#include "vehicles/fahrzeug_update.h"
#include "vehicles/fahrzeuge.h"

namespace kv {
namespace {

constexpr std::int8_t kCivilian = 0;
constexpr std::int8_t kFireFighter = 1;
constexpr std::int8_t kMedic = 4;
constexpr std::int8_t kStretcherTeam = 5;
constexpr std::int8_t kCatchingTeam = 6;
constexpr std::int8_t kLoadedStretcher = 26;
constexpr std::uint8_t kOpBoard = 151;
constexpr std::uint8_t kOpDoor = 41;
constexpr std::uint8_t kOpHatch = 61;

std::vector<int> Opcodes(const UnitHead& unit) {
    std::vector<int> ops;
    for (const Befehl* b = unit.orders; b != nullptr; b = b->next) ops.push_back(b->opcode);
    return ops;
}

// Sets six vehicle slots before AllocFahrzeuge allocates them, so the indices -1 and 6 used in
// WhoMayBeSentToTheDoor both lie outside the allocated vehicles.
class Boarding : public test::PersonUpdateTest {
  protected:
    void SetUp() override {
        PersonUpdateTest::SetUp();
        MissionNummer = 1;
        FahrzeugCount = 6;
        AllocFahrzeuge();
        alloc(16);
    }

    // Loads the type, creates the vehicle at (600, 400) and sets it up, then overwrites anim so a
    // case can start it closed, open, landed or in the air; EXPECT_GE reports a failed creation
    // but does not stop the test.
    static std::int16_t vehicle(std::int16_t type, std::int8_t anim = 0) {
        LoadFahrzeugTyp(type);
        const std::int16_t v = CreateFahrzeug(type, 600, 400, 3);
        EXPECT_GE(v, 0);
        SetupFahrzeug(v, 1);
        Fahrzeug& f = Fahrzeuge[static_cast<std::size_t>(v)];
        f.anim = anim;
        return v;
    }
    static Fahrzeug& car(std::int16_t v) { return Fahrzeuge[static_cast<std::size_t>(v)]; }
    // Selects the person as the click code does.
    void select(std::int16_t p) {
        // OrderPersonIntoFahrzeug finds the person through SelectedIndex; SelectionMode carries
        // kPersonSelected plus the type, so after boarding the test can see it replaced by the
        // vehicle's type.
        person(p).selected = 1;
        SelectedIndex = static_cast<std::uint16_t>(p);
        SelectionMode = static_cast<std::uint16_t>(kPersonSelected + person(p).type);
    }
    // A person standing on the vehicle's door (or hatch) point with the boarding order.
    std::int16_t atDoor(std::int8_t type, std::int16_t v, bool hatch = false) {
        // Created at (0, 0) and then moved; UpdatePersonDrawPos keeps the drawn position in step
        // with the new x and y.
        const std::int16_t p = stand(type, 0, 0);
        const FahrzeugPunkt at = hatch ? GetFahrzeugHatchPoint(v, p) : GetFahrzeugDoorPoint(v, p);
        person(p).x = at.x;
        person(p).y = at.y;
        UpdatePersonDrawPos(person(p));
        // The order carries the vehicle index and its whole-pixel position; boarding compares that
        // position with the vehicle's, so shifting the vehicle by one pixel ends the order.
        AppendBefehl(person(p), kOpBoard, v, static_cast<int>(car(v).x), static_cast<int>(car(v).y),
                     0, 0);
        return p;
    }
    // A person of the type in the seat.
    std::int16_t seated(std::int16_t v, std::size_t seat, std::int8_t type) {
        // offMap 1 is how a boarded person is marked, as the first test checks after a person gets
        // in, so a seated person counts as inside.
        const std::int16_t p = stand(type, car(v).x, car(v).y);
        person(p).offMap = 1;
        car(v).seats[seat] = static_cast<std::uint16_t>(p);
        return p;
    }
    static void both(int n) {
        // Each round runs the vehicles' update before one person tick, so a door order a person
        // queued in the last tick is carried out before it checks the door again.
        for (int t = 0; t < n; ++t) {
            UpdateFahrzeuge();
            ticks(1);
        }
    }
};

TEST_F(Boarding, SelectedPersonsAreSentToTheDoorWhichOpensAndTakeTheSeatsInOrder) {
    const std::int16_t v = vehicle(kTypF201);
    const std::int16_t medic = stand(kMedic, 500, 300);
    const std::int16_t team = stand(kLoadedStretcher, 700, 300);
    const std::int16_t patient = stand(kCivilian, 700, 300);
    person(team).link = static_cast<std::uint16_t>(patient);
    person(patient).offMap = 1;
    // Both persons board the same vehicle in turn; each select replaces the last selection, and
    // the selection passes to the vehicle after each one.
    for (const std::int16_t p : {medic, team}) {
        select(p);
        ASSERT_EQ(OrderPersonIntoFahrzeug(v), 1);
        // Two walks (opcode 0) are queued ahead of the board order; the first walk's target is the
        // door point.
        EXPECT_EQ(Opcodes(person(p)), (std::vector<int>{0, 0, kOpBoard}));
        const FahrzeugPunkt door = GetFahrzeugDoorPoint(v, p);
        EXPECT_EQ(person(p).orders->aFloat(), door.x);
        EXPECT_EQ(person(p).orders->next->e, 1u);
        // There, as the walks bring it (the whole-game test walks).
        person(p).x = door.x;
        person(p).y = door.y;
        // The two walks are dropped by hand, so the board order is at the head while the person
        // already stands on the door.
        PopBefehl(person(p));
        PopBefehl(person(p));
        // Up to three rounds: the ambulance starts closed (anim 0), so the first tick asks for the
        // door and a later one finds it open.
        for (int t = 0; t < 3 && person(p).offMap == 0; ++t) both(1);
        ASSERT_EQ(person(p).offMap, 1);
        EXPECT_EQ(car(v).anim, 2) << "the door stands open as it gets in";
        EXPECT_EQ(person(p).orders, nullptr);
        EXPECT_EQ(person(p).selected, 0);
        EXPECT_EQ(SelectionMode, kTypF201) << "the selection passes to the vehicle";
        EXPECT_EQ(SelectedIndex, v);
        EXPECT_EQ(car(v).selected, 1);
        // Cleared so the second person's check reads a selection set by its own boarding.
        car(v).selected = 0;
    }
    // Seats fill in boarding order: the medic first, the stretcher team second.
    EXPECT_EQ(car(v).seats[0], medic);
    EXPECT_EQ(car(v).seats[1], team);
    EXPECT_EQ(person(team).link, patient) << "the patient rides along on the stretcher";
}

struct RefusalCase {
    const char* name;
    std::int8_t type;      // of the selected person
    std::int16_t vehicle;  // its type
    std::int8_t anim;      // the vehicle's
    std::int8_t seat0;     // the type in the first seat; -1 empty
    bool full;             // every seat taken (by civilians after the first)
    std::uint16_t link;    // the selected person's
    std::uint8_t ordered;  // the result
};

TEST_F(Boarding, WhoMayBeSentToTheDoor) {
    const RefusalCase cases[] = {
        {"a medic into the ambulance", kMedic, kTypF201, 0, -1, false, kNoLink, 1},
        {"a fire-fighter may not", kFireFighter, kTypF201, 0, -1, false, kNoLink, 0},
        {"hands full", kFireFighter, kTypF108, 0, -1, false, 2, 0},
        {"hands full into the boat", kFireFighter, kTypF116, 0, -1, false, 2, 1},
        {"a second medic", kMedic, kTypF201, 0, kMedic, false, kNoLink, 0},
        {"a medic after the stretcher", kMedic, kTypF201, 0, kStretcherTeam, false, kNoLink, 1},
        {"a stretcher after the medic", kStretcherTeam, kTypF201, 0, kMedic, false, kNoLink, 1},
        {"a second stretcher", kLoadedStretcher, kTypF203, 3, kStretcherTeam, false, kNoLink, 0},
        {"a second loaded stretcher", kStretcherTeam, kTypF203, 3, kLoadedStretcher, false, kNoLink,
         0},
        {"no free seat", kMedic, kTypF201, 0, kCivilian, true, kNoLink, 0},
        {"the helicopter in the air", kMedic, kTypF203, 0, -1, false, kNoLink, 0},
        {"the landed helicopter", kMedic, kTypF203, 3, -1, false, kNoLink, 1},
    };
    // Persons and vehicles are reallocated for each case so no seats, orders or selection carry
    // over from the case before.
    for (const RefusalCase& k : cases) {
        SCOPED_TRACE(k.name);
        alloc(16);
        AllocFahrzeuge();
        const std::int16_t v = vehicle(k.vehicle, k.anim);
        if (k.seat0 >= 0) seated(v, 0, k.seat0);
        // Seats from 1 on get civilians; with seat0 also set, no seat is left free.
        if (k.full)
            for (std::size_t s = 1; s < car(v).seats.size(); ++s) seated(v, s, kCivilian);
        const std::int16_t p = stand(k.type, 500, 300);
        person(p).link = k.link;
        select(p);
        EXPECT_EQ(OrderPersonIntoFahrzeug(v), k.ordered);
        // A refusal leaves the queue empty; only an accepted order queues anything.
        EXPECT_EQ(person(p).orders != nullptr, k.ordered == 1);
    }
    // Nobody selected, or no vehicle.
    SelectedIndex = 65535;
    EXPECT_EQ(OrderPersonIntoFahrzeug(0), 0);
    SelectedIndex = 0;
    EXPECT_EQ(OrderPersonIntoFahrzeug(-1), 0);
    EXPECT_EQ(OrderPersonIntoFahrzeug(6), 0);
}

TEST_F(Boarding, APersonThatLeadsSomeoneSendsItInstead) {
    const std::int16_t v = vehicle(kTypF116);
    const std::int16_t leader = stand(kCivilian, 500, 300);
    const std::int16_t led = stand(kCivilian, 511, 300);
    // kLeadsLinkBase plus an index marks the leader as leading that person; boarding orders then
    // go to the led person, and the leader's queue stays empty.
    person(leader).link = static_cast<std::uint16_t>(kLeadsLinkBase + led);
    select(leader);
    ASSERT_EQ(OrderPersonIntoFahrzeug(v), 1);
    EXPECT_EQ(person(leader).orders, nullptr);
    EXPECT_EQ(Opcodes(person(led)), (std::vector<int>{0, 0, kOpBoard}));
    // The board order is third, after two walks, and carries the vehicle index and the position
    // (600, 400) set in vehicle().
    const Befehl* board = person(led).orders->next->next;
    EXPECT_EQ(board->aInt(), v);
    EXPECT_EQ(board->bInt(), 600);
    EXPECT_EQ(board->cInt(), 400);

    // A lead that names nobody refuses boarding.
    ClearBefehle(person(led));
    // 900 lies past the 16 allocated persons.
    person(leader).link = kLeadsLinkBase + 900;
    EXPECT_EQ(OrderPersonIntoFahrzeug(v), 0);
    EXPECT_EQ(person(led).orders, nullptr);
    EXPECT_EQ(person(leader).orders, nullptr);
}

struct DoorCase {
    const char* name;
    std::int16_t type;
    std::int8_t anim;
    bool open;
    std::int8_t opensTo;  // after the vehicle's own tick
};

TEST_F(Boarding, TheDoorIsAskedForEveryTickUntilItStandsOpen) {
    const DoorCase cases[] = {
        {"closed ambulance", kTypF201, 0, false, 2},
        {"open ambulance", kTypF201, 2, true, 2},
        {"ladder set up", kTypF106, 3, false, 13},
        {"ladder set up, door open", kTypF106, 13, true, 13},
        {"ladder vehicle, door open", kTypF106, 2, true, 2},
        {"the boat has no door", kTypF116, 0, true, 0},
        {"landed helicopter", kTypF203, 3, false, 2},
    };
    for (const DoorCase& k : cases) {
        SCOPED_TRACE(k.name);
        alloc(16);
        AllocFahrzeuge();
        const std::int16_t v = vehicle(k.type, k.anim);
        // The boat case has no door to ask for; with anim 0 the person gets in on the first tick.
        const std::int16_t p = atDoor(kMedic, v);
        ticks(1);
        EXPECT_EQ(person(p).offMap, k.open ? 1 : 0);
        if (k.open) continue;
        // Without a vehicle update the door never opens, so each tick the person asks again: the
        // head of the vehicle's queue is kOpDoor with 8 once more.
        for (int t = 0; t < 3; ++t) {
            ASSERT_NE(car(v).orders, nullptr);
            EXPECT_EQ(car(v).orders->opcode, kOpDoor);
            EXPECT_EQ(car(v).orders->aInt(), 8);
            car(v).orders->setA(1);  // a fresh order each tick
            ticks(1);
        }
        EXPECT_EQ(HeadBefehlOpcode(person(p)), kOpBoard);
        // One vehicle update carries out the door order: anim 13 for the ladder vehicle with its
        // ladder set up, 2 for the others.
        UpdateFahrzeuge();
        EXPECT_EQ(car(v).anim, k.opensTo);
        ticks(1);
        // Once the door stands open the waiting person takes the first seat on the next tick.
        EXPECT_EQ(person(p).offMap, 1);
        EXPECT_EQ(car(v).seats[0], p);
    }
}

TEST_F(Boarding, TheCatchingTeamGetsInThroughTheHatch) {
    const std::int16_t v = vehicle(kTypF108);
    const std::int16_t p = atDoor(kCatchingTeam, v, true);
    ticks(1);
    // A catching team asks for the hatch (kOpHatch), not the door, and the vehicle opens it to
    // anim 4.
    EXPECT_EQ(HeadBefehlOpcode(car(v)), kOpHatch);
    UpdateFahrzeuge();
    EXPECT_EQ(car(v).anim, 4);
    ticks(1);
    EXPECT_EQ(car(v).seats[0], p);

    // At the door, 31 px or more from the hatch, it walks on to the hatch.
    const FahrzeugPunkt door = GetFahrzeugDoorPoint(v, p);
    const FahrzeugPunkt hatch = GetFahrzeugHatchPoint(v, p);
    // A sum over 60 puts door and hatch more than 30 px apart on at least one axis, so the person
    // at the door is far enough away for the walk to the hatch to be taken.
    ASSERT_GT(std::abs(door.x - hatch.x) + std::abs(door.y - hatch.y), 60);
    const std::int16_t q = atDoor(kCatchingTeam, v, false);
    ticks(1);
    // A single walk to the hatch point is queued in front of the board order, and the person stays
    // outside.
    ASSERT_EQ(Opcodes(person(q)), (std::vector<int>{0, kOpBoard}));
    EXPECT_EQ(person(q).orders->aFloat(), hatch.x);
    EXPECT_EQ(person(q).orders->bFloat(), hatch.y);
    EXPECT_EQ(person(q).offMap, 0);
}

TEST_F(Boarding, TheBoardingOrderEndsForAVehicleThatMovedIsFullOrAPersonTooFar) {
    const struct {
        const char* name;
        // Each spoil is applied after the person is on the door with its order and before the one
        // tick that checks it.
        void (*spoil)(Fahrzeug& v, Person& p);
    } cases[] = {
        {"the vehicle moved", [](Fahrzeug& v, Person&) { v.x += 1; }},
        {"31 px from the door a second time",
         [](Fahrzeug&, Person& p) {
             p.y += 31;
             // With d = 1 a shortfall of 31 px ends the order at once instead of queuing another
             // walk, as a second shortfall does in the next test.
             p.orders->d = 1;
         }},
        {"no free seat", [](Fahrzeug& v, Person&) { v.seats.assign(v.seats.size(), 0); }},
        {"the helicopter took off", [](Fahrzeug& v, Person&) { v.anim = 1; }},
        {"the vehicle is gone", [](Fahrzeug& v, Person&) { v.type = -1; }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        alloc(16);
        AllocFahrzeuge();
        // A landed helicopter (anim 3) with a closed door, so an order that survived the check
        // would queue a door request.
        const std::int16_t v = vehicle(kTypF203, 3);
        const std::int16_t p = atDoor(kMedic, v);
        k.spoil(car(v), person(p));
        ticks(1);
        EXPECT_EQ(person(p).orders, nullptr);
        EXPECT_EQ(person(p).offMap, 0);
        // The order ends before the door is asked for, so the vehicle's queue stays empty.
        EXPECT_EQ(car(v).orders, nullptr) << "nobody asked for the door";
    }
}

// A walk to a door someone stands on ends up to two lengths short of it: the person walks there
// once more and gets in; short again, it gives up.
TEST_F(Boarding, APersonStoppedShortOfTheDoorWalksThereOnceMore) {
    // Anim 2 has the door open already, so only the person's distance from the door is tested
    // here.
    const std::int16_t v = vehicle(kTypF201, 2);
    const std::int16_t p = atDoor(kMedic, v);
    const FahrzeugPunkt door = GetFahrzeugDoorPoint(v, p);
    // 31 px south of the door point: the tick queues one walk back to the door ahead of the board
    // order.
    person(p).y += 31;
    ticks(1);
    ASSERT_EQ(Opcodes(person(p)), (std::vector<int>{0, kOpBoard}));
    EXPECT_EQ(person(p).orders->aFloat(), door.x);
    EXPECT_EQ(person(p).orders->bFloat(), door.y);
    EXPECT_EQ(person(p).offMap, 0);

    // Stopped short once more: the boarding ends.
    PopBefehl(person(p));
    ticks(1);
    EXPECT_EQ(person(p).orders, nullptr);
    EXPECT_EQ(person(p).offMap, 0);

    // Brought to the door by its second walk, it gets in.
    const std::int16_t q = atDoor(kMedic, v);
    person(q).y += 31;
    ticks(1);
    ASSERT_EQ(Opcodes(person(q)), (std::vector<int>{0, kOpBoard}));
    // Back on the door with the walk dropped; the door is already open, so two rounds are enough
    // to get in.
    person(q).y -= 31;
    PopBefehl(person(q));
    both(2);
    EXPECT_EQ(person(q).offMap, 1);
    EXPECT_EQ(car(v).seats[0], q);
}

TEST_F(Boarding, ALedPersonGettingInIsLetGoByItsLeader) {
    const std::int16_t v = vehicle(kTypF116);
    const std::int16_t leader = stand(kFireFighter, 400, 300);
    const std::int16_t p = atDoor(kCivilian, v);
    // A led person: it names its leader in link, link2 holds 3, and the leader names it through
    // kLeadsLinkBase.
    person(p).controlFlags = kPersonController;
    person(p).moverFlags |= kMoverLed;
    person(p).link = static_cast<std::uint16_t>(leader);
    person(p).link2 = 3;
    person(leader).link = static_cast<std::uint16_t>(kLeadsLinkBase + p);
    ticks(1);
    EXPECT_EQ(car(v).seats[0], p);
    // Getting in clears all three links and empties the person's queue.
    EXPECT_EQ(person(leader).link, kNoLink);
    EXPECT_EQ(person(p).link, kNoLink);
    EXPECT_EQ(person(p).link2, kNoLink);
    EXPECT_EQ(person(p).orders, nullptr);
}

TEST_F(Boarding, IndicesNamingNobodyRefuseNothing) {
    // A first seat holding an index past the array is no medic.
    const std::int16_t v = vehicle(kTypF201);
    // 4000 lies past the person array, so the first seat does not count as a medic and a second
    // medic is still accepted, unlike the "a second medic" case.
    car(v).seats[0] = 4000;
    const std::int16_t medic = stand(kMedic, 500, 300);
    select(medic);
    EXPECT_EQ(OrderPersonIntoFahrzeug(v), 1);

    // A controlled person whose link names nobody gets in without a leader to leave.
    const std::int16_t p = atDoor(kCivilian, vehicle(kTypF116));
    person(p).controlFlags = kPersonController;
    // The link names nobody, so there is no leader to let go; the person gets in and the link is
    // left as it was.
    person(p).link = 4000;
    ticks(1);
    EXPECT_EQ(person(p).offMap, 1);
    EXPECT_EQ(person(p).link, 4000);
}

}  // namespace
}  // namespace kv
