#pragma once
// Orders on things out in the street, given to a person who waits in a house: a walk from within
// its walls never gets there, so the person is led out by the door first.

#include <cstdint>

namespace kv {

// When the person is in a house (and not walking behind someone it leads), its orders become the
// way out by the door and on to (x, y), acknowledged, and true: the caller appends the rest.
// Otherwise nothing changes and false.
bool WalkOutOfHouseTo(std::int16_t person, int x, int y);

}  // namespace kv
