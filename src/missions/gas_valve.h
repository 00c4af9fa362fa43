#pragma once
// The valve of a gas house, where a fire-fighter shuts the gas off: the spot he stands on in front
// of the house, the walk there, and the test his shut-off order makes when it runs.

#include <cstdint>

namespace kv {

struct Befehl;
struct Person;
struct SonderObj;

// The person walks to the valve in front of the gas house (acknowledging), out by the door first
// when it waits in a house, turns to the valve there and runs the shut-off order with (x, y,
// facing, slot).
void SendToGasValve(Person& p, const SonderObj& gas, std::uint8_t opcode, std::int16_t slot);

// Whether the person stands exactly on the order's point (a, b) facing its direction c.
bool StandsAtGasValve(const Person& p, const Befehl& order);

}  // namespace kv
