// Frames per second of the headless host on an idle scene (drawing off, as the
// headless runs draw only their snapshots).
#include <benchmark/benchmark.h>

#include "hosts/headless/HeadlessHost.h"
#include "Classes/shell/QuarryhookApplication.h"

using namespace qh;

static void idleFrames(benchmark::State& state) {
    HeadlessOptions options;
    options.draw = false;
    HeadlessHost host(options);
    host.launch(std::make_unique<QuarryhookApplication>());
    for (auto _ : state) host.step(1);
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(idleFrames)->Name("headless_idle_frame");
BENCHMARK_MAIN();
