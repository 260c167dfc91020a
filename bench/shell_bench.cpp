// The profile's cost on a real SQLite store: the first start's whole-profile
// batch, and a full load of the profile (every key read into Player, with its
// MusicControl) at a later start.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ShellState.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace qh;

namespace {

std::string makeTempDir() {
    char pattern[] = "/tmp/qh-shell-bench-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

void removeStoreFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

} // namespace

static void firstRunProfile(benchmark::State& state) {
    Log::setEcho(false);
    const std::string dir = makeTempDir();
    const std::string path = dir + "/profile.db";
    for (auto _ : state) {
        state.PauseTiming();
        ShellState::reset();
        KeyValueStore::install(nullptr);
        removeStoreFiles(path);
        KeyValueStore::install(std::make_unique<SqliteStore>(path));
        state.ResumeTiming();
        DateManger::getInstance();
    }
    ShellState::reset();
    KeyValueStore::install(nullptr);
    std::filesystem::remove_all(dir);
    Log::setEcho(true);
}

static void profileLoad(benchmark::State& state) {
    Log::setEcho(false);
    const std::string dir = makeTempDir();
    const std::string path = dir + "/profile.db";
    KeyValueStore::install(std::make_unique<SqliteStore>(path));
    ShellState::reset();
    DateManger::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        ShellState::reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Player::getInstance());
    }
    ShellState::reset();
    KeyValueStore::install(nullptr);
    std::filesystem::remove_all(dir);
    Log::setEcho(true);
}

BENCHMARK(firstRunProfile)->Name("first_run_profile")->Unit(benchmark::kMillisecond);
BENCHMARK(profileLoad)->Name("profile_load")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
