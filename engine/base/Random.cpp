/*
 * Draws integers and fractions from one 32-bit engine, so the same seed and the same order of
 * calls repeat the same values.
 */
#include "engine/base/Random.h"

namespace qh {

Random& Random::shared() {
    static Random r;
    return r;
}

void Random::seed(uint32_t seed) { engine_.seed(seed); }

int Random::next() { return static_cast<int>(engine_() & static_cast<uint32_t>(kMax)); }

int Random::range(int low, int high) {
    // An empty or reversed range returns low without advancing the engine.
    if (high <= low) return low;
    uint32_t span = static_cast<uint32_t>(high - low) + 1u;
    return low + static_cast<int>(engine_() % span);
}

// The top 24 bits fit a float exactly, so the largest result, 16777215/16777216, stays below 1.
float Random::unit() { return static_cast<float>(engine_() >> 8) / 16777216.0f; }

} // namespace qh
