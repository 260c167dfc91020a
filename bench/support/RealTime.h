// What the benchmarks of a road through the game share, each timed against real
// time rather than against a library call: every iteration's wall time as the
// case's time, and "realtime_factor", the frames' game seconds per real second
// taken (above 1 is faster than a device shows the frames). Header-only.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace qh {

/// Runs the case once as the iteration's time and adds it to `seconds`.
template <typename F> void timeIteration(benchmark::State& state, double& seconds, F&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    seconds += s;
}

/// Sets "frames", the mean per iteration, and "realtime_factor" from the frames of 1/60 s that
/// all iterations stepped in `seconds`.
inline void reportFrames(benchmark::State& state, long totalFrames, double seconds) {
    if (state.error_occurred() || state.iterations() == 0) return;
    state.counters["frames"] = double(totalFrames) / double(state.iterations());
    if (seconds > 0) state.counters["realtime_factor"] = totalFrames / 60.0 / seconds;
}

} // namespace qh
