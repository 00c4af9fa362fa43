// Contamination: the chance of exposure by distance (1 in 4 d, nothing from 80 px on, two persons
// on one point as 1 px), who never takes it, what a contaminated person loses, and the
// decontamination vehicle: waiting for it to open, the 200 ticks inside, coming out beside it
// or sliding along its side, and the cases where it is gone, taken or out of reach.

#include "persons/kontamination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "persons/person_befehle.h"
#include "persons/person_injury.h"
#include "persons/person_update_fixture.h"
#include "vehicles/fahrzeug_points.h"
#include "vehicles/fahrzeug_punkt_table.h"
#include "vehicles/fahrzeug_typ_table.h"

namespace kv {
namespace {

constexpr std::uint8_t kKind = 2;

class Kontamination : public test::PersonUpdateTest {
  protected:
    void SetUp() override {
        PersonUpdateTest::SetUp();
        alloc(8);
    }
    std::int16_t source(float x = 300, float y = 300) {
        const std::int16_t s = stand(1, x, y);
        person(s).contamination = kKind;
        return s;
    }
    // Exposure a clean person of the type gains at (dx, dy) from a source in that many ticks of
    // spread; it is kept clean so that it never stops counting.
    int exposureAt(int type, float dx, float dy, int n) {
        alloc(8);
        const std::int16_t s = source();
        const std::int16_t j = stand(type, 300 + dx, 300 + dy);
        int gained = 0;
        for (int t = 0; t < n; ++t) {
            SpreadKontamination(s);
            // Summing the per-tick gain counts hits. At 1 px with a 1-in-4 chance, 4000 ticks give
            // about 1000, which is the window the distance test checks.
            gained += person(j).exposure;
            person(j).exposure = 0;
        }
        return gained;
    }
};

// The chance is 1 in 4 times the whole-pixel distance, so the expected hits are 4000 / 4 = 1000 at
// 1 px and 4000 / 40 = 100 at 10 px. The seeded windows around them leave room for the draw.
TEST_F(Kontamination, ExposureComesByChanceOneIn4TimesTheDistanceBelow80Px) {
    SeedRandom(5);
    const int near = exposureAt(0, 1, 0, 4000);
    EXPECT_GT(near, 850);
    EXPECT_LT(near, 1150) << "about 1 in 4";
    // A zero distance is floored to 1 px, so the same point gets the same window as 1 px.
    const int same = exposureAt(0, 0, 0, 4000);
    EXPECT_GT(same, 850) << "one point counts as 1 px";
    EXPECT_LT(same, 1150);
    const int ten = exposureAt(0, 10, 0, 4000);
    EXPECT_GT(ten, 60);
    EXPECT_LT(ten, 150) << "about 1 in 40";
    // The distance is truncated before the 80 px cut. sqrt(57² + 56²) = sqrt(6385) ≈ 79.9 becomes
    // 79 and may expose (1 in 316 per tick), while sqrt(57² + 57²) = sqrt(6498) ≈ 80.6 becomes 80
    // and never does.
    EXPECT_GT(exposureAt(0, 57, 56, 8000), 0) << "79.9 px is 79";
    EXPECT_EQ(exposureAt(0, 57, 57, 8000), 0) << "80.6 px is 80";
    // Exactly 80 px along either axis, on either side, is already out of reach.
    EXPECT_EQ(exposureAt(0, 80, 0, 8000), 0);
    EXPECT_EQ(exposureAt(0, 0, -80, 8000), 0);
}

TEST_F(Kontamination, TheProtectiveSuitsNeverTakeIt) {
    for (int type : {3, 21, 22, 23, 24, 25}) {
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_TRUE(KontaminationProof(static_cast<std::int8_t>(type)));
        alloc(8);
        const std::int16_t s = source();
        // Every type starts from the same placement as type 3 and is retyped afterwards.
        const std::int16_t j = stand(3, 301, 300);
        person(j).type = static_cast<std::int8_t>(type);
        // At 1 px, 400 ticks give about 100 expected hits, so a type that could take exposure
        // would almost surely show some.
        for (int t = 0; t < 400; ++t) SpreadKontamination(s);
        EXPECT_EQ(person(j).exposure, 0);
        EXPECT_EQ(person(j).contamination, 0);
    }
    // Neighbouring types, including 26 just past the last suit, are not proof.
    for (int type : {0, 1, 2, 4, 5, 26})
        EXPECT_FALSE(KontaminationProof(static_cast<std::int8_t>(type)));
}

// Each candidate differs from the clean standing person "open" in one property only, and "open"
// gaining exposure shows the source did spread during the run.
TEST_F(Kontamination, OnlyTheCleanOnTheMapOnTheSameStoreyAreExposed) {
    const std::int16_t s = source();
    const std::int16_t upstairs = stand(0, 301, 300);
    person(upstairs).storey = 1;
    const std::int16_t inside = stand(0, 300, 301);
    person(inside).offMap = 1;
    const std::int16_t hidden = stand(0, 299, 300);
    person(hidden).present = 0;
    const std::int16_t other = stand(0, 300, 299);
    // A person already carrying another kind gains no exposure, and the source's kind does not
    // overwrite it.
    person(other).contamination = 5;
    const std::int16_t doorway = stand(0, 299, 299);
    // Any non-null door order excludes the person, so a default-constructed order is enough to set
    // it.
    const Befehl doorOrder;
    person(doorway).doorOrder = &doorOrder;  // a door double
    const std::int16_t open = stand(0, 301, 301);
    SeedRandom(9);
    for (int t = 0; t < 300; ++t) SpreadKontamination(s);
    for (std::int16_t p : {upstairs, inside, hidden, other, doorway})
        EXPECT_EQ(person(p).exposure, 0);
    EXPECT_EQ(person(other).contamination, 5) << "keeps its own kind";
    EXPECT_GT(person(open).exposure, 0);
}

// Starting at 99, the first hit brings exposure to 100. That converts the person: exposure resets
// to zero and it takes kKind from the source.
TEST_F(Kontamination, At100ExposureThePersonTakesTheSourcesKind) {
    const std::int16_t s = source();
    const std::int16_t j = stand(0, 301, 300);
    person(j).exposure = 99;
    SeedRandom(3);
    while (person(j).exposure == 99) SpreadKontamination(s);
    EXPECT_EQ(person(j).exposure, 0);
    EXPECT_EQ(person(j).contamination, kKind);
}

// At 60 energy and 30 lost per tick, the person dies on the second tick (ToteCount 1). On the
// third it lies down as a casualty, refilled to kFullEnergy and counted as injured. On the fourth
// it loses 20 for bleeding plus 30 for the kind it still carries.
TEST_F(Kontamination, AContaminatedPersonLoses30ATickDiesAndThenLiesDownFull) {
    const std::int16_t s = source();
    person(s).energy = 60;
    ticks(1);
    EXPECT_EQ(person(s).energy, 30);
    ticks(1);
    EXPECT_EQ(person(s).energy, 0);
    EXPECT_EQ(ToteCount, 1);
    EXPECT_EQ(person(s).casualty, 0);
    ticks(1);
    EXPECT_EQ(person(s).casualty, 1);
    EXPECT_EQ(person(s).energy, kFullEnergy);
    EXPECT_EQ(VerletzteCount, 1);
    ticks(1);
    EXPECT_EQ(person(s).energy, kFullEnergy - 20 - 30) << "bleeds and is still poisoned";
}

// The medic treats a patient 200 px away, with both links set; the patient's link holds 0x1000
// plus the medic's slot. The patient stays clean, while a bystander 4 px away gains exposure or is
// converted within 600 ticks.
TEST_F(Kontamination, AContaminatedMedicsPatientIsExposedOnlyByDistance) {
    const std::int16_t medic = source(100, 100);
    person(medic).type = 4;
    const std::int16_t patient = lying(1, 300, 100, 900000);
    person(medic).anim = kAnimTreat;
    person(medic).link = static_cast<std::uint16_t>(patient);
    person(patient).link = static_cast<std::uint16_t>(0x1000 + medic);
    const std::int16_t bystander = stand(0, 104, 100);
    SeedRandom(12);
    ticks(600);
    EXPECT_EQ(person(patient).exposure, 0);
    EXPECT_EQ(person(patient).contamination, 0);
    EXPECT_GT(person(bystander).exposure + person(bystander).contamination, 0);
}

// Decontamination, with the vehicle head 0 a decontamination vehicle placed so that its side
// point lies where the person stands.
class Decontamination : public Kontamination {
  protected:
    void SetUp() override {
        Kontamination::SetUp();
        // The side point rows are looked up by vehicle type, so the type must be set before
        // sidePointAt runs.
        vehicles[0].type = kTypF109;
        // The person stands exactly on the side point, as order 198 requires; the refusal cases
        // show that 1 px off ends the orders.
        p = source(560, 310);
        sidePointAt(560, 310, 3);
        person(p).exposure = 40;
        person(p).selected = 1;
        // Order 198 has a = -1 for no leader and b = 0 naming vehicle slot 0.
        AppendBefehl(person(p), 198, -1, 0, 0, 0, 0);
    }
    // Turns the vehicle so that the person faces that way at its side point, and moves it so that
    // the point lies at (x, y).
    void sidePointAt(std::int16_t x, std::int16_t y, std::uint8_t facing) {
        // The direction is the index of the first side row entry with the wanted facing. If none
        // matched, it would equal the row's length and the facing assert below would fail.
        const PunktRow& row = *FindPunktRow(kFahrzeugSideRows, kTypF109);
        vehicles[0].direction = static_cast<std::int8_t>(
            std::find_if(row.begin(), row.end(),
                         [facing](const PunktOffset& o) { return o.facing == facing; }) -
            row.begin());
        const FahrzeugPunkt at = GetFahrzeugSidePoint(0, p);
        ASSERT_EQ(at.facing, facing);
        // Shifting the vehicle by the gap between the computed point and the wanted one puts the
        // point on (x, y). For example, a point at x 540 with a wanted x of 560 moves the vehicle
        // 20 px right.
        vehicles[0].x += static_cast<float>(x - at.x);
        vehicles[0].y += static_cast<float>(y - at.y);
    }
    int headOf(const UnitHead& u) const { return HeadBefehlOpcode(u); }
    void goIn() {
        // Anim 3 is the open state that entry waits for; one tick then takes the person inside.
        vehicles[0].anim = 3;
        ticks(1);
        ASSERT_EQ(headOf(person(p)), 199);
    }
    std::int16_t p = -1;
};

TEST_F(Decontamination, TheInterpreterRunsBothOrders) {
    EXPECT_EQ(PersonBefehlHandlers[198], EnterDecontamination);
    EXPECT_EQ(PersonBefehlHandlers[199], LeaveDecontamination);
}

// While the vehicle is not open, the person keeps order 198 and the vehicle is given order 43 with
// a = 8. Once it is open, one tick puts the person inside: the vehicle's link holds it, and it is
// hidden, cleaned, deselected and switched to order 199, whose b counts kDecontaminationTicks
// down.
TEST_F(Decontamination, AClosedVehicleIsToldToOpenThenThePersonGoesInCleanFor200Ticks) {
    ticks(1);
    EXPECT_EQ(headOf(person(p)), 198) << "waits";
    ASSERT_EQ(headOf(vehicles[0]), 43);
    EXPECT_EQ(vehicles[0].orders->aInt(), 8);

    vehicles[0].anim = 3;
    ticks(1);
    EXPECT_EQ(vehicles[0].link, p);
    EXPECT_EQ(person(p).present, 0);
    EXPECT_EQ(person(p).contamination, 0);
    EXPECT_EQ(person(p).exposure, 0);
    EXPECT_EQ(person(p).selected, 0);
    ASSERT_EQ(headOf(person(p)), 199);
    EXPECT_EQ(person(p).orders->aInt(), 0);
    EXPECT_EQ(person(p).orders->bInt(), kDecontaminationTicks);

    // One tick short of the count the person is still inside. The next tick lets it out on the
    // side point, ends its orders and frees the link to 0xFFFF.
    ticks(kDecontaminationTicks - 1);
    EXPECT_EQ(person(p).present, 0) << "still inside";
    ticks(1);
    EXPECT_EQ(person(p).present, 1);
    EXPECT_FLOAT_EQ(person(p).x, 560);
    EXPECT_FLOAT_EQ(person(p).y, 310);
    EXPECT_EQ(person(p).orders, nullptr);
    EXPECT_EQ(vehicles[0].link, 0xFFFF);
    EXPECT_EQ(person(p).contamination, 0);
}

// A carrier of type 12 whose link names an off-map load brings that load in, and the load is
// cleaned as well.
TEST_F(Decontamination, ACarrierTakesItsLoadInCleanToo) {
    const std::int16_t load = lying(0, 100, 100, 800000);
    person(load).offMap = 1;
    person(load).contamination = kKind;
    person(load).exposure = 7;
    person(p).type = 12;
    person(p).link = static_cast<std::uint16_t>(load);
    goIn();
    EXPECT_EQ(person(load).contamination, 0);
    EXPECT_EQ(person(load).exposure, 0);
}

// One way to refuse entry: the vehicle index in order 198, the link preset on vehicle 0, and how
// far the person stands from the side point along x.
struct KontaminationRefusal {
    const char* name;
    std::int32_t vehicle;
    std::uint16_t occupant;
    float dx;
};

TEST_F(Decontamination, ATakenVehicleAWrongSpotOrNoVehicleEndsTheOrders) {
    const KontaminationRefusal cases[] = {
        {"taken", 0, 5, 0},
        {"1 px off the side point", 0, 0xFFFF, 1},
        {"a free vehicle slot", 1, 0xFFFF, 0},
        {"past the vehicle array", 70, 0xFFFF, 0},
        {"a negative index", -1, 0xFFFF, 0},
    };
    // Each case starts from an empty queue and an open vehicle, so only the case's own condition
    // can refuse.
    for (const KontaminationRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBefehle(person(p));
        person(p).x = 560 + c.dx;
        AppendBefehl(person(p), 198, -1, c.vehicle, 0, 0, 0);
        vehicles[0].link = c.occupant;
        vehicles[0].anim = 3;
        ticks(1);
        // A refusal ends the orders, leaves the person on the map and does not touch the vehicle's
        // link.
        EXPECT_EQ(person(p).orders, nullptr);
        EXPECT_EQ(person(p).present, 1);
        EXPECT_EQ(vehicles[0].link, c.occupant);
    }
}

// A leader of 4000 is treated like -1. The person still goes in, is deselected, and at least one
// selection update is recorded.
TEST_F(Decontamination, ALeaderOutOfRangeCountsAsNoneAndThePersonIsDeselected) {
    ClearBefehle(person(p));
    AppendBefehl(person(p), 198, 4000, 0, 0, 0, 0);
    goIn();
    EXPECT_EQ(person(p).selected, 0);
    EXPECT_GE(selectionUpdates, 1);
}

// If the vehicle is closed when the count runs out, the person stays inside and the vehicle gets
// order 43 again. Reopening lets the person out on the next tick.
TEST_F(Decontamination, AtTheEndTheVehicleIsOpenedAgainFirst) {
    goIn();
    vehicles[0].anim = 0;
    ticks(kDecontaminationTicks);
    EXPECT_EQ(person(p).present, 0);
    EXPECT_EQ(headOf(vehicles[0]), 43);
    vehicles[0].anim = 3;
    ticks(1);
    EXPECT_EQ(person(p).present, 1);
}

TEST_F(Decontamination, ThePersonSlidesAlongTheSideToTheFirstSpotOnTheMap) {
    // Too close to the top edge: along y (facing 3) it comes out 20 px down the map.
    goIn();
    // The vehicle is moved after entry, so the point the person is let out at is read at exit
    // time.
    sidePointAt(560, 10, 3);
    ticks(kDecontaminationTicks);
    EXPECT_EQ(person(p).present, 1);
    EXPECT_FLOAT_EQ(person(p).x, 560);
    EXPECT_FLOAT_EQ(person(p).y, 20);

    // Facing 6, along x as far as the picture's width.
    ClearBefehle(person(p));
    // Another entry needs an empty queue, the person on the new side point and a free link before
    // order 198 is appended.
    person(p).x = 5;
    person(p).y = 300;
    sidePointAt(5, 300, 6);
    vehicles[0].link = 0xFFFF;
    AppendBefehl(person(p), 198, -1, 0, 0, 0, 0);
    goIn();
    ticks(kDecontaminationTicks);
    EXPECT_FLOAT_EQ(person(p).x, 20);
    EXPECT_FLOAT_EQ(person(p).y, 300);

    // Its point on the map by the bottom edge but its feet not: it slides up until they are.
    ClearBefehle(person(p));
    // This is the last row inside WorldMaxY, so the side point is on the map while the person's
    // footprint there is not.
    const float bottom = static_cast<float>(WorldMaxY - 1);
    person(p).x = 560;
    person(p).y = bottom;
    sidePointAt(560, static_cast<std::int16_t>(bottom), 3);
    vehicles[0].link = 0xFFFF;
    AppendBefehl(person(p), 198, -1, 0, 0, 0, 0);
    goIn();
    ticks(kDecontaminationTicks);
    const Person& out = person(p);
    const auto onMap = [&](float y) {
        return FootprintOnMap(PersonTypOf(out), out.x, y, static_cast<std::uint8_t>(out.direction),
                              static_cast<std::uint8_t>(out.anim));
    };
    ASSERT_EQ(out.present, 1);
    // The person has moved up from the side point, fits where it stands, and does not fit one
    // pixel lower, so the slide stopped at the first fitting row.
    EXPECT_LT(out.y, bottom);
    EXPECT_TRUE(onMap(out.y));
    EXPECT_FALSE(onMap(out.y + 1)) << "the first such spot";
}

// Facing 9 near the top edge leaves no spot, so the person stays inside with order 199 and the
// vehicle still linked, and later ticks try again.
TEST_F(Decontamination, WithNoRoomBesideTheVehicleThePersonWaitsInsideAndTriesAgain) {
    goIn();
    sidePointAt(560, 10, 9);
    vehicleImage.height = 5;  // slides reach y 15 at most
    ticks(kDecontaminationTicks + 20);
    EXPECT_EQ(person(p).present, 0);
    EXPECT_EQ(headOf(person(p)), 199);
    EXPECT_EQ(vehicles[0].link, p) << "still taken";

    // With the side point moved to open ground, the person comes out on the very next tick.
    sidePointAt(560, 310, 9);
    ticks(1);
    EXPECT_EQ(person(p).present, 1);
    EXPECT_FLOAT_EQ(person(p).y, 310);
    EXPECT_EQ(person(p).orders, nullptr);
    EXPECT_EQ(vehicles[0].link, 0xFFFF);

    // A picture without width tries the side point alone.
    vehicles[0].link = 0xFFFF;
    // The person is moved onto the new side point so that order 198 can enter again.
    person(p).y = 10;
    sidePointAt(560, 10, 0);
    // With width 0, only the side point at y 10 is tried, and it has no room, so the person stays
    // inside.
    vehicleImage.width = 0;
    vehicleImage.height = 40;
    AppendBefehl(person(p), 198, -1, 0, 0, 0, 0);
    goIn();
    ticks(kDecontaminationTicks);
    EXPECT_EQ(person(p).present, 0);
}

// With no room to slide, a person on the side point keeps the exit shut. Once it moves away, the
// other comes out on the next tick and the link is freed.
TEST_F(Decontamination, APersonStandingOnTheSidePointKeepsTheOtherInside) {
    goIn();
    vehicleImage.height = 0;  // no room to slide along the side
    const std::int16_t blocker = stand(0, 560, 310);
    ticks(kDecontaminationTicks + 5);
    EXPECT_EQ(person(p).present, 0);
    EXPECT_EQ(vehicles[0].link, p);
    person(blocker).x = 700;
    ticks(1);
    EXPECT_EQ(person(p).present, 1);
    EXPECT_EQ(vehicles[0].link, 0xFFFF);
}

// A vehicle whose type becomes -1 while occupied releases the person on the next tick at (560,
// 310), where it went in, with its orders ended.
TEST_F(Decontamination, AVehicleGoneWhileInsideLetsThePersonOutWhereItWentIn) {
    goIn();
    vehicles[0].type = -1;
    ticks(1);
    EXPECT_EQ(person(p).present, 1);
    EXPECT_EQ(person(p).orders, nullptr);
    EXPECT_FLOAT_EQ(person(p).x, 560);
    EXPECT_FLOAT_EQ(person(p).y, 310);
}

}  // namespace
}  // namespace kv
