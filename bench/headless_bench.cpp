// headless_idle_frame: one frame of the headless host, drawing off as its runs
// draw only their snapshots, on the game's main screen as a launch leaves it
// (after the loading screen has handed over; nobody taps), against the frame
// budget. "nodes" counts the scene's nodes, so that the figure shows what the
// frames held. The game reads the real assets; a case that cannot run fails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ShellState.h"
#include "engine/base/Log.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr int kMaxHandOverFrames = 600;

bool loadingShown(const HeadlessHost& host) {
    return host.findNode([](Node* n) { return dynamic_cast<LoadingLayer*>(n) != nullptr; }) != nullptr;
}

// Steps the game one frame per iteration from its main screen; the seconds the frames took, or
// nothing when the game does not launch or stays on the loading screen.
std::optional<double> stepIdle(benchmark::State& state) {
    ShellState::reset();
    HeadlessOptions options;
    options.draw = false;
    options.config.assetRoot = BenchAssets::root();
    HeadlessHost host(options);
    if (!host.launch(std::make_unique<QuarryhookApplication>())) return std::nullopt;
    int frames = 0;
    while (loadingShown(host) && frames++ < kMaxHandOverFrames) host.step(1);
    if (loadingShown(host)) return std::nullopt;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        host.step(1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nodes"] = double(host.findAll([](Node*) { return true; }).size());
    return seconds;
}

void idleFrames(benchmark::State& state) {
    Log::setEcho(false);
    std::optional<double> seconds = stepIdle(state);
    ShellState::reset();
    Log::setEcho(true);
    if (seconds) reportFrameBudget(state, *seconds);
    else state.SkipWithError(BenchAssets::missing("launchable game with its main screen").c_str());
}

} // namespace

BENCHMARK(idleFrames)->Name("headless_idle_frame");
