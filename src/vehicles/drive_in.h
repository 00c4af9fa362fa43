#pragma once
// A vehicle that comes into the mission from outside (off its campaign-map road, or ordered in
// directly) drives in from the mission's entry point, and backs off from any vehicle it would
// stand on.

#include <cstdint>

#include "core/mission_points.h"
#include "vehicles/fahrzeug.h"

namespace kv {

// The one drive order of an arriving vehicle: its orders cleared, then a drive to the point the
// entry's run away along its facing (1, 3, 7 or 9; another facing drives nowhere new).
void DriveFahrzeugIn(std::int16_t index, const MapEntryPoint& entry);
// The room an arrival leaves behind a vehicle standing in the queue at the entry: bumper to
// bumper, one between two could not swing out when the player sends it off.
inline constexpr float kQueueRoom = 12.0f;
// Whether the vehicle is on its drive in from the road or the water entry.
bool OnDriveIn(const Fahrzeug& v);
// Whether the vehicle, coming in at the entry on the given layer, would stand with its point on the
// map once the queue at the entry settles: the vehicles still driving in take their places at the
// drive-in's end first, the nearest first, and it backs off behind them and behind those standing
// there. The vehicles are left as they were.
bool ArrivalFitsOnMap(std::int16_t index, const MapEntryPoint& entry, std::int8_t layer);
// Whether the vehicle waits on its drive in at the entry with its point off the map: behind a queue
// at the entry, where nobody can see or click it.
bool StrandedAtEntry(std::int16_t index, const MapEntryPoint& entry);
// Whether the player's ground vehicle, about to start the move at the head of its orders, stands
// with its point off the map, on its entry's line in, while the move leads onto it: an arrival
// ordered before it was in, from where no way on the map is planned. It drives in first.
bool ComesInFirst(const Fahrzeug& v);
// Puts a drive along the entry's line to a little inside the map before the vehicle's orders,
// which follow once it is there.
void DriveInBeforeOrders(std::int16_t index);
// Backs the vehicle off against its facing, a step at a time, while it overlaps another vehicle
// on its layer; then it plans its moves from where it stands, as it faces. The steps are bounded,
// so a vehicle hemmed in for good stops backing off rather than hanging the game.
void BackFahrzeugOff(std::int16_t index);

}  // namespace kv
