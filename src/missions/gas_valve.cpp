/*
 * Places a fire-fighter at a gas house's valve, and lets the shut-off order check that he is
 * there. The walk, the turn and the caller's opcode all carry the same point and facing, which
 * StandsAtGasValve compares exactly against the order's a, b and c.
 */
#include "missions/gas_valve.h"

#include "mission/input/click_orders.h"
#include "missions/out_of_house.h"
#include "movement/befehl.h"
#include "movement/befehl_opcodes.h"
#include "persons/personen.h"
#include "world/geometry.h"
#include "world/sonder_obj.h"

namespace kv {

namespace {

// The valve's spot from the gas house's position, and the facing towards it.
constexpr int kValveDx = 24;
constexpr int kValveDy = 80;
constexpr std::int32_t kValveFacing = 0;
constexpr std::int32_t kPhraseUnderstood = 17;

}  // namespace

void SendToGasValve(Person& p, const SonderObj& gas, std::uint8_t opcode, std::int16_t slot) {
    const int x = TruncInt(gas.x) + kValveDx;
    const int y = TruncInt(gas.y) + kValveDy;
    // The person's index in Personen comes from pointer subtraction. A plain move, acknowledged
    // with phrase 17, is given only when WalkOutOfHouseTo returns false.
    if (!WalkOutOfHouseTo(static_cast<std::int16_t>(&p - Personen.data()), x, y))
        GiveOrder(p, PersonTypOf(p), kOpMove, kPhraseUnderstood, x, y);
    ThenOrder(p, kOpTurn, x, y, kValveFacing, 0);
    ThenOrder(p, opcode, x, y, kValveFacing, slot);
}

bool StandsAtGasValve(const Person& p, const Befehl& order) {
    return p.x == static_cast<float>(order.aInt()) && p.y == static_cast<float>(order.bInt()) &&
           p.direction == order.cInt();
}

}  // namespace kv
