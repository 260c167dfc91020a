// The one random source the whole game draws from. Seeded by the host, so a
// headless run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace qh {

class Random {
public:
    /// Largest value next() returns (the C library's RAND_MAX).
    static constexpr int kMax = 0x7fffffff;
    /// The seed of a source nobody has seeded.
    static constexpr uint32_t kDefaultSeed = 5489u;

    static Random& shared();

    void seed(uint32_t seed);
    /// A value in [0, kMax], like the C library's rand().
    int next();
    /// A value in [low, high], both included.
    int range(int low, int high);
    /// A value in [0, 1).
    float unit();

private:
    std::mt19937 engine_{kDefaultSeed};
};

} // namespace qh
