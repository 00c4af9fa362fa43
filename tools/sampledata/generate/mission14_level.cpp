// Mission 14's level: a race track on grass. The track runs round the infield as a wide loop,
// with the starting grid on its northern straight and a second straight across the infield that
// carries the start line; the start point lies just south of that line, off the track. Vehicles
// come in at the top right beside the paddock, and the road runs round the outside of the loop:
// west along its north side and down its west side, and south along its east side, where a branch
// leaves the map to the right.

#include "generate/mission_levels.h"
#include "generate/world_tables.h"

namespace kv::sampledata {

LevelBuilder Mission14Level() {
    LevelBuilder b(225, 83, Ground::Grass);
    // The loop: the northern straight with the grid (wider at its west end, where a car may
    // crash), the eastern and western sides and the southern straight along the map's foot.
    b.paint(Ground::Track, 440, 500, 960, 727);
    b.paint(Ground::Track, 440, 560, 4650, 727);
    b.paint(Ground::Track, 4200, 560, 4650, 2323);
    b.paint(Ground::Track, 440, 560, 960, 2323);
    b.paint(Ground::Track, 440, 2150, 4650, 2323);
    // The straight across the infield, and its start line above the start point (2838, 1130).
    b.paint(Ground::Track, 960, 1064, 4200, 1119);
    b.paint(Ground::StartLine, 2760, 1064, 2920, 1119);
    // The paddock beside the drive-in, where the teams' cars stand.
    b.paint(Ground::Paving, 5150, 130, 5650, 400);
    // In from the top right, past the paddock and south along the loop's east side.
    b.road({{5769, 203}, {5769, 450}, {4900, 450}, {4900, 2240}}, 40, 224);
    // Out to the right edge.
    b.branch({4900, 1229}, {{5000, 1229}, {6400, 1229}}, 40, 224);
    // West along the loop's north side and down its west side.
    b.branch({4900, 450}, {{4800, 420}, {300, 420}, {300, 2240}}, 36, 224);
    return b;
}

}  // namespace kv::sampledata
