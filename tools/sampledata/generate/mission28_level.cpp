// Mission 28's level: sand all round, so that nothing outside the factory burns, with the two
// houses in the west and a stream in the south-west that the pontoon chains cross. The factory
// ground in the east is paved; the timber yard among the containers, where the fire starts, runs
// east to the administration building's cells. The road comes in at the top edge, runs down the
// factory's western side and leaves at the bottom edge south-east of the stream.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

namespace {

// The factory ground: map columns 87..143 and rows 12..62.
constexpr int kFactoryLeft = 87;
constexpr int kFactoryRight = 143;
constexpr int kFactoryTop = 12;
constexpr int kFactoryBottom = 62;

// The administration building, whose cells the fire must not reach.
constexpr int kAdministrationRow = 42;
constexpr int kAdministrationLeft = 137;
constexpr int kAdministrationRight = 141;

void Factory(LevelBuilder& b) {
    for (int c = kFactoryLeft; c <= kFactoryRight; ++c)
        for (int r = kFactoryTop; r <= kFactoryBottom; ++r) b.paintCell(Ground::Paving, c, r);
    for (int c = kAdministrationLeft; c <= kAdministrationRight; ++c)
        b.paintCell(Ground::Timber, c, kAdministrationRow);
}

// The timber yard between the container rows where the fire starts, and the strip of timber it
// creeps along, a cell every some 200 ticks: west along row 39, down and back east along row 42
// to the administration building. Timber burns too low to leap a gap, so the two rows, three
// apart, never reach each other.
constexpr int kYardRow = 39;
constexpr int kStripTurn = 112;

void FireYard(LevelBuilder& b) {
    for (int c = 121; c <= 123; ++c)
        for (int r = 38; r <= kYardRow; ++r) b.paintCell(Ground::Timber, c, r);
    for (int c = kStripTurn; c < 121; ++c) b.paintCell(Ground::Timber, c, kYardRow);
    for (int r = kYardRow + 1; r < kAdministrationRow; ++r)
        b.paintCell(Ground::Timber, kStripTurn, r);
    for (int c = kStripTurn; c < kAdministrationLeft; ++c)
        b.paintCell(Ground::Timber, c, kAdministrationRow);
    b.ignite(122, 38);
    b.ignite(122, 39);
}

}  // namespace

LevelBuilder Mission28Level() {
    LevelBuilder b(158, 70, Ground::Sand);
    Factory(b);
    FireYard(b);
    // The stream under both pontoon chains.
    b.paint(Ground::Water, 860, 1640, 1470, 1680);
    // Down from the top edge along the factory's western side, west towards the stream and down
    // past its eastern end, far enough east that a vehicle on the western lane keeps clear of the
    // water and of the pontoon place; south of the stream it bends back to the bottom edge's exit.
    // A branch east into the yard, short of the containers.
    b.road({{2615, -40}, {2615, 1300}, {1570, 1300}, {1570, 1740}, {1512, 1800}, {1512, 2000}}, 30,
           224);
    b.branch({2615, 1000}, {{2645, 1000}, {3150, 1000}}, 30, 224);
    return b;
}

}  // namespace kv::sampledata
