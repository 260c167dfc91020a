// The shell's launch road on the headless host, drawing off as the host runs,
// on the real layouts, each against real time:
// - cold_launch_to_main_screen: a cold launch (host, application, first scene)
//   until the loading screen has handed over to the main screen;
// - loading_hand_over: one loading-screen hand-over inside a running game;
// - whole_process_autoplay: the game's program, quarryhook-run --headless --autoplay
//   --frames 40000 on a fresh store, from its start to its exit (loading its libraries,
//   the launch, the bot's frames, the store closed); its twin process_start_and_exit is
//   the same program started with --help: its libraries loaded and bound, and its exit.
// "realtime_factor" is the frames' game seconds per real second taken (above 1
// is faster than a device shows the frames); "frames" is how many that was.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BenchAssets.h"
#include "bench/support/LayoutTexts.h"
#include "bench/support/RealTime.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/ShellState.h"
#include "engine/base/Log.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;

namespace {

constexpr int kMaxHandOverFrames = 600;

// The files a launch and a hand-over read each time: both screens' layouts (the picture
// catalogue is read once, not per launch). A case without them fails.
const char* const kLaunchFiles[] = {"common/loading.lyti", "common/main.lyti"};

HeadlessOptions hostOptions(uint32_t seed) {
    HeadlessOptions options;
    options.config.seed = seed;
    options.config.assetRoot = BenchAssets::root();
    options.draw = false;
    return options;
}

bool loadingShown(const HeadlessHost& host) {
    return host.findNode([](Node* n) { return dynamic_cast<LoadingLayer*>(n) != nullptr; }) != nullptr;
}

// Steps until the loading screen has gone; the frames stepped, or nothing when it stays.
std::optional<int> stepToHandOver(HeadlessHost& host) {
    for (int frames = 1; frames <= kMaxHandOverFrames; ++frames) {
        host.step(1);
        if (!loadingShown(host)) return frames;
    }
    return std::nullopt;
}

// "frames" is the mean per iteration: the loading screen waits for a callback drawn at random.
const char* const kNoHandOver = "the loading screen did not hand over to the main screen";

void coldLaunch(benchmark::State& state) {
    if (!readLayoutTexts(state, kLaunchFiles)) return;
    Log::setEcho(false);
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const char* error = nullptr;
        timeIteration(state, seconds, [&] {
            ShellState::reset();
            auto host = std::make_unique<HeadlessHost>(hostOptions(1));
            if (!host->launch(std::make_unique<QuarryhookApplication>())) error = "the game did not launch";
            else if (auto stepped = stepToHandOver(*host)) frames += *stepped;
            else error = kNoHandOver;
        });
        if (error) {
            state.SkipWithError(error);
            break;
        }
    }
    ShellState::reset();
    Log::setEcho(true);
    reportFrames(state, frames, seconds);
}

void loadingHandOver(benchmark::State& state) {
    if (!readLayoutTexts(state, kLaunchFiles)) return;
    Log::setEcho(false);
    ShellState::reset();
    double seconds = 0;
    long frames = 0;
    {
        HeadlessHost host(hostOptions(2));
        if (!host.launch(std::make_unique<QuarryhookApplication>())) state.SkipWithError("the game did not launch");
        else if (!stepToHandOver(host)) state.SkipWithError(kNoHandOver);
        QuarryhookScene* holder = QuarryhookScene::getInstance();
        for (auto _ : state) {
            const char* error = nullptr;
            timeIteration(state, seconds, [&] {
                LoadingLayer* loading = holder->getLoadingLayer();
                MainLayer* main = loading ? holder->getMainLayer(loading) : nullptr;
                if (!main) {
                    error = "the loading or the main screen could not be built";
                    return;
                }
                loading->addLoadingLayer(0, main);
                loading->setNextLayer(ScreenType::Main, main);
                holder->replaceScene(loading);
                if (auto stepped = stepToHandOver(host)) frames += *stepped;
                else error = kNoHandOver;
            });
            if (error) {
                state.SkipWithError(error);
                break;
            }
        }
    }
    ShellState::reset();
    Log::setEcho(true);
    reportFrames(state, frames, seconds);
}

constexpr int kProcessFrames = 40000;

// Runs the game's program with these arguments, its output dropped; its exit status, or -1 when
// it could not be started or did not exit.
int runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(QH_RUN_PROGRAM)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void wholeProcessAutoplay(benchmark::State& state) {
    if (!readLayoutTexts(state, kLaunchFiles)) return;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("qh-launch-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string store = (dir / "profile.sqlite").string();
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
        int status = -1;
        timeIteration(state, seconds, [&] {
            status = runProgram({"--headless", "--autoplay", "--frames", std::to_string(kProcessFrames), "--store",
                                 store, "--assets", BenchAssets::root()});
        });
        if (status != 0) {
            state.SkipWithError("quarryhook-run did not run its frames");
            break;
        }
        frames += kProcessFrames;
    }
    std::filesystem::remove_all(dir);
    reportFrames(state, frames, seconds);
}

void processStartAndExit(benchmark::State& state) {
    for (auto _ : state) {
        double seconds = 0;
        int status = -1;
        timeIteration(state, seconds, [&] { status = runProgram({"--help"}); });
        if (status != 0) {
            state.SkipWithError("quarryhook-run --help failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(coldLaunch)->Name("cold_launch_to_main_screen")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(loadingHandOver)->Name("loading_hand_over")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(wholeProcessAutoplay)->Name("whole_process_autoplay")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(processStartAndExit)->Name("process_start_and_exit")->UseManualTime()->Unit(benchmark::kMillisecond);
