#pragma once
// The nine places in the mountains where the lost mountaineer may lie: the mission draws one, and
// the level gives each a meadow where the rescue helicopter lands beside him.

#include <array>
#include <cstdint>

#include "world/geometry.h"

namespace kv {

// A place as its map cell.
struct MountaineerPlace {
    std::int16_t column;
    std::int16_t row;
};

inline constexpr std::array<MountaineerPlace, 9> kMountaineerPlaces = {{
    {15, 8},
    {26, 52},
    {89, 52},
    {83, 33},
    {91, 17},
    {112, 46},
    {122, 64},
    {135, 49},
    {132, 31},
}};

// The point he lies at, on the place's cell.
constexpr Point16 MountaineerPoint(const MountaineerPlace& place) {
    return {static_cast<std::int16_t>(32 * place.column - 16 * place.row + 45),
            static_cast<std::int16_t>(28 * place.row - 4)};
}

}  // namespace kv
