// Mission 17's level: a town centre on open sand. Streets run east-west under the rows of parked
// cars; the rescue comes in on the northern street from the left edge, goes round the east side of
// the town block and along the street south of it to the store, where the casualties, the rubble
// and the gas house lie. The way out is the street at y 434, back to the left edge.
//
// The town block between the houses is a pedestrian zone: fire fighters walk through it to the
// fuse box and the store, vehicles go round it. Its ways between the houses are a cell or two wide
// and the houses in front hide what stands in them, so a vehicle routed there is lost to sight.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

namespace {

// The block in cells: a column clear round its houses, down to the store's row; below it, the
// houses at its south-west corner, whose ways lead onto the store's open ground. The row along the
// entry street and a strip beside the east street stay open ground: a vehicle on the lane
// nearest the block reaches over the road's edge, and would be stopped there.
struct CellRect {
    int column0, row0, column1, row1;
};
constexpr CellRect kTownBlock[] = {{36, 10, 78, 36}, {36, 37, 50, 42}};
constexpr int kEastStreetX = 2330;
constexpr int kClearOfTheStreet = 80;

}  // namespace

LevelBuilder Mission17Level() {
    LevelBuilder b(132, 64, Ground::Sand);
    // The streets under the car rows, edge to edge; the one at y 590 ends at the block.
    for (const int y : {55, 142, 590, 1290, 1427, 1514, 1652, 1737})
        b.paint(Ground::Road, -2000, y - 30, 5000, y + 30);
    for (const CellRect& r : kTownBlock)
        for (int column = r.column0; column <= r.column1; ++column)
            for (int row = r.row0; row <= r.row1; ++row)
                if (32 * column - 16 * row + 8 <= kEastStreetX - kClearOfTheStreet)
                    b.paintCell(Ground::Footway, column, row);
    // The entry street, with its road graph.
    b.eastWestRoad(180, 240, 224);
    // Down the east side of the block and west along the street south of it to the store. The
    // street leaves the entry street at a node of its own, straight above it: joined at the
    // nearest node of the entry street, 80 px short of it, the first leg ran slant across the
    // corner, a vehicle stuck on it, and one sent on to the store took the long way round.
    const int west = b.nearestNode(kEastStreetX - 112, 210);
    const int east = b.nearestNode(kEastStreetX + 112, 210);
    const int junction = b.addNode(kEastStreetX, 210);
    b.link(west, junction, terrain::kRoad, kRoadLane);
    b.link(junction, east, terrain::kRoad, kRoadLane);
    b.branch({kEastStreetX, 210}, {{kEastStreetX, 238}, {kEastStreetX, 1130}, {1750, 1130}}, 30,
             224);
    // The way out: from the entry street south at x 780 and west along y 434 to the edge.
    b.branch({780, 210}, {{780, 238}, {780, 434}, {0, 434}}, 26, 224);
    return b;
}

}  // namespace kv::sampledata
