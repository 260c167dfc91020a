// The profile's cost on a real SQLite store, each case beside its bare twin on
// the same rows in the same iterations: the first start (opening and setting
// up the store, then the whole-profile batch) against one SQLite transaction
// of those rows into a fresh file; a full load of the profile into Player
// against one select per key it reads; and a settlement-sized write of 20 keys,
// as one SaveBatch and as 20 single saves, against one transaction of the
// same 20 rows. Every connection runs as the store's does (WAL, normal syncs).
#include <benchmark/benchmark.h>

#include "bench/support/TwinTimer.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ShellState.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace qh;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

std::string makeTempDir() {
    char pattern[] = "/tmp/qh-shell-bench-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

void removeStoreFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

struct Row {
    std::string key;
    int value;
};

/// The first-run profile's rows, as a first start in memory writes them (the device id left out).
std::vector<Row> firstRunRows() {
    ShellState::reset();
    KeyValueStore::install(std::make_unique<MemoryStore>());
    DateManger::getInstance();
    std::vector<Row> rows;
    for (const auto& [key, value] : KeyValueStore::shared().dump()) {
        if (value.type() != Value::Type::String) rows.push_back({key, value.asInt()});
    }
    ShellState::reset();
    KeyValueStore::install(nullptr);
    return rows;
}

/// The bare library: a connection set up as the store's, writing and reading rows.
class BareSqlite {
public:
    explicit BareSqlite(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return;
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); // fails harmlessly when it exists
        sqlite3_prepare_v2(db_,
                           "INSERT INTO entries (key, kind, value) VALUES (?1, 2, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT kind, value FROM entries WHERE key = ?1", -1, &select_, nullptr);
    }
    ~BareSqlite() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    bool ok() const { return upsert_ && select_; }

    void writeInOneTransaction(const std::vector<Row>& rows, int offset) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row& row : rows) {
            sqlite3_bind_text(upsert_, 1, row.key.c_str(), static_cast<int>(row.key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, row.value + offset);
            sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    int readEach(const std::vector<Row>& rows) {
        int sum = 0;
        for (const Row& row : rows) {
            sqlite3_bind_text(select_, 1, row.key.c_str(), static_cast<int>(row.key.size()), SQLITE_STATIC);
            if (sqlite3_step(select_) == SQLITE_ROW) sum += sqlite3_column_int(select_, 1);
            sqlite3_reset(select_);
        }
        return sum;
    }
    void checkpoint() { sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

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

/// The same 20 rows for the twin.
std::vector<Row> settlementRows() {
    std::vector<Row> rows = {
        {"gate_lever_7", 1}, {"gate_on_8", 1}, {"map_on_1", 1}, {"lastmapid", 0}, {"gate_role_0", 1}};
    for (int prop : {1, 2, 3, 4, 5, 6, 7, 8}) rows.push_back({DateManger::key("player_propid_%d", prop), prop});
    for (int pet : {1, 3, 4, 5}) rows.push_back({DateManger::key("num_petelementid_%d", pet), pet});
    rows.push_back({"day_hidegate", 1140501});
    rows.push_back({"challengeopen", 1});
    rows.push_back({"player_new_open_role", 0});
    return rows;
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
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::string path_;
};

/// Both settlement cases: ours saves through DateManger, batched or not; the twin lands the same rows at once.
void settlement(benchmark::State& state, bool batched) {
    ProfileOnDisk profile;
    BareSqlite twin(profile.dir() + "/twin.db");
    if (!twin.ok()) {
        state.SkipWithError("cannot set up the bare SQLite twin");
        return;
    }
    const std::vector<Row> rows = settlementRows();
    DateManger& d = *DateManger::getInstance();
    TwinTimer timer("sqlite_transaction");
    int round = 0;
    for (auto _ : state) {
        timer.timeOurs(state, [&] {
            if (batched) {
                SaveBatch batch("settlement");
                saveSettlement(d, round);
            } else {
                saveSettlement(d, round);
            }
        });
        timer.timeTwin([&] { twin.writeInOneTransaction(rows, round); });
        ++round;
    }
    timer.report(state);
}

} // namespace

static void firstRunProfile(benchmark::State& state) {
    Log::setEcho(false);
    const std::vector<Row> rows = firstRunRows();
    const std::string dir = makeTempDir();
    const std::string path = dir + "/profile.db";
    const std::string twinPath = dir + "/twin.db";
    TwinTimer timer("sqlite_transaction");
    for (auto _ : state) {
        state.PauseTiming();
        ShellState::reset();
        KeyValueStore::install(nullptr);
        removeStoreFiles(path);
        removeStoreFiles(twinPath);
        state.ResumeTiming();
        timer.timeOurs(state, [&] {
            KeyValueStore::install(std::make_unique<SqliteStore>(path));
            DateManger::getInstance();
        });
        timer.timeTwin([&] {
            BareSqlite twin(twinPath);
            twin.writeInOneTransaction(rows, 0);
            twin.checkpoint();
        });
    }
    timer.report(state);
    ShellState::reset();
    KeyValueStore::install(nullptr);
    std::filesystem::remove_all(dir);
    Log::setEcho(true);
}

static void profileLoad(benchmark::State& state) {
    const std::vector<Row> rows = firstRunRows();
    ProfileOnDisk profile;
    BareSqlite twin(profile.dir() + "/twin.db");
    if (!twin.ok()) {
        state.SkipWithError("cannot set up the bare SQLite twin");
        return;
    }
    twin.writeInOneTransaction(rows, 0);
    TwinTimer timer("sqlite_selects");
    for (auto _ : state) {
        state.PauseTiming();
        ShellState::reset();
        state.ResumeTiming();
        timer.timeOurs(state, [] { benchmark::DoNotOptimize(Player::getInstance()); });
        timer.timeTwin([&] { benchmark::DoNotOptimize(twin.readEach(rows)); });
    }
    timer.report(state);
}

static void settlementOneBatch(benchmark::State& state) { settlement(state, true); }
static void settlementSingleSaves(benchmark::State& state) { settlement(state, false); }

BENCHMARK(firstRunProfile)->Name("first_run_profile")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(profileLoad)->Name("profile_load")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(settlementOneBatch)->Name("settlement_20_keys_one_batch")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(settlementSingleSaves)
    ->Name("settlement_20_keys_single_saves")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
