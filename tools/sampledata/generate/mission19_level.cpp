// Mission 19's level: bare rock over the mountains, with a patch of alpine meadow round each of
// the nine places the lost mountaineer may lie at, where the rescue helicopter can land beside
// him. At the foot of the mountains a road crosses the whole map: two westbound lanes (y 2172 and
// 2250), the lane the rescue drives in on (y 2394, the only one with a road graph) and the
// eastbound lane (y 2476), with the folded traffic-jam sign on the verge below it.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"
#include "missions/mountaineer_places.h"

namespace kv::sampledata {

LevelBuilder Mission19Level() {
    LevelBuilder b(168, 96, Ground::Meadow);
    b.paint(Ground::Rock, -2000, 0, 6000, 2060);
    for (const MountaineerPlace& place : kMountaineerPlaces) {
        const Point16 at = MountaineerPoint(place);
        const int x = at.x;
        const int y = at.y;
        b.paint(Ground::Meadow, x - 150, y - 90, x + 150, y + 120);
    }
    // Whole rows, edge to edge of the sheared map; the lanes of through traffic carry no graph.
    b.paint(Ground::Road, -2000, 2150, 6000, 2500);
    b.paint(Ground::RoadMarking, -2000, 2198, 6000, 2198);
    b.paint(Ground::RoadMarking, -2000, 2310, 6000, 2310);
    b.eastWestRoad(2360, 2428, 224);
    return b;
}

}  // namespace kv::sampledata
