#pragma once
// Which argument words of an order its handlers read as floats, by opcode: the move forms hold
// all four as floats, the turn forms their point (a, b). A load refuses such a word that is not
// finite, and the searches and steps give up an order whose point lies outside the world.

#include <cstdint>

#include "movement/befehl.h"
#include "movement/befehl_opcodes.h"

namespace kv {

inline constexpr std::uint8_t kFloatWordA = 1;
inline constexpr std::uint8_t kFloatWordB = 2;
inline constexpr std::uint8_t kFloatWordC = 4;
inline constexpr std::uint8_t kFloatWordD = 8;
inline constexpr std::uint8_t kFloatPoint = kFloatWordA | kFloatWordB;
inline constexpr std::uint8_t kFloatWords = kFloatPoint | kFloatWordC | kFloatWordD;

constexpr std::uint8_t BefehlFloatWords(std::uint8_t opcode) {
    switch (BefehlOpcode(opcode).form) {
        case BefehlForm::Move:
        case BefehlForm::Route:
            return kFloatWords;
        case BefehlForm::Turn:
            return kFloatPoint;
        case BefehlForm::Raw:
            break;
    }
    // The placing and turning orders are built with a float point and integer c and d.
    return opcode == kOpPlace || opcode == kOpTurnToward ? kFloatPoint : 0;
}

// Whether every word the opcode reads as a float is finite.
inline bool BefehlFloatsFinite(const Befehl& order) {
    const std::uint8_t words = BefehlFloatWords(order.opcode);
    const std::uint32_t w[] = {order.a, order.b, order.c, order.d};
    for (int i = 0; i < 4; ++i) {
        if ((words & (1u << i)) == 0) continue;
        // All exponent bits set: an infinity or a NaN.
        if ((w[i] & 0x7F800000u) == 0x7F800000u) return false;
    }
    return true;
}

}  // namespace kv
