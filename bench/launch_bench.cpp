// The shell's launch road on the headless host: a cold launch (host, application,
// first scene) up to the first drawn frame of the main screen, and one
// loading-screen hand-over inside a running game. Each case reports the frames
// it stepped and "realtime_factor": simulated seconds per real second (above 1
// means faster than the 60 frames a second a device would show).
#include <benchmark/benchmark.h>

#include <memory>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookApplication.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "engine/base/Log.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

// Steps until the loading screen has gone; the frames stepped.
int stepToHandOver(HeadlessHost& host) {
    int frames = 0;
    while (frames < 600) {
        host.step(1);
        ++frames;
        if (!host.findNode([](Node* n) { return dynamic_cast<LoadingLayer*>(n) != nullptr; })) break;
    }
    return frames;
}

void coldLaunch(benchmark::State& state) {
    Log::setEcho(false);
    int frames = 0;
    for (auto _ : state) {
        ShellState::reset();
        HeadlessOptions options;
        options.config.seed = 1;
        auto host = std::make_unique<HeadlessHost>(options);
        host->launch(std::make_unique<QuarryhookApplication>());
        frames = stepToHandOver(*host);
        host->drawNow();
        host.reset();
    }
    ShellState::reset();
    state.counters["frames"] = frames;
    state.counters["realtime_factor"] =
        benchmark::Counter(double(frames) * double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    Log::setEcho(true);
}

void loadingHandOver(benchmark::State& state) {
    Log::setEcho(false);
    ShellState::reset();
    {
        HeadlessOptions options;
        options.config.seed = 2;
        HeadlessHost host(options);
        host.launch(std::make_unique<QuarryhookApplication>());
        stepToHandOver(host);
        QuarryhookScene* holder = QuarryhookScene::getInstance();
        int frames = 0;
        for (auto _ : state) {
            LoadingLayer* loading = holder->getLoadingLayer();
            MainLayer* main = holder->getMainLayer(loading);
            loading->addLoadingLayer(0, main);
            loading->setNextLayer(ScreenType::Main, main);
            holder->replaceScene(loading);
            frames = stepToHandOver(host);
        }
        state.counters["frames"] = frames;
        state.counters["realtime_factor"] =
            benchmark::Counter(double(frames) * double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    }
    ShellState::reset();
    Log::setEcho(true);
}

} // namespace

BENCHMARK(coldLaunch)->Name("cold_launch_to_main_frame")->Unit(benchmark::kMillisecond);
BENCHMARK(loadingHandOver)->Name("loading_hand_over")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
