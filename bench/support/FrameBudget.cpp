/*
 * Averages the total over the iterations: 0.5 s over 100 gives 5 ms, a budget fraction of 0.3.
 */
#include "bench/support/FrameBudget.h"

namespace qh {

void reportFrameBudget(benchmark::State& state, double seconds) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    if (state.iterations() == 0) return;
    double frame = seconds / double(state.iterations());
    state.counters["frame_ms"] = 1000 * frame;
    state.counters["budget_fraction"] = frame / kFrameSeconds;
}

} // namespace qh
