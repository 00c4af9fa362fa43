// Mission 28 on the sample data: its set-up, the contamination on the factory ground, the
// containers under the crane and the cannons, its checks and its evaluation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/evaluation.h"
#include "missions/container_hooks.h"
#include "missions/mission_rows.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/route_laying.h"
#include "movement/stepping.h"
#include "persons/kontamination.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {
namespace {

// A point on the factory ground, clear of the containers, and one west of it.
constexpr std::int16_t kFactoryX = 3000;
// With kFactoryX this marks a spot on the factory ground that the contamination cases use; the
// kOutside pair shares the same y but lies 2000 to the west, so the only difference a case sees is
// the ground under it.
constexpr std::int16_t kFactoryY = 800;
constexpr std::int16_t kOutsideX = 1000;
constexpr std::int16_t kOutsideY = 800;

// A fixture over the sample data for mission 28 whose helpers read and write the game's global
// state directly. check runs the mission's win and loss checks once, and cell gives a writable
// fire cell by column and row. select sets the selection the hooks read: a mode below 1000 is used
// as a vehicle type with an index into Fahrzeuge, and 1004 with a person index.
class MissionTwentyEight : public test::SampleMissionTest {
  protected:
    MissionTwentyEight() : SampleMissionTest(28, 3) {}

    static void check() { kMissionHooksM28.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    static BrandState& cell(int column, int row) {
        return BrandStates[static_cast<std::size_t>(brand::FireCellIndex(column, row))];
    }
    // The index is narrowed to 16 bits, so an index far past every unit, such as 9999, still
    // reaches the hooks as a selection whose unit is gone.
    static void select(std::uint16_t mode, std::int32_t index) {
        SelectionMode = mode;
        SelectedIndex = static_cast<std::uint16_t>(index);
    }
    // Nobody left to rescue or clean, and no fire: the yard as at a win.
    static void clearYard() {
        // Deletes only the casualties still in a slot, leaving helpers and civilians. It then
        // clears every contamination and every fire cell. BurningCellCount is reset as well
        // because the cells do not reset it themselves.
        for (std::size_t i = 0; i < Personen.size(); ++i)
            if (Personen[i].type != -1 && Personen[i].casualty != 0)
                DeletePerson(static_cast<std::int32_t>(i));
        for (Person& p : Personen) p.contamination = 0;
        for (BrandState& s : BrandStates) s.burning = 0;
        BurningCellCount = 0;
    }
};

TEST_F(MissionTwentyEight, SetsUpContainersHydrantHousesPeopleCarsAndPontoonPoints) {
    EXPECT_EQ(MissionSonderObjTypCount(28), 34);
    EXPECT_EQ(FixedSonderObjCount, 23);
    // Each of the 23 fixed slots must hold an object; a type of -1 marks a free slot.
    for (int s = 0; s < 23; ++s) EXPECT_NE(O(s).type, -1) << s;
    EXPECT_EQ(O(0).type, 22);
    EXPECT_EQ(O(2).type, 30);
    EXPECT_EQ(O(5).type, 26);
    EXPECT_EQ(O(22).type, 18);
    EXPECT_EQ(O(22).x, 3254.0f);
    EXPECT_EQ(O(22).y, 1424.0f);
    // The hydrant takes the first slot after the fixed ones.
    EXPECT_EQ(O(23).type, kSobjHydrant);
    EXPECT_EQ(O(23).x, 303.0f);
    EXPECT_EQ(O(23).y, 716.0f);

    // Free person slots (type -1) are skipped, so the counts cover only people actually placed.
    int persons = 0;
    int casualties = 0;
    int contaminated = 0;
    for (const Person& p : Personen) {
        if (p.type == -1) continue;
        ++persons;
        casualties += p.casualty != 0;
        contaminated += p.contamination == 1;
    }
    EXPECT_EQ(persons, 9);
    EXPECT_EQ(casualties, 3);
    EXPECT_EQ(contaminated, 9) << "every civilian and casualty starts contaminated";

    int cars = 0;
    for (const Fahrzeug& v : Fahrzeuge) cars += v.type != -1;
    EXPECT_EQ(cars, 9);
    // These are asserts rather than expects, so a short list fails the test before the indexing
    // below could read past its end.
    ASSERT_GE(Houses.size(), 2u);
    EXPECT_EQ(Houses[0].type, 16);
    EXPECT_EQ(Houses[1].type, 17);
    ASSERT_EQ(PontonPunkte.size(), 2u);
    EXPECT_EQ(PontonPunkte[0].x, 1525);
    EXPECT_EQ(PontonPunkte[0].a, 0);
    EXPECT_EQ(PontonPunkte[1].x, 838);
    EXPECT_EQ(PontonPunkte[1].a, 1);
    for (const PontonPunkt& p : PontonPunkte) {
        EXPECT_EQ(p.y, 1622);
        EXPECT_EQ(p.b, 20);
        EXPECT_EQ(p.berthMode, 1);
    }
    EXPECT_GT(BurningCellCount, 0u) << "the start fire comes with the level";
}

// Each case places one person of a given type, steps the mission hook for its number of ticks and
// bounds the exposure gained. The every-tick types gain exactly one point per tick, so 60 ticks
// give 60. The one-in-twenty types expect about 80 from 1600 ticks, within 40 to 120. No case
// reaches contamination.
TEST_F(MissionTwentyEight, TheFactoryGroundContaminatesByWhatEachWears) {
    struct Case {
        const char* what;
        std::int8_t type;
        bool inFactory;
        bool inHouse;
        bool offMap;
        std::uint32_t ticks;
        int atLeast;
        int atMost;
    };
    const Case cases[] = {
        {"the suit (P04) never", 3, true, false, false, 200, 0, 0},
        {"the suit family (21) never", 21, true, false, false, 200, 0, 0},
        {"a fire fighter one tick in twenty", 1, true, false, false, 1600, 40, 120},
        {"a crew variant (17) one tick in twenty", 17, true, false, false, 1600, 40, 120},
        {"a police officer every tick", 0, true, false, false, 60, 60, 60},
        {"type 2 every tick", 2, true, false, false, 60, 60, 60},
        {"a medic every tick", 4, true, false, false, 60, 60, 60},
        {"a civilian every tick", 26, true, false, false, 60, 60, 60},
        {"outside the factory, none", 0, false, false, false, 60, 0, 0},
        {"inside a house, none", 0, true, true, false, 60, 0, 0},
        {"off the map, none", 0, true, false, true, 60, 0, 0},
    };
    for (const Case& c : cases) {
        // Reseeding before each case makes the one-in-twenty draws repeat from run to run, so the
        // bounds stay fixed.
        SeedRandom(7);
        const std::int16_t i =
            c.inFactory ? staff(c.type, kFactoryX, kFactoryY) : staff(c.type, kOutsideX, kOutsideY);
        ASSERT_GE(i, 0) << c.what;
        // Being inside house 0, or off the map, must stop the gain even on the factory ground.
        if (c.inHouse) P(i).house = 0;
        if (c.offMap) P(i).offMap = 1;
        for (std::uint32_t t = 0; t < c.ticks; ++t) kMissionHooksM28.UpdateMission();
        EXPECT_GE(P(i).exposure, c.atLeast) << c.what;
        EXPECT_LE(P(i).exposure, c.atMost) << c.what;
        EXPECT_EQ(P(i).contamination, 0) << c.what;
        // The person is removed so the next case's staff call starts from the same slots.
        DeletePerson(i);
    }

    // The hundredth point contaminates and starts the count again.
    const std::int16_t i = staff(0, kFactoryX, kFactoryY);
    // One below the threshold, so a single tick brings the person to the threshold. That tick sets
    // contamination and sets exposure back to 0. The next tick then shows that nothing more is
    // added.
    P(i).exposure = kKontaminiertExposure - 1;
    kMissionHooksM28.UpdateMission();
    EXPECT_EQ(P(i).contamination, 1);
    EXPECT_EQ(P(i).exposure, 0);
    kMissionHooksM28.UpdateMission();
    EXPECT_EQ(P(i).exposure, 0) << "the contaminated gain no more";
}

TEST_F(MissionTwentyEight, ContainersAnswerTheCraneAndTheCannonsUpToSlot19) {
    // The mouse over the point (3650, 1300), beside container 8.
    ViewOrigin = {3300, 1000};
    MouseX = 350;
    MouseY = 300;
    const std::int16_t crane = vehicle(kTypF110, 3000, 1100);
    // The near tanker is hypot(100, 100) ≈ 141 from the mouse point, and the far one 1950 to its
    // west. Only the far one gets a route leg before its cannon order.
    const std::int16_t near = vehicle(kTypF104, 3550, 1200);
    const std::int16_t far = vehicle(kTypF104, 1700, 1300);
    const std::int16_t medic = staff(4, 3100, 1100);

    enum class Burn { No, Yes };
    struct Case {
        const char* what;
        std::uint16_t slot;
        std::uint16_t mode;
        std::int16_t selected;
        Burn burn;
        std::uint16_t cursor;  // 0: not claimed
        std::uint8_t click;
        std::vector<test::Order> orders;
    };
    const Case cases[] = {
        {"the cannon in range on slot 19",
         19,
         kTypF104,
         near,
         Burn::No,
         kCursorWater,
         1,
         {{kOpCannonAtObject, 3650, 1300, 19, 0, 0}}},
        {"the cannon out of range on slot 8",
         8,
         kTypF104,
         far,
         Burn::Yes,
         kCursorWater,
         1,
         {{kOpRouteLeg, 3650, 1300, 0, 0, 0}, {kOpCannonAtObject, 3650, 1300, 8, 0, 1}}},
        {"slot 20 never answers", 20, kTypF104, near, Burn::No, 0, 0, {}},
        {"slot 22 never answers the crane", 22, kTypF110, crane, Burn::No, 0, 0, {}},
        {"a burning container and the crane", 8, kTypF110, crane, Burn::Yes, 0, 0, {}},
        {"a vehicle without a cannon", 8, kTypF109, crane, Burn::No, 0, 0, {}},
        {"a medic", 8, 1004, medic, Burn::No, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // Every unit's orders are cleared first, so the comparison sees only the orders this
        // case's click gives.
        for (const std::int16_t v : {crane, near, far})
            ClearBefehle(Fahrzeuge[static_cast<std::size_t>(v)]);
        ClearBefehle(P(medic));
        O(c.slot).burning = c.burn == Burn::Yes ? 1 : 0;
        // The first hover id is the object under the mouse; the other three are left at 0.
        HoverIds = {c.slot, 0, 0, 0};
        select(c.mode, c.selected);
        CursorId = 0;
        // The hook returns 1 exactly when it claims the cursor, and CursorId then tells which
        // cursor it set.
        EXPECT_EQ(kMissionHooksM28.CursorOnSonderObj(), c.cursor != 0 ? 1 : 0) << c.what;
        EXPECT_EQ(CursorId, c.cursor) << c.what;
        EXPECT_EQ(kMissionHooksM28.ClickOnSonderObj(), c.click) << c.what;
        // A selection mode below 1000 names a vehicle, so its orders are read from Fahrzeuge;
        // otherwise they are read from the person.
        const UnitHead& unit =
            c.mode < 1000
                ? static_cast<const UnitHead&>(Fahrzeuge[static_cast<std::size_t>(c.selected)])
                : P(c.selected);
        EXPECT_EQ(test::Orders(unit), c.orders) << c.what;
        // The burning flag is reset so that the next case starts from a cold container.
        O(c.slot).burning = 0;
    }

    // The crane on a cold container drives to its approach points and takes it up there.
    HoverIds = {12, 0, 0, 0};
    select(kTypF110, crane);
    CursorId = 0;
    ASSERT_EQ(kMissionHooksM28.CursorOnSonderObj(), 1);
    EXPECT_EQ(CursorId, kCursorRescue);
    ASSERT_EQ(kMissionHooksM28.ClickOnSonderObj(), 1);
    const Fahrzeug& c = Fahrzeuge[static_cast<std::size_t>(crane)];
    ASSERT_NE(c.orders, nullptr);
    EXPECT_EQ(c.orders->opcode, kOpGoals);
    EXPECT_EQ(c.orders->goals.size(), 4u);
    EXPECT_EQ(test::Orders(c)[1], (test::Order{kOpTakeUpObject, 12, 18, 0, 0, 1}));

    // A person selected under the water cursor: the click is the container's, with no orders.
    select(1004, medic);
    HoverIds = {8, 0, 0, 0};
    CursorId = kCursorWater;
    EXPECT_EQ(kMissionHooksM28.ClickOnSonderObj(), 1);
    EXPECT_EQ(P(medic).orders, nullptr);

    // A container freed since the hover was picked, or a selection whose unit is gone, answers
    // nothing; a hover id past the objects neither.
    select(kTypF110, crane);
    // Freeing slot 12 makes the hover point at an empty slot, which the hook must reject rather
    // than act on.
    O(12).type = -1;
    HoverIds = {12, 0, 0, 0};
    EXPECT_EQ(kMissionHooksM28.CursorOnSonderObj(), 0);
    select(kTypF110, 9999);
    HoverIds = {13, 0, 0, 0};
    EXPECT_EQ(kMissionHooksM28.CursorOnSonderObj(), 0);
    HoverIds = {65535, 0, 0, 0};
    EXPECT_EQ(kMissionHooksM28.CursorOnSonderObj(), 0);
    EXPECT_EQ(kMissionHooksM28.ClickOnSonderObj(), 0);

    // The shared hooks with a last slot of 32 take slot 20 as well.
    select(kTypF104, near);
    HoverIds = {20, 0, 0, 0};
    CursorId = 0;
    EXPECT_EQ(CursorOnContainer(32), 1);
    EXPECT_EQ(CursorId, kCursorWater);
    EXPECT_EQ(ClickOnContainer(32), 1);
    EXPECT_EQ(test::Orders(Fahrzeuge[static_cast<std::size_t>(near)]).size(), 1u);
}

// Each case restarts the mission, changes one thing and runs the checks once. Three dead leave the
// mission running, while four lose it with a message. A burning house loses it too. A cleared yard
// wins. One person left contaminated keeps it running.
TEST_F(MissionTwentyEight, ChecksInTheirOrder) {
    enum class Set { Dead3, Dead4, HouseBurns, AdministrationCell, Cleared, StillContaminated };
    struct Case {
        Set set;
        std::uint32_t mode;
        const char* message;
    };
    const Case cases[] = {
        {Set::Dead3, 2, ""},
        {Set::Dead4, 4, "Zu viele Tote!"},
        {Set::HouseBurns, 4, "Feuer hat sich auf Wohngebiet ausgeweitet!"},
        {Set::AdministrationCell, 4, W("Feuer hat sich auf Verwaltungsgebäude ausgeweitet!")},
        {Set::Cleared, 5, ""},
        {Set::StillContaminated, 2, ""},
    };
    for (const Case& c : cases) {
        restart();
        switch (c.set) {
            case Set::Dead3:
                ToteCount = 3;
                break;
            case Set::Dead4:
                ToteCount = 4;
                break;
            case Set::HouseBurns:
                BurningHouseCount = 1;
                break;
            // The yard is cleared first, so without this cell the case would win. Losing here
            // shows that the administration check comes before the win. It also reads the cells
            // themselves, since BurningCellCount stays 0.
            case Set::AdministrationCell:
                clearYard();
                cell(139, 42).burning = 1;
                break;
            case Set::Cleared:
                clearYard();
                break;
            case Set::StillContaminated:
                clearYard();
                // Only the first live person is marked, so exactly one contamination stands
                // between the cleared yard and a win.
                for (Person& p : Personen)
                    if (p.type != -1) {
                        p.contamination = 1;
                        break;
                    }
                break;
        }
        check();
        EXPECT_EQ(GameMode, c.mode) << static_cast<int>(c.set);
        // Only a loss sets a message worth comparing; the other modes leave it unchecked.
        if (c.mode == 4) {
            EXPECT_EQ(message(), c.message) << static_cast<int>(c.set);
        }
    }
}

TEST_F(MissionTwentyEight, Evaluation) {
    // One dead, 12000 ticks and 7000 money are the inputs the evaluation scores into three result
    // lines, an efficiency and points.
    ToteCount = 1;
    TickCounter = 12000;
    Money = 7000;
    kMissionHooksM28.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 75);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(ResultLines[2].percent, 100);
    EXPECT_EQ(EvaluationEfficiency, 91);
    EXPECT_EQ(EvaluationPoints, 525);
}

// An ambulance keeps either lane of every road edge without touching water or other impassable
// ground: one that did stopped for good on its way home beside the stream. The pontoon layer fits
// on both pontoon places facing the water.
TEST_F(MissionTwentyEight, VehiclesFitOnTheRoadsLanesAndOnThePontoonPlaces) {
    // On a collision it reports the position, direction and hit cell. Its result lets the loop
    // stop at the first failure instead of repeating it along the edge.
    const auto fits = [](const Fahrzeug& v) {
        const FahrzeugTyp& typ = FahrzeugTypOf(v);
        CollisionHit hit;
        const bool clear = CollidesWithMap(v, typ, &hit) == 0;
        EXPECT_TRUE(clear) << "at " << v.x << "," << v.y << " facing " << int{v.direction}
                           << ", cell " << hit.index1 << "," << hit.index2;
        return clear;
    };
    const std::int16_t a = vehicle(kTypF201, 2000, 600);
    ASSERT_GE(a, 0);
    Fahrzeug& ambulance = Fahrzeuge[static_cast<std::size_t>(a)];
    const FahrzeugTyp& typ = FahrzeugTypOf(ambulance);
    int tried = 0;
    // For every road edge, the lane waypoints are placed as routing would place them, leaving n
    // towards m and arriving at m from n. The ambulance is turned to face along the edge and
    // tested every 8 pixels.
    for (std::uint16_t n = 0; n < static_cast<std::uint16_t>(RoadNodeCount); ++n)
        for (const std::uint16_t m : RoadNodes[n].neighbour) {
            // Neighbour entries at or past RoadNodeCount are not nodes, so they are skipped.
            if (m >= static_cast<std::uint16_t>(RoadNodeCount)) continue;
            const PointF from = PlaceRouteWaypoint(ambulance, typ, n, kNoNode, m);
            const PointF to = PlaceRouteWaypoint(ambulance, typ, m, n, kNoNode);
            ambulance.direction = GetDirection12(ambulance, from.x, from.y, to.x, to.y);
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            for (float t = 0; t <= length; t += 8) {
                ambulance.x = from.x + (to.x - from.x) * t / length;
                ambulance.y = from.y + (to.y - from.y) * t / length;
                // Positions whose footprint leaves the map are not tested and are not counted.
                if (!FootprintOnMap(typ, ambulance.x, ambulance.y, ambulance.direction,
                                    ambulance.anim))
                    continue;
                ++tried;
                if (!fits(ambulance)) return;
            }
        }
    // More than 100 tested positions keeps the check from passing with almost nothing tried.
    EXPECT_GT(tried, 100);

    for (const PontonPunkt& p : PontonPunkte) {
        const std::int16_t l = vehicle(kTypF113, p.x, p.y);
        ASSERT_GE(l, 0);
        Fahrzeug& layer = Fahrzeuge[static_cast<std::size_t>(l)];
        // Direction 1 is the facing the pontoon places are tested with; both the footprint and the
        // map collision must pass there.
        layer.direction = 1;
        EXPECT_TRUE(FootprintOnMap(FahrzeugTypOf(layer), layer.x, layer.y, 1, layer.anim));
        fits(layer);
    }
}

}  // namespace
}  // namespace kv
