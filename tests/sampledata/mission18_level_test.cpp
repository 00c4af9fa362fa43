// Mission 18's generated level: its roads keep their lanes clear of the houses, so that a vehicle
// sent along them stays on them.

#include <gtest/gtest.h>

#include <cmath>

#include "support/sample_mission_test.h"
#include "world/level_map.h"
#include "world/terrain.h"

namespace kv {
namespace {

class MissionEighteenLevel : public test::SampleMissionTest {
  protected:
    MissionEighteenLevel() : SampleMissionTest(18, 1) {}

    static bool houseAt(float x, float y) {
        const CellPos c =
            CellFromPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        if (!CellInMap(c.column, c.row)) return false;
        return IsHouseLink(MapCells[static_cast<std::size_t>(CellIndex(c.column, c.row))].tile);
    }
};

// A road laid under a house's corner sends the tankers on it round the house and on across the
// heath between the houses, slowly, till they find a road again. A lane lies 24 px off a road's
// middle and a vehicle's wheels reach a little beyond it.
TEST_F(MissionEighteenLevel, RoadsKeepTheirLanesClearOfHouses) {
    constexpr float kClear = 32.0f;
    constexpr float kStep = 4.0f;
    const auto count = static_cast<std::size_t>(RoadNodeCount);
    ASSERT_GT(count, 0u);
    for (std::size_t a = 0; a < count; ++a)
        for (const std::uint16_t b : RoadNodes[a].neighbour) {
            if (b == kNoNode || b >= count || b < a) continue;
            const RoadNode& from = RoadNodes[a];
            const RoadNode& to = RoadNodes[b];
            const auto dx = static_cast<float>(to.x - from.x);
            const auto dy = static_cast<float>(to.y - from.y);
            const float length = std::max(std::hypot(dx, dy), 1.0f);
            bool blocked = false;
            for (float t = 0; t <= length && !blocked; t += kStep) {
                const float x = static_cast<float>(from.x) + dx * t / length;
                const float y = static_cast<float>(from.y) + dy * t / length;
                for (float ox = -kClear; ox <= kClear && !blocked; ox += kStep)
                    for (float oy = -kClear; oy <= kClear && !blocked; oy += kStep)
                        blocked = ox * ox + oy * oy <= kClear * kClear && houseAt(x + ox, y + oy);
            }
            EXPECT_FALSE(blocked) << "the road from " << from.x << ", " << from.y << " to " << to.x
                                  << ", " << to.y << " runs under a house";
        }
}

}  // namespace
}  // namespace kv
