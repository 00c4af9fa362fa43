#pragma once
// The prison quarter after the earthquake of mission 26: the houses left standing, the fires the
// quake starts, the places where pontoon chains cross the water it has opened, and the round the
// shaken persons walk. The mission, the damaged level's generator and the tests read them.

#include <array>
#include <cstdint>

#include "missions/mission_houses.h"
#include "world/geometry.h"

namespace kv::quake {

// What is left standing, with the damaged pictures on every storey. Six of the quarter's houses
// have fallen: their cells are rubble.
constexpr MissionHouse D(std::uint8_t type, std::int16_t column, std::int16_t row) {
    return {type, column, row, 6, 4, 1};
}
inline constexpr std::array<MissionHouse, 35> kDamagedHouses = {{
    D(3, 19, 7),   D(3, 29, 7),   D(3, 39, 7),   D(3, 49, 7),  D(3, 59, 7),   D(3, 49, 17),
    D(3, 49, 27),  D(3, 100, 27), D(3, 105, 27), D(3, 49, 32), D(3, 29, 35),  D(3, 39, 35),
    D(3, 84, 37),  D(3, 90, 37),  D(3, 29, 45),  D(3, 59, 52), D(3, 79, 52),  D(3, 113, 52),
    D(3, 79, 62),  D(3, 86, 72),  D(3, 132, 72), D(3, 60, 79), D(0, 12, 7),   D(0, 69, 27),
    D(0, 113, 37), D(0, 47, 42),  D(0, 84, 52),  D(0, 84, 62), D(0, 120, 62), D(0, 48, 69),
    D(0, 79, 72),  D(0, 97, 72),  D(0, 120, 72), D(0, 48, 79), D(0, 63, 66),
}};

// A house cell burning at the second part's start: a map cell under a house, and the storey.
struct HouseFire {
    std::int16_t column;
    std::int16_t row;
    std::int8_t storey;
};
inline constexpr std::array<HouseFire, 5> kFiresAlways = {{
    {91, 39, 1},
    {115, 54, 1},
    {124, 72, 3},
    {102, 27, 3},
    {93, 37, 1},
}};
// Where the gas of gas house 0 and of gas house 1 still flows.
inline constexpr int kGasHouses = 2;
inline constexpr std::array<std::array<HouseFire, 4>, kGasHouses> kFiresByGas = {{
    {{{69, 28, 2}, {19, 8, 1}, {48, 45, 1}, {51, 71, 1}}},
    {{{52, 45, 2}, {60, 52, 3}, {63, 67, 1}, {84, 38, 2}}},
}};

// A pontoon point: where the F113 stands, facing 1, and its three values (the chain's length b).
struct PontonRow {
    std::uint16_t x;
    std::uint16_t y;
    std::uint8_t a;
    std::uint8_t b;
    std::uint8_t mode;
};
inline constexpr std::array<PontonRow, 5> kPontonPunkte = {{
    {2275, 85, 1, 10, 0},
    {1875, 945, 1, 10, 0},
    {1770, 1365, 1, 12, 0},
    {1840, 1920, 1, 12, 0},
    {1800, 2175, 1, 12, 0},
}};
// The chain of a point lies along this line: from x - 55, a piece every 32 px, at y + 34; the
// strip it covers reaches 46 px down from there, and a piece is 55 px wide.
inline constexpr int kChainDx = -55;
inline constexpr int kChainDy = 34;
inline constexpr int kChainStep = 32;
inline constexpr int kChainDepth = 46;
inline constexpr int kPieceWidth = 55;

// The shaken persons' round through the ruins.
inline constexpr std::array<Point16, 16> kShakenRoute = {{
    {1390, 700},
    {1300, 975},
    {1590, 920},
    {1805, 980},
    {1630, 1395},
    {1550, 1650},
    {1930, 1715},
    {1870, 1945},
    {1740, 2220},
    {1250, 2180},
    {695, 2070},
    {675, 1820},
    {350, 1895},
    {270, 2105},
    {570, 2155},
    {925, 2155},
}};

}  // namespace kv::quake
