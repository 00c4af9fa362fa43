// Mission 15's level: a town paved from edge to edge. The march street runs the map's whole length
// between two rows of houses; the street the rescue comes in by runs along the north, and three
// side streets cross both where the traffic lanes run, through the gaps between the houses.

#include "generate/mission_levels.h"

namespace kv::sampledata {

LevelBuilder Mission15Level() {
    LevelBuilder b(205, 36, Ground::Paving);
    // The march street, rows 12..19, from beyond the left edge to beyond the right.
    b.paint(Ground::Road, -600, 340, 6700, 552);
    // The north street with its road graph, where the vehicles come in and leave.
    b.eastWestRoad(110, 220, 224);
    // The side streets under the traffic lanes.
    b.paintAlong(Ground::Road, {{1342, 1000}, {1910, -60}}, 36);
    b.paintAlong(Ground::Road, {{3440, -60}, {2810, 1000}}, 36);
    b.paintAlong(Ground::Road, {{5156, 1000}, {5730, -60}}, 36);
    return b;
}

}  // namespace kv::sampledata
