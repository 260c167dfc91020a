#include "engine/store/BackgroundCheckpoint.h"

#include <sqlite3.h>

namespace qh {

BackgroundCheckpoint::BackgroundCheckpoint(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] { run(); });
}

BackgroundCheckpoint::~BackgroundCheckpoint() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (db_) sqlite3_close_v2(db_);
}

bool BackgroundCheckpoint::request(std::string& problem) {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
    wake_.notify_one();
    problem = std::move(problem_);
    problem_.clear();
    return problem.empty();
}

int BackgroundCheckpoint::folds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return folds_;
}

void BackgroundCheckpoint::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) return;
        wanted_ = false;
        lock.unlock();
        std::string problem = fold();
        lock.lock();
        ++folds_;
        if (!problem.empty()) problem_ = std::move(problem);
    }
}

std::string BackgroundCheckpoint::fold() {
    if (!db_) {
        // The store made and checked the file; this connection only folds its log.
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return why;
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    // A connection finds the log only once it has read the file; a checkpoint before that folds nothing.
    if (sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    int logFrames = 0, folded = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db_);
    // The first commit after a complete fold starts the log afresh: made here, its sync is ours.
    // Without a busy timeout this gives up at once while the store writes; its commit restarts then.
    if (logFrames > 0 && folded == logFrames) startLog(db_);
    return {};
}

bool BackgroundCheckpoint::startLog(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* read = nullptr;
    bool rewritten = false;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        const std::string same = "PRAGMA user_version = " + std::to_string(sqlite3_column_int64(read, 0));
        sqlite3_finalize(read);
        read = nullptr;
        rewritten = sqlite3_exec(db, same.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_finalize(read);
    return sqlite3_exec(db, rewritten ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && rewritten;
}

} // namespace qh
