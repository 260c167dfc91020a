#include "engine/store/SqliteStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <system_error>
#include <thread>

namespace qh {

namespace {

// Stored in the file: keep these numbers stable.
enum Kind { KindBool = 1, KindInt = 2, KindDouble = 3, KindString = 4 };

// checkContents() compares this text character for character with the file's schema, so changing
// even one space makes existing files count as damaged. The value column has no declared type, so
// SQLite keeps the storage class a value was bound with: 2.0 comes back as a float, which
// decodeRow() relies on. WITHOUT ROWID keeps the key's index out of the schema table, leaving the
// single row that checkContents() expects.
constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

// The background fold's connection holds the write lock for the length of one small commit. A
// write that meets it waits in short steps, two seconds at most: SQLite's own timeout sleeps 1, 2,
// 5, 10 ms and more, keeping the game thread many times longer than the commit it waits on.
int waitForTheLock(void*, int tries) {
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point since;
    if (tries == 0) since = Clock::now();
    if (Clock::now() - since > std::chrono::seconds(2)) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return 1;
}

// Extended codes carry the primary code in their low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff is
// 11, SQLITE_CORRUPT. Other errors, such as a lock, are not damage, so the file stays where it is.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Resets and clears a cached statement when the scope ends.
struct StatementScope {
    sqlite3_stmt* statement;
    // Keys are bound by pointer (SQLITE_STATIC), so the bindings must go before the caller's
    // string does. The reset also ends the read that a statement stopped on a row would hold open.
    ~StatementScope() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    OpenResult result = openFile(path_);
    if (result == OpenResult::Damaged) {
        close();
        Log::error("store %s: damaged file (%s)", path_.c_str(), problem_.c_str());
        result = moveAside() ? openFile(path_) : OpenResult::Failed;
        if (result == OpenResult::Damaged) problem_ = "fresh file still unusable: " + problem_;
    }
    if (result == OpenResult::Ready && !sqlite3_db_readonly(db_, "main")) return;
    if (result == OpenResult::Ready) {
        problem_ = "the file is read-only";
    } else {
        close();
        // The saved progress may still be readable where nothing can be written beside it.
        if (std::filesystem::exists(path_) && openSaved() != OpenResult::Ready) close();
    }
    if (db_ && playCopy()) return;
    close();
    // One line, then a working store: the player can still play, only nothing is kept.
    Log::error("store %s: cannot open (%s); the game runs without saving", path_.c_str(), problem_.c_str());
    if (openFile(":memory:") != OpenResult::Ready) {
        Log::error("store %s: no store in memory either (%s)", path_.c_str(), problem_.c_str());
        close();
    }
}

SqliteStore::~SqliteStore() {
    checkpointer_.reset();
    if (inBatch_) rollbackBatch();
    // Leaves the main file whole, without a log beside it.
    if (db_ && saving_) fold(false);
    close();
}

SqliteStore::OpenResult SqliteStore::openFile(const std::string& file) {
    saving_ = file != ":memory:";
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // The file may come from anywhere: no schema tricks may run our statements elsewhere.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_handler(db_, waitForTheLock, nullptr);

    OpenResult contents = checkContents();
    if (contents != OpenResult::Ready) return contents;

    if (OpenResult logged = useLog(); logged != OpenResult::Ready) return logged;
    // The log is made, and its header synced, while the game starts rather than at its first save.
    if (saving_) BackgroundCheckpoint::startLog(db_);

    return prepareStatements();
}

SqliteStore::OpenResult SqliteStore::useLog() {
    // WAL with normal syncs: a commit is in the log when it returns, so it outlives a kill or a
    // crash of the process without a checkpoint, and the game thread waits on no fsync at a save.
    // Only a power cut may lose the last commits; the file stays whole either way.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        int rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ready;
}

SqliteStore::OpenResult SqliteStore::prepareStatements() {
    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } prepared[] = {
        {&select_, "SELECT key, kind, value FROM entries WHERE key = ?1"},
        {&upsert_, "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&selectAll_, "SELECT key, kind, value FROM entries ORDER BY key"},
    };
    for (auto& p : prepared) {
        int rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ready;
}

SqliteStore::OpenResult SqliteStore::fail(int rc) {
    // Copied now, because closing the handle loses the message. Without a handle only the code can
    // be put into words.
    problem_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
}

SqliteStore::OpenResult SqliteStore::openSaved() {
    const std::string problem = problem_;
    // Without a -shm file beside it, a log-mode file in a read-only folder opens only as immutable.
    for (const std::string& name : {path_, "file:" + path_ + "?immutable=1"}) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK && checkContents() == OpenResult::Ready) {
            problem_ = problem;
            return OpenResult::Ready;
        }
        close();
    }
    problem_ = problem;
    return OpenResult::Failed;
}

bool SqliteStore::playCopy() {
    sqlite3* memory = nullptr;
    int rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_backup* backup = rc == SQLITE_OK ? sqlite3_backup_init(memory, "main", db_, "main") : nullptr;
    rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        sqlite3_close_v2(memory);
        return false;
    }
    // Nothing more goes to the file: its background fold stops with it.
    checkpointer_.reset();
    close();
    db_ = memory;
    saving_ = false;
    if (prepareStatements() != OpenResult::Ready) return false;
    Log::error("store %s: cannot save (%s); playing the saved progress; nothing will be saved", path_.c_str(),
               problem_.c_str());
    return true;
}

bool SqliteStore::cannotSave(int rc) const {
    const int primary = rc & 0xff;
    return saving_ && (primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR ||
                       primary == SQLITE_CANTOPEN);
}

bool SqliteStore::playCopyAfter() {
    problem_ = sqlite3_errmsg(db_);
    const bool wasInBatch = inBatch_;
    std::vector<std::pair<std::string, Value>> batch = std::move(batchWrites_);
    batchWrites_.clear();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inBatch_ = false;
    if (!playCopy()) {
        close();
        return false;
    }
    if (!wasInBatch) return true;
    // The copy holds what was committed: the batch so far is written again, inside a batch.
    if (!beginBatch()) return false;
    for (const auto& [key, value] : batch) {
        if (!write(key, value)) return false;
    }
    return true;
}

SqliteStore::OpenResult SqliteStore::checkContents() {
    sqlite3_stmt* schema = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &schema, nullptr);
    int objects = 0;
    bool ours = true;
    while (rc == SQLITE_OK && (rc = sqlite3_step(schema)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        ++objects;
        auto text = [&](int column) {
            const unsigned char* s = sqlite3_column_text(schema, column);
            return std::string(s ? reinterpret_cast<const char*>(s) : "");
        };
        ours = ours && text(0) == "table" && text(1) == "entries" && text(2) == kCreateTable;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) problem_ = sqlite3_errmsg(db_);
    sqlite3_finalize(schema);
    if (rc != SQLITE_OK) return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    if (objects == 0) {
        // A new file takes its table through the log: made in the rollback journal, the table and
        // the switch to the log would be two transactions of four syncs each, at the first launch.
        // The switch itself writes the file's first page unsynced: the file holds nothing to lose,
        // and one torn by a power cut is moved aside at the next start like any damaged file.
        rc = sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        OpenResult logged = useLog();
        if (logged != OpenResult::Ready) return logged;
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? OpenResult::Ready : fail(rc);
    }
    if (objects != 1 || !ours) {
        problem_ = "not a store: unexpected schema";
        return OpenResult::Damaged;
    }

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* s = sqlite3_column_text(check, 0);
        verdict = s ? reinterpret_cast<const char*>(s) : "";
        rc = SQLITE_OK;
    } else {
        problem_ = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK) return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    if (verdict != "ok") {
        problem_ = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

// Takes the first free name from "<path>.damaged-1" to "<path>.damaged-1000", so earlier damaged
// files are kept. On false the constructor goes on in memory.
bool SqliteStore::moveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !ec) break;
        if (ec || n == 1000) {
            Log::error("store %s: cannot find a name to move the damaged file to", path_.c_str());
            return false;
        }
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::error("store %s: cannot move the damaged file to %s: %s", path_.c_str(), aside.c_str(),
                   ec.message().c_str());
        return false;
    }
    // A log left beside the old file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    fs::remove(path_ + "-shm", ec);
    Log::error("store %s: moved the damaged file to %s; starting fresh", path_.c_str(), aside.c_str());
    return true;
}

// Can be called again or on a half-opened store. Statements go first, because sqlite3_close_v2
// puts off the real close while some are left.
void SqliteStore::close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &selectAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStore::exec(const char* sql, const char* what) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && cannotSave(rc)) return playCopyAfter() && exec(sql, what);
    if (rc != SQLITE_OK) {
        logFailure(what);
        return false;
    }
    return true;
}

void SqliteStore::logFailure(const char* what, const std::string& key) const {
    if (!db_) {
        // Said once: a closed store fails every call, and the profile makes hundreds.
        if (!closedReported_) Log::error("store %s: not open; nothing is read or saved", path_.c_str());
        closedReported_ = true;
        return;
    }
    // This is the connection's latest error, so no other SQLite call may come between the failure
    // and this line.
    const char* message = sqlite3_errmsg(db_);
    if (key.empty()) {
        Log::error("store %s: %s: %s", path_.c_str(), what, message);
    } else {
        Log::error("store %s: %s \"%s\": %s", path_.c_str(), what, key.c_str(), message);
    }
}

bool SqliteStore::has(const std::string& key) const {
    if (!db_) {
        logFailure("cannot read", key);
        return false;
    }
    StatementScope scope{select_};
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) logFailure("cannot read", key);
    return false;
}

bool SqliteStore::flush() { return fold(saving_); }

bool SqliteStore::fold(bool beginLogAgain) {
    if (!db_) {
        logFailure("cannot flush");
        return false;
    }
    if (inBatch_) {
        Log::error("store %s: cannot flush inside a batch", path_.c_str());
        return false;
    }
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && cannotSave(rc)) return playCopyAfter();
    if (rc != SQLITE_OK) {
        logFailure("cannot flush");
        return false;
    }
    // The emptied log is begun again here, where the caller waits on syncs anyway, and not by the next save.
    if (beginLogAgain) BackgroundCheckpoint::startLog(db_);
    return true;
}

bool SqliteStore::flushInBackground() {
    if (!db_ || !saving_) return flush();
    if (!checkpointer_) checkpointer_ = std::make_unique<BackgroundCheckpoint>(path_);
    std::string problem;
    if (checkpointer_->request(problem)) return true;
    Log::error("store %s: cannot flush in the background (%s)", path_.c_str(), problem.c_str());
    return false;
}

bool SqliteStore::beginBatch() {
    if (!db_) {
        logFailure("cannot begin a batch");
        return false;
    }
    if (inBatch_) {
        Log::error("store %s: a batch is already open", path_.c_str());
        return false;
    }
    if (!exec("BEGIN IMMEDIATE", "cannot begin a batch")) return false;
    inBatch_ = true;
    batchFailed_ = false;
    batchWrites_.clear();
    return true;
}

bool SqliteStore::commitBatch() {
    if (!inBatch_) {
        Log::error("store %s: commit without an open batch", path_.c_str());
        return false;
    }
    if (batchFailed_) {
        inBatch_ = false;
        Log::error("store %s: batch dropped because a write in it failed", path_.c_str());
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", "cannot roll back a batch");
        return false;
    }
    // Still in the batch while it commits, so that a copy taken on failure writes it again.
    const bool committed = exec("COMMIT", "cannot commit a batch");
    inBatch_ = false;
    batchWrites_.clear();
    if (committed) return true;
    if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK", "cannot roll back a batch");
    return false;
}

void SqliteStore::rollbackBatch() {
    if (!inBatch_) {
        Log::error("store %s: rollback without an open batch", path_.c_str());
        return;
    }
    inBatch_ = false;
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", "cannot roll back a batch");
}

ValueMap SqliteStore::dump() const {
    ValueMap all;
    if (!db_) {
        logFailure("cannot read the store");
        return all;
    }
    StatementScope scope{selectAll_};
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
        if (!key) continue;
        std::string k(key, static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
        Value v = decodeRow(selectAll_, k);
        if (!v.isNone()) all[k] = std::move(v);
    }
    // An error part way is logged, and the entries read so far are still returned.
    if (rc != SQLITE_DONE) logFailure("cannot read the store");
    return all;
}

bool SqliteStore::write(const std::string& key, const Value& value) {
    if (!db_) {
        logFailure("cannot write", key);
        return false;
    }
    StatementScope scope{upsert_};
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (value.type()) {
    case Value::Type::Bool:
        sqlite3_bind_int(upsert_, 2, KindBool);
        sqlite3_bind_int(upsert_, 3, value.asBool() ? 1 : 0);
        break;
    case Value::Type::Int:
        sqlite3_bind_int(upsert_, 2, KindInt);
        sqlite3_bind_int(upsert_, 3, value.asInt());
        break;
    case Value::Type::Double:
        sqlite3_bind_int(upsert_, 2, KindDouble);
        sqlite3_bind_double(upsert_, 3, value.asDouble());
        break;
    default: {
        std::string text = value.asString();
        sqlite3_bind_int(upsert_, 2, KindString);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE && cannotSave(rc)) {
        sqlite3_reset(upsert_);
        return playCopyAfter() && write(key, value);
    }
    if (rc != SQLITE_DONE) {
        logFailure("cannot write", key);
        if (inBatch_) batchFailed_ = true;
        return false;
    }
    if (inBatch_ && saving_) batchWrites_.emplace_back(key, value);
    return true;
}

Value SqliteStore::read(const std::string& key) const {
    if (!db_) {
        logFailure("cannot read", key);
        return {};
    }
    StatementScope scope{select_};
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    // The Value is built before the scope resets the statement, which would invalidate the
    // column's text pointer.
    if (rc == SQLITE_ROW) return decodeRow(select_, key);
    if (rc != SQLITE_DONE) logFailure("cannot read", key);
    return {};
}

Value SqliteStore::decodeRow(sqlite3_stmt* row, const std::string& key) const {
    int kind = sqlite3_column_int(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (kind == KindBool && storage == SQLITE_INTEGER) return Value(sqlite3_column_int64(row, 2) != 0);
    if (kind == KindInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 n = sqlite3_column_int64(row, 2);
        if (n >= INT_MIN && n <= INT_MAX) return Value(static_cast<int>(n));
    }
    if (kind == KindDouble && storage == SQLITE_FLOAT) return Value(sqlite3_column_double(row, 2));
    if (kind == KindString && storage == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        if (text) return Value(std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    Log::error("store %s: entry \"%s\" is damaged (kind %d, storage %d); ignored", path_.c_str(), key.c_str(), kind,
               storage);
    return {};
}

} // namespace qh
