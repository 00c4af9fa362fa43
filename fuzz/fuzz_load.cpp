// Save files loaded over a running mission, the whole way: the input is a save file without its
// trailer, sealed with a matching one so that the field checks run, not the trailer's. The
// mission the file names runs a few ticks, the file is loaded over it as the load screen loads
// it, and then either it was refused and the mission that ran is as it was, to the checksum, or
// the loaded game plays a few ticks and a frame with the game's state holding together.
//
// The seeds in fuzz/corpus/load are saves written by the runner's `save` (the game's own writer)
// without their trailer: mission 1 with a walker's goal lists, a driving vehicle and a burning
// cell; mission 2 burning; and the second parts of missions 11, 14 and 27.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/mission_state.h"
#include "game_invariants.h"
#include "mission/mission_checksum.h"
#include "mission_run.h"
#include "play_session.h"
#include "screens/save_game.h"
#include "support/fuzz_support.h"

namespace {

constexpr int kSlot = 0;
constexpr int kTicksBefore = 3;
constexpr int kTicksAfter = 5;

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz_load: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder =
        kv::fuzz::EmptiedScratchFolder("/tmp/kestrivon-fuzz-load-XXXXXX", KV_SAMPLEDATA_DIR);
    kv::fuzz::Input input;
    kv::play::PlaySession session(input.backend());
    if (std::string error = session.start(); !error.empty())
        Broken("the game does not start: " + error);

    // The mission the header names (mission 1 for a header cut short or naming none) runs.
    int mission = size > kv::kSaveHeaderBytes - 2 ? data[kv::kSaveHeaderBytes - 2] : 1;
    if (mission < 1 || mission > kv::kMissionCount) mission = 1;
    if (std::string error = kv::run::StartMissionRun(mission); !error.empty())
        Broken("mission " + std::to_string(mission) + " does not start: " + error);
    for (int t = 0; t < kTicksBefore; ++t)
        if (std::string error = kv::run::RunTick(); !error.empty()) return 0;

    const std::vector<std::uint8_t> file = kv::fuzz::SealedSave(data, size);
    std::ofstream(folder / kv::SaveSlotPath(kSlot), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    const std::uint64_t running = kv::MissionChecksum();
    if (!kv::ReadSaveSlotInfo(kSlot) || !kv::ReadSaveHeader(kSlot)) {
        if (kv::MissionChecksum() != running || kv::MissionNummer != mission)
            Broken("a file refused on its own changed the running mission");
        return 0;
    }
    const bool loaded = kv::run::LoadMissionRun(kSlot);
    if (!kv::run::LastRunError().empty()) Broken("the load: " + kv::run::LastRunError());
    if (!loaded) {
        if (kv::MissionChecksum() != running || kv::MissionNummer != mission)
            Broken("a refused load changed the running mission: " + kv::LastSaveRefusal);
        return 0;
    }
    for (int t = 0; t < kTicksAfter; ++t) {
        if (std::string error = kv::run::RunTick(); !error.empty()) return 0;
        if (std::string broken = kv::play::BrokenInvariant(input.backend()); !broken.empty())
            Broken("after tick " + std::to_string(t) + ": " + broken);
    }
    if (std::string error = kv::run::RunFrame(); !error.empty()) return 0;
    if (std::string broken = kv::play::BrokenInvariant(input.backend()); !broken.empty())
        Broken("after a frame: " + broken);
    return 0;
}
