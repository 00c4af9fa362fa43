#include "stall_watch.h"

#include <algorithm>

#include "core/mission_state.h"
#include "movement/befehl.h"
#include "movement/befehl_opcodes.h"
#include "movement/collision.h"
#include "vehicles/fahrzeuge.h"

namespace kv::play {

namespace {

// The orders that move a vehicle to a point or a goal: the player's and those laid for them.
bool IsMoveOrder(std::uint8_t opcode) {
    switch (opcode) {
        case kOpMove:
        case kOpGoals:
        case kOpStraight:
        case kOpMoveBackwards:
        case kOpGoalsCallback:
        case kOpRouteLeg:
            return true;
        default:
            return false;
    }
}

// A vehicle of the player's in the world: bought, selectable, off the campaign-map road and out
// of its base.
bool PlayersInWorld(const Fahrzeug& v) {
    return v.type >= 0 && v.controlFlags == kOwnerBought && v.selectable != 0 && v.present != 0 &&
           v.KarteWeg < 0 && v.storey >= kLayerAircraft;
}

}  // namespace

void StallWatch::observe() {
    if (MissionNummer != mission_ || TickCounter < tick_) {
        seen_.clear();
        mission_ = MissionNummer;
    }
    tick_ = TickCounter;
    if (mission_ <= 0) return;
    seen_.resize(Fahrzeuge.size());
    std::uint32_t& longest = longest_[mission_];
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        const Fahrzeug& v = Fahrzeuge[i];
        Seen& s = seen_[i];
        // A unit standing on the move's target, with the vehicle as near as it gets, leaves it no
        // way to go on: that wait is the player's to end.
        const bool onMove = PlayersInWorld(v) && v.orders != nullptr &&
                            IsMoveOrder(v.orders->opcode) &&
                            TestDestinationOccupied(v, FahrzeugTypOf(v)) == 0;
        if (!onMove || !s.standing || s.type != v.type || s.x != v.x || s.y != v.y) {
            s = {v.type, v.x, v.y, TickCounter, onMove};
            continue;
        }
        const std::uint32_t waited = TickCounter - s.since;
        longest = std::max(longest, waited);
        if (waited >= kLongestStall && broken_.empty())
            broken_ = "vehicle " + std::to_string(i) + " (type " + std::to_string(v.type) +
                      ") stood " + std::to_string(waited) + " ticks on move order " +
                      std::to_string(v.orders->opcode) + " at " + std::to_string(v.x) + ", " +
                      std::to_string(v.y) + " in mission " + std::to_string(mission_);
    }
}

}  // namespace kv::play
