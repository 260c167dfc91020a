// The ratio for cases that time a frame with drawing off: no library call lies
// under such a frame, so the 1/60 s a device shows a frame for is the measure.
#pragma once

#include <benchmark/benchmark.h>

namespace qh {

/// Sets "frame_ms" and "budget_fraction" from the seconds all iterations' frames took.
void reportFrameBudget(benchmark::State& state, double seconds);

} // namespace qh
