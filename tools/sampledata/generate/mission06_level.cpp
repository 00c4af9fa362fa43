// Mission 6's level: a town after a tornado. The traffic road crosses the whole map in the north
// (cars westwards on y 188, back on y 268) between two pavements; the rescue comes in from the
// left edge on the entry street, where the wrecks lie, and leaves on the southern street to the
// left edge. A street between the house rows holds the carts and the tank. Just past where those
// driving in come to rest, short of the wrecks, one cross street goes north from the entry street
// to the traffic road and one south to the tank's street; a street down the left edge goes on
// from there to the way out, so that those driving home never cross the entry. A cross street
// through the middle joins them all.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

namespace {

// A cross street straight down from a node of one street to a node of another below it.
void CrossStreet(LevelBuilder& b, int x, int yTop, int yBottom) {
    const int top = b.nearestNode(x, yTop);
    const int bottom = b.nearestNode(x, yBottom);
    const std::vector<int> between = b.road({{x, yTop + 70}, {x, yBottom - 70}}, 36, 224);
    b.link(top, between.front(), terrain::kRoad, kRoadLane);
    b.link(between.back(), bottom, terrain::kRoad, kRoadLane);
}

// Where those driving in turn off the entry street: a little past the point where they come to
// rest, so that each drives on straight ahead to the turning, and short of the hydrant.
constexpr int kEntryTurn = 230;

}  // namespace

LevelBuilder Mission06Level() {
    LevelBuilder b(113, 43, Ground::Grass);
    // The pavements beside the traffic road, where the pedestrians walk.
    b.paint(Ground::Paving, -1000, 112, 5000, 150);
    b.paint(Ground::Paving, -1000, 290, 5000, 330);
    b.eastWestRoad(170, 290, 224);
    b.eastWestRoad(790, 950, 224);
    b.eastWestRoad(1100, 1170, 224);
    // The entry street ends between the houses past the wrecks.
    b.road({{8, 560}, {kEntryTurn, 560}, {860, 560}}, 40, 224);
    CrossStreet(b, kEntryTurn, 230, 560);
    CrossStreet(b, kEntryTurn, 560, 870);
    CrossStreet(b, 8, 870, 1135);
    CrossStreet(b, 1576, 230, 870);
    CrossStreet(b, 1576, 870, 1135);
    return b;
}

}  // namespace kv::sampledata
