#pragma once
// What every fuzz target needs: a silent headless backend and a clean fatal-error state for each
// input, and nothing of an input left over for the next.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace kv::fuzz {

// One input, from its start to its end; a target holds one for the whole input (or one for each
// part of it). At the start the backend's record is empty and no fatal error is raised; at the end
// what the input left in them (refusal messages, frames, the sound log) is released, so that each
// input frees what it allocated and libFuzzer finds no allocations to chase after it.
class Input {
  public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The one backend of every input: its clock and devices are the target's to drive.
    HeadlessBackend& backend();
};

// A scratch folder of the target's own (mkdtemp's pattern, made once) for what the game writes,
// emptied for each input so that no input finds the files of another; the first call also makes
// the game write there and moves into the working folder (the sample data).
std::filesystem::path EmptiedScratchFolder(const char* pattern, const char* workingFolder);

// The input as a save file whose trailer holds: the field checks run, not the trailer's.
std::vector<std::uint8_t> SealedSave(const std::uint8_t* data, std::size_t size);

}  // namespace kv::fuzz
