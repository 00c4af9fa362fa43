#pragma once
// The containers of the factory yards: the crane lifts one that does not burn, and a fire engine's
// cannon cools any of them. Objects 0..last answer; those past it are left to the engine.

#include <cstdint>

namespace kv {

// Over container 0..last in use: a cannon vehicle gets the water cursor, the crane the rescue
// cursor while the container does not burn. Whether the cursor was set.
std::uint8_t CursorOnContainer(std::int16_t last);

// The click on container 0..last in use: the crane is sent to lift one that does not burn; under
// the water cursor the click is taken, and a selected cannon vehicle sprays the point under the
// mouse. Whether the click was taken.
std::uint8_t ClickOnContainer(std::int16_t last);

}  // namespace kv
