// Folds an SQLite file's write-ahead log into its main file on a thread of its own, through a
// connection of its own, so that the caller never waits on the checkpoint's syncs. The fold is
// passive: it takes no lock a writer waits on, and leaves what a reader still needs for later.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace qh {

class BackgroundCheckpoint {
public:
    /// The file is opened on the thread at the first request.
    explicit BackgroundCheckpoint(std::string path);
    /// Waits for a fold under way, then closes the thread's connection.
    ~BackgroundCheckpoint();
    BackgroundCheckpoint(const BackgroundCheckpoint&) = delete;
    BackgroundCheckpoint& operator=(const BackgroundCheckpoint&) = delete;

    /// Asks for a fold and returns at once; requests made while one runs fold once after it.
    /// False when the last fold failed (its reason is given once, in `problem`).
    bool request(std::string& problem);
    /// Folds done so far.
    int folds() const;
    /// Commits page one with the bytes it holds, so that a log due to be started (none yet, or all
    /// of it folded) starts now and its header is synced here, not at the next save. False when
    /// another connection was writing; nothing is done then.
    static bool startLog(sqlite3* db);

private:
    void run();
    /// One passive checkpoint; the failure's text, empty when it went well.
    std::string fold();

    const std::string path_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    int folds_ = 0;
    std::string problem_;
    std::thread thread_;
};

} // namespace qh
