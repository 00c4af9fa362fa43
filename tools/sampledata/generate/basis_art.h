#pragma once
// Where the station hall's pictures put what a test looks for.

#include "screens/basis.h"

namespace kv::sampledata {

// The worn patch of floor under a hall place: around the place's point, as wide as a vehicle.
inline constexpr int kWornHalfWidth = 46;
inline constexpr int kWornAbove = 20;
inline constexpr int kWornBelow = 14;

}  // namespace kv::sampledata
