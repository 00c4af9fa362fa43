#pragma once
// Mission 27's government building and its car park: the three wings, the parked cars with the
// bomb car among them, and the lakeside point where the crane sinks what it carries. The mission,
// its two levels' generator and the tests read them.

#include <array>
#include <cstdint>

#include "missions/mission_houses.h"
#include "missions/mission_vehicles.h"
#include "world/geometry.h"

namespace kv::bomb {

// The wings, west to east: two office blocks either side of the middle wing, each with a
// facade of its own.
inline constexpr std::array<MissionHouse, 3> kWings = {{
    {62, 31, 24, 1, 0, 1},
    {63, 54, 24, 1, 0, 1},
    {62, 75, 24, 1, 0, 1},
}};

// The car park before the building, every car facing west.
constexpr MissionCar Parked(std::int8_t type, std::int16_t x) {
    return {type, x, 1240, 9};
}
inline constexpr std::array<MissionCar, 14> kCars = {{
    Parked(36, 270),
    Parked(31, 370),
    Parked(37, 460),
    Parked(29, 650),
    Parked(42, 750),
    Parked(37, 1220),
    Parked(34, 1320),
    Parked(40, 1420),
    Parked(42, 1520),
    Parked(36, 2120),
    Parked(38, 2220),
    Parked(39, 2420),
    Parked(37, 2510),
    Parked(43, 2790),
}};
// The seventh car is the bomb car.
inline constexpr std::size_t kBombCarRow = 6;
inline constexpr std::int8_t kBombCarTyp = 34;

// On the lake shore, where the crane stands facing 1 to sink the car it carries; the lake lies
// south and west of it.
inline constexpr Point16 kSinkPoint = {1040, 1580};
inline constexpr std::int8_t kSinkFacing = 1;

}  // namespace kv::bomb
