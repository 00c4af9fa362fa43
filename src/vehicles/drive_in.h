#pragma once
// A vehicle that comes into the mission from outside (off its campaign-map road, or ordered in
// directly) drives in from the mission's entry point, and backs off from any vehicle it would
// stand on.

#include <cstdint>

#include "core/mission_points.h"

namespace kv {

// The one drive order of an arriving vehicle: its orders cleared, then a drive to the point the
// entry's run away along its facing (1, 3, 7 or 9; another facing drives nowhere new).
void DriveFahrzeugIn(std::int16_t index, const MapEntryPoint& entry);
// Whether the vehicle, put at the entry on the given layer and facing in, could drive in until it
// stands wholly on the map (at most its run) without meeting another vehicle there. An arrival
// waits outside while it could not: queued in a row off the map's edge it could be neither seen
// nor ordered, and each arrival behind one that stops short would stop short again for good. The
// vehicle is left where it was.
bool DriveInWayFree(std::int16_t index, const MapEntryPoint& entry, std::int8_t layer);
// Backs the vehicle off against its facing, a step at a time, while it overlaps another vehicle
// on its layer; then it plans its moves from where it stands, as it faces. The steps are bounded,
// so a vehicle hemmed in for good stops backing off rather than hanging the game.
void BackFahrzeugOff(std::int16_t index);

}  // namespace kv
