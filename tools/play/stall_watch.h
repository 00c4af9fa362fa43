#pragma once
// The longest time a player's vehicle keeps a move order at the head of its queue without its
// position changing. A vehicle that stands on a move for good is lost to the player. Whether a way
// exists is decided only as far as the move's own target goes: a unit standing on it, with the
// vehicle already as near as it gets, ends the count; every other wait counts. The chance
// player looks after every frame, reports the longest wait of each mission at the end, and stops
// once a wait reaches the bound.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kv::play {

// Ticks a player's vehicle may stand on a move order.
inline constexpr std::uint32_t kLongestStall = 2000;

class StallWatch {
  public:
    // After a frame: the vehicles' positions and orders against the last look. A new mission, or
    // a tick counter that went back (a load), starts the waits afresh.
    void observe();
    // The longest wait seen in each mission played, by mission number.
    const std::map<int, std::uint32_t>& longest() const { return longest_; }
    // Empty while every wait is below the bound, else the first that reached it.
    const std::string& broken() const { return broken_; }

  private:
    struct Seen {
        std::int16_t type = -1;
        float x = 0;
        float y = 0;
        std::uint32_t since = 0;  // the tick from which it stands on its move
        bool standing = false;
    };
    std::vector<Seen> seen_;
    int mission_ = 0;
    std::uint32_t tick_ = 0;
    std::map<int, std::uint32_t> longest_;
    std::string broken_;
};

}  // namespace kv::play
