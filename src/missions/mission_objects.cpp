/*
 * Places a mission's special objects from a table, and frees every object of a type while pruning
 * the freed slots from the vehicles' piece lists.
 */
#include "missions/mission_objects.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv {

void PlaceSonderObjs(std::span<const MissionSonderObj> objects) {
    for (const MissionSonderObj& o : objects)
        CreateSonderObj(o.slot, o.type, o.x, o.y, o.frame, o.blockMask, o.depthLayer, 0.0f, 0);
}

void FreeSlotsOfType(std::int16_t type) {
    // Indexed by slot, so the vehicle pass below can tell in one lookup whether this call released
    // a piece's slot.
    std::vector<bool> freed(SonderObjs.size(), false);
    for (std::size_t i = 0; i < SonderObjs.size(); ++i) {
        if (SonderObjs[i].type != type) continue;
        FreeSonderObjSlot(static_cast<int>(i));
        freed[i] = true;
    }
    for (Fahrzeug& v : Fahrzeuge) {
        if (v.type == -1 || v.pieceCount <= 0) continue;
        // Only the first pieceCount entries are live; the count is also capped by the vector's
        // size.
        const auto count =
            std::min<std::size_t>(static_cast<std::size_t>(v.pieceCount), v.pieces.size());
        std::size_t kept = 0;
        // Compacts in place: pieces {4, 7, 9} with slot 7 freed become {4, 9} with pieceCount 2.
        // Entries past the old count stay in the vector.
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint16_t piece = v.pieces[k];
            if (piece < freed.size() && freed[piece]) continue;
            v.pieces[kept++] = piece;
        }
        v.pieces.erase(v.pieces.begin() + static_cast<std::ptrdiff_t>(kept),
                       v.pieces.begin() + static_cast<std::ptrdiff_t>(count));
        v.pieceCount = static_cast<std::int16_t>(kept);
    }
}

}  // namespace kv
