// Mission 27's levels: the government building's three wings on a paved square, the car park
// before it, the road in from the left edge past the car park with a branch down to the lake
// shore, and the lake south and west of the shore point. In the second part the wings lie in
// rubble and the bomb has torn a crater where its car stood.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"
#include "missions/bomb_tables.h"

namespace kv::sampledata {

namespace {

constexpr int kWidth = 126;
constexpr int kHeight = 66;

// Both parts share the square, the roads and the lake.
LevelBuilder GovernmentSquare() {
    LevelBuilder b(kWidth, kHeight, Ground::Grass);
    // The square round the building, and the car park before it at y 1200..1280, with room above
    // and below each car for the crane.
    b.paint(Ground::Paving, 300, 620, 2760, 1290);
    // The road from the left edge along the car park, in at y 1383 and out at y 1305, and the
    // branch down to the shore, where the crane sinks what it carries.
    b.road({{-40, 1345}, {2700, 1345}}, 55, 224);
    const Point16 shore = bomb::kSinkPoint;
    b.branch({shore.x, 1345}, {{shore.x, 1440}, {shore.x, shore.y}}, 34, 224);
    // The lake west of the branch and south of the shore point; its far shores stay well inside
    // the map's last row, so that a car towed along them never comes near the edge.
    b.paint(Ground::Lake, 120, 1440, 940, 1720);
    b.paint(Ground::Lake, 120, 1630, 1240, 1720);
    return b;
}

}  // namespace

LevelBuilder Mission27Level() {
    return GovernmentSquare();
}

LevelBuilder Mission27LevelB() {
    LevelBuilder b = GovernmentSquare();
    for (const MissionHouse& wing : bomb::kWings) PaintFallenHouse(b, wing);
    const MissionCar& car = bomb::kCars[bomb::kBombCarRow];
    b.paintAlong(Ground::Crater, {{car.x, car.y}, {car.x, car.y}}, 50);
    return b;
}

}  // namespace kv::sampledata
