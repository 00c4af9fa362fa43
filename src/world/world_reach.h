#pragma once
// How far the world reaches: the map's pixel extent and a margin around it for the units that
// stand or move off the map (traffic waiting beyond an edge, aircraft flying in, persons kept
// out of the world by a script). No position, height or speed the game makes lies beyond it,
// and every value inside it fits the 16-bit draw corners and the integer conversions of the
// simulation. Loads refuse what lies beyond, and orders aimed beyond it are given up.

#include <cmath>

#include "world/level_map.h"

namespace kv {

// The margin around the map's pixel extent, in pixels: a little over five screens.
inline constexpr float kOffMapMargin = 4096;
// The largest height and speed: no unit climbs or moves further than the margin.
inline constexpr float kMaxHeightOrSpeed = kOffMapMargin;

struct WorldReach {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    // False for NaN too.
    bool holdsX(float x) const { return x >= minX && x <= maxX; }
    bool holdsY(float y) const { return y >= minY && y <= maxY; }
    bool holds(float x, float y) const { return holdsX(x) && holdsY(y); }
};

// A map of width x height cells: a row is shifted 16 px left of the row above it.
constexpr WorldReach WorldReachOf(int width, int height) {
    return {-16.0f * static_cast<float>(height) - kOffMapMargin,
            static_cast<float>(kCellWidth * width) + kOffMapMargin, -kOffMapMargin,
            static_cast<float>(kCellHeight * height) + kOffMapMargin};
}

// The running mission's world.
inline WorldReach CurrentWorldReach() {
    return WorldReachOf(MapWidth, MapHeight);
}

// A target a unit can be sent to: finite and inside the running mission's world.
inline bool TargetInWorld(float x, float y) {
    return CurrentWorldReach().holds(x, y);
}

// A height or speed the world can hold; false for NaN.
inline bool HeightOrSpeedInWorld(float v) {
    return std::fabs(v) <= kMaxHeightOrSpeed;
}

}  // namespace kv
