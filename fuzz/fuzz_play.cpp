// The whole game under a player's input: the game starts on the sample data at its start picture,
// the input is read as a sequence of mouse, key and frame events (tools/play/play_input.h) and
// played through the window procedure and the main loop's frames, and after every frame the
// game's state is checked. A broken state aborts with what broke; an input plays at most
// kMaxFrames frames, so that one input stays quick.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "play_input.h"
#include "play_session.h"
#include "support/fuzz_support.h"

namespace {

constexpr long kMaxFrames = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::fuzz::EmptiedScratchFolder("/tmp/kestrivon-fuzz-play-XXXXXX", KV_SAMPLEDATA_DIR);
    kv::fuzz::Input input;
    kv::play::PlaySession session(input.backend());
    if (std::string error = session.start(); !error.empty()) {
        std::fprintf(stderr, "fuzz_play: the game does not start: %s\n", error.c_str());
        std::abort();
    }
    const auto events = kv::play::DecodePlay({data, size});
    const kv::play::PlayOutcome out = kv::play::PlayEvents(session, events, kMaxFrames);
    if (!out.broken.empty()) {
        std::fprintf(stderr, "fuzz_play: after frame %ld: %s\n", out.frames, out.broken.c_str());
        std::abort();
    }
    return 0;
}
