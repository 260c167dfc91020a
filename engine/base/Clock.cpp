/*
 * Keeps the one clock behind shared(), with a SystemClock as the default and as the replacement
 * for null.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>

namespace qh {

namespace {
std::unique_ptr<Clock>& installed() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
} // namespace

Clock& Clock::shared() { return *installed(); }

void Clock::install(std::unique_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

double SystemClock::now() const {
    using namespace std::chrono;
    // This is wall-clock time, so it can jump or run backwards when the system clock is adjusted.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalDate SystemClock::today() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The fields pass through unshifted: years count from 1900 and months from 0, so January is 0.
    return {local.tm_year, local.tm_mon, local.tm_mday};
}

} // namespace qh
