/*
 * Sets no counters without iterations or twin time, as both serve as divisors.
 */
#include "bench/support/TwinTimer.h"

namespace qh {

void TwinTimer::report(benchmark::State& state) const {
    if (state.iterations() == 0 || twinSeconds_ <= 0) return;
    state.counters[twin_ + "_us"] = 1e6 * twinSeconds_ / double(state.iterations());
    state.counters["ratio_to_" + twin_] = ours_ / twinSeconds_;
}

} // namespace qh
