#pragma once
// The chance player: the whole game from its start picture, played for a number of frames by
// events drawn from a seeded generator, with the game's state checked after every frame.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace kv::run {

struct ChanceOptions {
    std::uint32_t seed = 0;
    long frames = 0;
    // Missions to jump to, in turn, through the mission jump where the game has one: the first
    // after 2,000 frames, the next 2,000 frames after each jump.
    std::vector<int> missions;
};

// Prints a line at each change of the game mode and of the mission played, the checksum every 1000
// frames, each save, cut save, load and jump, each end of the game (after which it starts again)
// and, at the end, the longest a vehicle of the player's stood on a move order in each mission
// (play::StallWatch; a stand of 2,000 ticks is a broken state); two runs of one seed print the
// same lines. At the end the most memory the game held goes
// to stderr. 0 when every frame left a sound state; 1 with the broken state on stderr otherwise.
int RunChancePlay(const ChanceOptions& options, HeadlessBackend& backend);

// A fuzzer's input played as the fuzzer plays it, without its bound on the frames; prints the
// frames run and the game mode and mission the play ended in.
int ReplayPlay(std::span<const std::uint8_t> input, HeadlessBackend& backend);

}  // namespace kv::run
