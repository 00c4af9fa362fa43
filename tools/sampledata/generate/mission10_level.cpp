// Mission 10's level: a railway line along rows 33..35 from the fenced yard in the west to the
// map's right edge, across open grass. The yard is walled round but for gate 1 in its south wall
// and gate 2 where the line leaves it; six cells of trees lie on the line's top row. The road comes
// down from the top edge, crosses the line and runs along south of it to the far end, with a turn
// off to the bottom edge and a branch west to the yard's gate.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

LevelBuilder Mission10Level() {
    LevelBuilder b(309, 50, Ground::Grass);
    // The yard's walls: north, west, south with the gap for gate 1, and east but for the line.
    b.paint(Ground::Wall, 1040, 845, 1960, 865);
    b.paint(Ground::Wall, 1040, 845, 1071, 1150);
    b.paint(Ground::Wall, 1040, 1130, 1545, 1140);
    b.paint(Ground::Wall, 1625, 1130, 1960, 1140);
    b.paint(Ground::Wall, 1936, 845, 1967, 915);
    b.paint(Ground::Wall, 1936, 1010, 1967, 1140);
    // Down from the top edge, across the line, east along it to the far end and down to the
    // bottom edge; west to the yard's gate.
    b.road({{4920, 0}, {4920, 1090}, {9000, 1090}}, 28, 224);
    b.branch({7975, 1090}, {{7975, 1118}, {7975, 1399}}, 28, 224);
    b.branch({4920, 1090}, {{4892, 1090}, {2050, 1090}, {2050, 1190}, {1640, 1190}}, 28, 224);
    // The line over everything, and the trees on its top row where the fire lighters lie.
    b.paint(Ground::Rail, 1100, 930, 20000, 1000);
    for (const int column : {102, 114, 118, 132, 134, 143}) b.paintCell(Ground::Forest, column, 33);
    return b;
}

}  // namespace kv::sampledata
