// Frames of the headless host on the game's first screens, with drawing off as
// the headless runs draw only their snapshots; the game reads the real assets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "engine/base/Log.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

// Steps the launched game one frame per iteration; the seconds the frames took, or nothing
// when the game does not launch.
static std::optional<double> stepIdle(benchmark::State& state) {
    HeadlessOptions options;
    options.draw = false;
    options.config.assetRoot = BenchAssets::root();
    HeadlessHost host(options);
    if (!host.launch(std::make_unique<QuarryhookApplication>())) return std::nullopt;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        host.step(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds;
}

static void idleFrames(benchmark::State& state) {
    Log::setEcho(false);
    std::optional<double> seconds = stepIdle(state);
    Log::setEcho(true);
    if (seconds) reportFrameBudget(state, *seconds);
    else state.SkipWithError(BenchAssets::missing("launchable game").c_str());
}

BENCHMARK(idleFrames)->Name("headless_idle_frame");
