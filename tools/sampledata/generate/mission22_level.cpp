// Mission 22's level: a power plant on hard standing where nothing burns, between two roads that
// cross the whole map, the northern one past the offices and the southern one past the workers'
// houses; a road joins them east of the reactor. North of the reactor a hedge winds down to it:
// the fire starts at the hedge's far end and creeps along it. Left alone, it reaches the reactor
// at about tick 13000 and has burnt out by 15500.

#include <array>
#include <cstdlib>

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

namespace {

// The reactor's cell, at the hedge's end.
constexpr int kReactorColumn = 116;
constexpr int kReactorRow = 60;

// The hedge: single bushes three cells apart, too far for the fire to pass from one to the next
// before the first has grown to its full heat, which holds it up some 400 ticks at each. Rows of
// them wind down from the north to the reactor, four rows apart, too far for the fire to leap.
struct Corner {
    int column;
    int row;
};
constexpr std::array<Corner, 10> kHedgePath = {{
    {98, 40},
    {116, 40},
    {116, 44},
    {98, 44},
    {98, 48},
    {116, 48},
    {116, 52},
    {98, 52},
    {98, kReactorRow},
    {kReactorColumn, kReactorRow},
}};
constexpr int kBushSpacing = 3;

void Hedge(LevelBuilder& b) {
    for (std::size_t k = 1; k < kHedgePath.size(); ++k) {
        const Corner from = kHedgePath[k - 1];
        const Corner to = kHedgePath[k];
        const int length = std::abs(to.column - from.column) + std::abs(to.row - from.row);
        const int dc = (to.column > from.column) - (to.column < from.column);
        const int dr = (to.row > from.row) - (to.row < from.row);
        for (int step = 0; step < length; step += kBushSpacing)
            b.paintCell(Ground::Forest, from.column + dc * step, from.row + dr * step);
        b.paintCell(Ground::Forest, to.column, to.row);
    }
}

}  // namespace

LevelBuilder Mission22Level() {
    LevelBuilder b(194, 118, Ground::Paving);
    // Lawns away from the fire: west of the car park and round the workers' houses.
    b.paint(Ground::Meadow, -1800, 1100, 900, 2600);
    b.paint(Ground::Grass, 3400, 2800, 4300, 3250);
    Hedge(b);
    // The northern road (in at y 1005, out at 955) and the southern one (in at 2740, out at 2685).
    b.eastWestRoad(955, 1005, 224);
    b.eastWestRoad(2660, 2744, 224);
    // The road through the plant, east of the reactor and the casualties.
    const std::vector<int> join =
        b.branch({3400, 980}, {{3400, 1010}, {3400, 2150}, {3150, 2400}, {3150, 2655}}, 30, 224);
    b.link(join.back(), b.nearestNode(3150, 2702), terrain::kRoad, kRoadLane);
    b.ignite(kHedgePath[0].column, kHedgePath[0].row);
    return b;
}

}  // namespace kv::sampledata
