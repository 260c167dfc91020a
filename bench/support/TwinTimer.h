// Times a case and its bare twin (the library call it wraps, on the same input)
// in the same iterations, so that machine load falls on both alike. The case's
// own time is the benchmark's manual time; the twin's time and the ratio are
// counters beside it. Register the case with UseManualTime().
#pragma once

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

namespace qh {

class TwinTimer {
public:
    /// The twin's name in the counters: "<twin>_us" and "ratio_to_<twin>".
    explicit TwinTimer(std::string twin) : twin_(std::move(twin)) {}

    /// Runs our case once and makes its time the iteration's time.
    template <typename F> void timeOurs(benchmark::State& state, F&& run) {
        double s = seconds(run);
        ours_ += s;
        state.SetIterationTime(s);
    }
    /// Runs the twin once.
    template <typename F> void timeTwin(F&& run) { twinSeconds_ += seconds(run); }

    /// Seconds our case took over all iterations.
    double oursSeconds() const { return ours_; }
    /// Sets the twin's mean time and the ratio of ours to it.
    void report(benchmark::State& state) const;

private:
    template <typename F> static double seconds(F& run) {
        auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::string twin_;
    double ours_ = 0;
    double twinSeconds_ = 0;
};

} // namespace qh
