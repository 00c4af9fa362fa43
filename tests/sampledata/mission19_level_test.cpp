// Mission 19's generated level: at each of the nine places the mountaineer may lie, a casualty on
// the ground is accepted, and the rescue helicopter finds ground to land on beside him.

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "missions/mountaineer_places.h"
#include "movement/collision.h"
#include "persons/personen.h"
#include "support/sample_mission_test.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"

namespace kv {
namespace {

class MissionNineteenLevel : public test::SampleMissionTest {
  protected:
    MissionNineteenLevel() : SampleMissionTest(19, 1) {}
};

TEST_F(MissionNineteenLevel, EachPlaceTakesHimAndHasGroundToLandBeside) {
    const std::int16_t heli = vehicle(kTypF203, 200, 2300);
    ASSERT_GE(heli, 0);
    const Fahrzeug& f = Fahrzeuge[static_cast<std::size_t>(heli)];
    for (const auto& [column, row] : kMountaineerPlaces) {
        const int x = 32 * column - 16 * row + 45;
        const int y = 28 * row - 4;
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const std::int16_t p =
            CreateVerletzter(28, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, 3,
                             100000, 2, 300, 0);
        EXPECT_GE(p, 0);
        // Where the landing cursor is looked for beside a casualty.
        int free = 0;
        for (const auto& [dx, dy] : {std::pair{70, 10},
                                     {-70, 10},
                                     {0, 80},
                                     {70, 80},
                                     {-70, 80},
                                     {0, -80},
                                     {100, 40},
                                     {-100, 40}}) {
            CollisionHit hit;
            free += TestCollision(1, f, FahrzeugTypen[kTypF203], static_cast<float>(x + dx),
                                  static_cast<float>(y + dy), 3, 0, 1, &hit) == 0;
        }
        EXPECT_GE(free, 3);
    }
}

}  // namespace
}  // namespace kv
