// Mission 30's level: a harbour. Open water fills the north, from the left edge (where the shark
// and the fire boat come in) to the right; the cruise ship's deck lies along the quay with water
// west and east of it down to the quay's corners, where the fire boat works. The quay in the south
// holds the container yard, the houses and the oil tanks in the south-east. In the west the quay
// ends at the water by the boat point, with the ladder up the quay wall beside it; the road comes
// in at the left edge, runs east past the parked cars and sends a branch north to the boat point.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

namespace {

// The deck: on foot from the quay, and where the shark never comes.
constexpr int kDeckLeft = 1450;
constexpr int kDeckRight = 3150;
constexpr int kDeckTop = 720;

// The water: all the north, and west and east of the ship down to the quay's corners.
void Harbour(LevelBuilder& b) {
    b.paint(Ground::Water, -2000, -100, 6000, 540);
    // A bight by the boat point, deep enough for the whole boat.
    b.paint(Ground::Water, 180, 520, 270, 548);
    b.paint(Ground::Water, 950, -100, 6000, kDeckTop - 1);
    b.paint(Ground::Water, 950, -100, kDeckLeft - 12, 1000);
    b.paint(Ground::Water, kDeckRight + 12, -100, 3700, 1000);
}

// The ship's deck, grey planking, with the patch of timber by its eastern end where the fire
// starts.
void Ship(LevelBuilder& b) {
    b.paint(Ground::Bridge, kDeckLeft, kDeckTop, kDeckRight, 910);
    for (int column = 111; column <= 112; ++column) {
        b.paintCell(Ground::Timber, column, 31);
        b.paintCell(Ground::Timber, column, 32);
        b.ignite(column, 31);
    }
}

// Timber stacked on the quay below the ship's eastern end, and pallets along the pipe to the
// first row of oil tanks: the deck's fire spreads onto them, and left alone it creeps along the
// pallets until the tanks catch.
void QuayCargo(LevelBuilder& b) {
    b.paint(Ground::Timber, 2950, 915, kDeckRight, 1000);
    b.paintAlong(Ground::Timber,
                 {{3100, 960}, {3430, 1000}, {3480, 1250}, {3520, 1410}, {3700, 1414}}, 40);
}

void OilTanks(LevelBuilder& b) {
    for (int column = 135; column <= 147; ++column) b.paintCell(Ground::Oil, column, 51);
    for (int column = 145; column <= 154; ++column) b.paintCell(Ground::Oil, column, 63);
}

}  // namespace

LevelBuilder Mission30Level() {
    LevelBuilder b(159, 68, Ground::Paving);
    Harbour(b);
    Ship(b);
    QuayCargo(b);
    OilTanks(b);
    // In at the left edge (in at y 1637, out at y 1555), east past the parked cars; the branch
    // north passes east of the two containers by the water and ends where the carrier stands at
    // the boat point.
    b.road({{-60, 1596}, {2300, 1596}}, 50, 224);
    b.branch({320, 1596}, {{320, 1520}, {320, 660}, {155, 670}}, 32, 224);
    // The ladder's two cells at the water's edge in the west, beside the branch's end.
    b.paintCell(Ground::QuayLadder, 20, 22);
    b.paintCell(Ground::QuayLadder, 21, 22);
    return b;
}

}  // namespace kv::sampledata
