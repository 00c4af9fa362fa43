/*
 * Decides what a saved game keeps of a unit's orders, route and laid pieces. KeptBefehl copies an
 * order with flags from KeptBefehlFlags, which clears the head order's started mark when a dropped
 * search was running.
 */
#include "vehicles/kept_on_save.h"

#include "movement/befehl_opcodes.h"
#include "vehicles/fahrzeug.h"
#include "world/ponton_punkte.h"

namespace kv {

std::uint8_t KeptBefehlFlags(SavedUnitKind kind, const UnitHead& unit, const Befehl& order,
                             bool head) {
    // Only the head order has run its first tick, so every other order keeps its flags.
    if (!head) return order.flags;
    const std::uint8_t op = order.opcode;
    const bool searching = (unit.moverFlags & kMoverPathSearch) != 0;
    const bool planning = (unit.moverFlags & kMoverRoutePlanning) != 0;
    bool drop = false;
    if (kind == SavedUnitKind::Fahrzeug) {
        // A vehicle's move or route leg is cleared by either a path search or route planning, its
        // goal orders by a search only.
        if (op == kOpMove || op == kOpRouteLeg) drop = searching || planning;
        if (op == kOpGoals || op == kOpGoalsCallback) drop = searching;
    } else {
        if (op == kOpMove || op == kOpGaffer || op == kOpGoals || op == kOpGoalsCallback)
            drop = searching;
    }
    return drop ? static_cast<std::uint8_t>(order.flags & ~kBefehlStarted) : order.flags;
}

Befehl KeptBefehl(SavedUnitKind kind, const UnitHead& unit, const Befehl& order, bool head) {
    Befehl kept;
    kept.opcode = order.opcode;
    kept.flags = KeptBefehlFlags(kind, unit, order, head);
    kept.goals = order.goals;
    if (IsListOpcode(order.opcode)) {
        // b becomes 2 for a non-empty list and 0 for an empty one, whatever the order held.
        kept.b = order.goals.empty() ? 0 : 2;
        return kept;
    }
    kept.a = order.a;
    kept.b = order.b;
    kept.c = order.c;
    kept.d = order.d;
    kept.e = order.e;
    kept.extra = order.extra;
    kept.finalX = order.finalX;
    kept.finalY = order.finalY;
    kept.placeholders = order.placeholders;
    return kept;
}

bool RouteKept(const UnitHead& unit) {
    return unit.route != nullptr && (unit.moverFlags & kMoverRoutePlanning) == 0;
}

std::vector<std::uint16_t> KeptPieceList(const Fahrzeug& vehicle) {
    std::vector<std::uint16_t> pieces;
    for (int i = 0; i < vehicle.pieceCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Slots past the stored pieces save as kNoPontonPiece: pieceCount 3 with two stored gives
        // {p0, p1, kNoPontonPiece}.
        pieces.push_back(at < vehicle.pieces.size() ? vehicle.pieces[at] : kNoPontonPiece);
    }
    return pieces;
}

}  // namespace kv
