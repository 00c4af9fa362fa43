// What each of the 30 missions costs: the mission started on the sample data with seed 7, run
// without a player up to its busiest stretch of 1,000 ticks (the 1,000 ticks whose mean cost was
// the highest in its first 10,000, measured once and fixed below), and that stretch timed step by
// step. BM_MissionTick/N times the bare simulation tick, BM_MissionFrame/N the whole frame of the
// mission screen (the tick, the draw list, the drawing of view and panels). The counters give the
// median and the slowest tick and the median frame in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "headless_mission.h"
#include "mission_run.h"

namespace {

constexpr int kStretchTicks = 1000;

// By mission number 1..30: the tick after which its busiest stretch begins.
constexpr std::array<int, 31> kBusiestFrom = {
    0,   9000, 7000, 1500, 1000, 3000, 500,  2000, 6500, 9000, 9000, 1500, 4500, 4500, 3500, 2000,
    500, 0,    5000, 7500, 9000, 9000, 6000, 9000, 2500, 5000, 0,    4000, 7500, 0,    7500};

// Played by frames a mission's own check runs too, and six missions end, lost, before their
// busiest stretch is over (2 after 6,400 frames, 8 after 5,600, 9 after 9,100, 13 after 4,900, 18
// after 5,600, 22 after 3,900): their frames are timed over 1,000 before that, with room to spare.
int FrameStretchFrom(int mission) {
    switch (mission) {
        case 2:
            return 5000;
        case 8:
            return 4500;
        case 9:
            return 8000;
        case 13:
            return 3500;
        case 18:
            return 4500;
        case 22:
            return 2500;
        default:
            return kBusiestFrom[static_cast<std::size_t>(mission)];
    }
}

// The mission run by its steps up to the stretch that begins after `from`, then each step of the
// stretch timed; false, with the benchmark skipped, when the mission does not start or play leaves
// the mission view.
template <class Step>
bool TimeStretch(benchmark::State& state, int from, Step step, std::vector<double>& micros) {
    kv::bench::HeadlessMission run(nullptr, static_cast<int>(state.range(0)));
    if (!run.started()) {
        state.SkipWithError("the mission did not start");
        return false;
    }
    for (int t = 0; t < from; ++t) {
        run.backend().clearFrames();
        if (!step().empty()) {
            state.SkipWithError("the mission ended before its stretch");
            return false;
        }
    }
    micros.reserve(kStretchTicks);
    for (auto _ : state) {
        run.backend().clearFrames();
        const auto start = std::chrono::steady_clock::now();
        const std::string error = step();
        const auto end = std::chrono::steady_clock::now();
        if (!error.empty()) {
            state.SkipWithError(("the stretch ended: " + error).c_str());
            return false;
        }
        const std::chrono::duration<double, std::micro> took = end - start;
        state.SetIterationTime(took.count() / 1e6);
        micros.push_back(took.count());
    }
    std::sort(micros.begin(), micros.end());
    return !micros.empty();
}

void BM_MissionTick(benchmark::State& state) {
    std::vector<double> micros;
    const int from = kBusiestFrom[static_cast<std::size_t>(state.range(0))];
    if (!TimeStretch(state, from, kv::run::RunTick, micros)) return;
    state.counters["median_tick_us"] = micros[micros.size() / 2];
    state.counters["slowest_tick_us"] = micros.back();
}

void BM_MissionFrame(benchmark::State& state) {
    std::vector<double> micros;
    const int from = FrameStretchFrom(static_cast<int>(state.range(0)));
    if (!TimeStretch(state, from, kv::run::RunFrame, micros)) return;
    state.counters["median_frame_us"] = micros[micros.size() / 2];
    state.counters["slowest_frame_us"] = micros.back();
}

BENCHMARK(BM_MissionTick)
    ->DenseRange(1, 30)
    ->Iterations(kStretchTicks)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionFrame)
    ->DenseRange(1, 30)
    ->Iterations(kStretchTicks)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
