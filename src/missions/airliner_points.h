#pragma once
// The points round the airliner's field that the panicking passengers use: the walk points they
// wander through, and the water points where they end up in the water, each with the bank beside
// it where whoever pulls them out stands. The mission walks them, the level is drawn round them.

#include <array>
#include <cstdint>

#include "world/geometry.h"

namespace kv {

inline constexpr std::array<Point16, 7> kAirlinerWalkPoints = {{
    {1538, 778},
    {1372, 1129},
    {1508, 1363},
    {1686, 1720},
    {2227, 1140},
    {1988, 835},
    {1512, 758},
}};

struct AirlinerWaterPoint {
    Point16 water;
    std::int8_t bankDx;  // the bank lies this far beside the point, on the same line
};
inline constexpr std::array<AirlinerWaterPoint, 4> kAirlinerWaterPoints = {{
    {{1265, 812}, -20},
    {{1554, 1215}, -20},
    {{1806, 1730}, -20},
    {{2173, 1162}, 20},
}};

}  // namespace kv
