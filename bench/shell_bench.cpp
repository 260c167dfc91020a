// The profile's cost on a real SQLite store: the first start (opening and
// setting up the store, then the whole-profile batch), a full load of the
// profile at a later start, and a settlement-sized write of 20 keys, as one
// SaveBatch and as 20 single saves, beside its bare twin: the same 20 rows in
// one SQLite transaction on a connection set up as the store's (WAL, full
// syncs). The settlement cases report their ratio to the twin.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ShellState.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace qh;

namespace {

using BenchClock = std::chrono::steady_clock;

std::string makeTempDir() {
    char pattern[] = "/tmp/qh-shell-bench-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

void removeStoreFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

/// What a won gate's settlement saves: stars, the next gate and map, props, pets, the challenge.
void saveSettlement(DateManger& d, int round) {
    const int v = round % 3;
    d.saveGateLever(7, v + 1);
    d.saveGateOn(8, true);
    d.saveGateMapOn(1, true);
    d.saveLastMapId(0);
    d.saveMapLastRoleId(0, 1);
    for (int prop : {1, 2, 3, 4, 5, 6, 7, 8}) d.savePlayerPropNum(prop, round + prop);
    for (int pet : {1, 3, 4, 5}) d.savePetElement(pet, round + pet);
    d.saveHideGateDay(1140501 + v);
    d.saveChallengeIsOpen(true);
    d.saveOpenNewRole(false);
}
constexpr int kSettlementKeys = 20;

/// Seconds per iteration of the bare twin, once it has run.
double twinSeconds = 0;

void reportRatio(benchmark::State& state, double seconds) {
    const double perIteration = seconds / static_cast<double>(state.iterations());
    state.counters["ms"] = 1000 * perIteration;
    if (twinSeconds > 0) state.counters["ratio_to_sqlite"] = perIteration / twinSeconds;
}

/// A store with a first-run profile in a fresh folder, for the life of one benchmark.
class ProfileOnDisk {
public:
    ProfileOnDisk() : dir_(makeTempDir()), path_(dir_ + "/profile.db") {
        Log::setEcho(false);
        ShellState::reset();
        KeyValueStore::install(std::make_unique<SqliteStore>(path_));
        DateManger::getInstance();
    }
    ~ProfileOnDisk() {
        ShellState::reset();
        KeyValueStore::install(nullptr);
        std::filesystem::remove_all(dir_);
        Log::setEcho(true);
    }
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
};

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
        state.ResumeTiming();
        KeyValueStore::install(std::make_unique<SqliteStore>(path));
        DateManger::getInstance();
    }
    ShellState::reset();
    KeyValueStore::install(nullptr);
    std::filesystem::remove_all(dir);
    Log::setEcho(true);
}

static void profileLoad(benchmark::State& state) {
    ProfileOnDisk profile;
    for (auto _ : state) {
        state.PauseTiming();
        ShellState::reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Player::getInstance());
    }
}

static void settlementSqliteTwin(benchmark::State& state) {
    ProfileOnDisk profile;
    sqlite3* db = nullptr;
    if (sqlite3_open(profile.path().c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the store file");
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries (key, kind, value) VALUES (?1, 2, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    std::string keys[kSettlementKeys];
    for (int i = 0; i < kSettlementKeys; ++i) keys[i] = "player_propid_" + std::to_string(i);
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const std::string& key : keys) {
            sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, round);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        seconds += std::chrono::duration<double>(BenchClock::now() - start).count();
        ++round;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.counters["ms"] = 1000 * seconds / static_cast<double>(state.iterations());
    twinSeconds = seconds / static_cast<double>(state.iterations());
}

static void settlementOneBatch(benchmark::State& state) {
    ProfileOnDisk profile;
    DateManger& d = *DateManger::getInstance();
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        {
            SaveBatch settlement("settlement");
            saveSettlement(d, round++);
        }
        seconds += std::chrono::duration<double>(BenchClock::now() - start).count();
    }
    reportRatio(state, seconds);
}

static void settlementSingleSaves(benchmark::State& state) {
    ProfileOnDisk profile;
    DateManger& d = *DateManger::getInstance();
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        saveSettlement(d, round++);
        seconds += std::chrono::duration<double>(BenchClock::now() - start).count();
    }
    reportRatio(state, seconds);
}

BENCHMARK(firstRunProfile)->Name("first_run_profile")->Unit(benchmark::kMillisecond);
BENCHMARK(profileLoad)->Name("profile_load")->Unit(benchmark::kMillisecond);
// The twin runs first, so the settlement cases can report their ratio to it.
BENCHMARK(settlementSqliteTwin)->Name("settlement_20_keys_sqlite_twin")->Unit(benchmark::kMillisecond);
BENCHMARK(settlementOneBatch)->Name("settlement_20_keys_one_batch")->Unit(benchmark::kMillisecond);
BENCHMARK(settlementSingleSaves)->Name("settlement_20_keys_single_saves")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
