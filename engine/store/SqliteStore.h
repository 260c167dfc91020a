// The key-value store in an SQLite file. One table of (key, kind, value); every
// write outside a batch is its own transaction, a batch is one transaction, and
// the file runs in WAL mode with normal syncs so a committed write survives a
// crash or a kill of the process (a power cut may lose the last ones, never
// the file); a checkpoint (flush) only folds the log into the main file. A file
// that is not a database, or holds another schema, is moved aside as
// "<path>.damaged-<n>" and the store starts empty. A file that can be read
// but not written (read-only, its folder read-only, the disk full, at open or
// later) is copied into memory, said once, and played on without saving. A
// file that cannot be opened at all is logged once and the store lives in
// memory instead, so the game runs on without saving.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/BackgroundCheckpoint.h"
#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qh {

class SqliteStore : public KeyValueStore {
public:
    /// Opens the store file at path, creating it when absent.
    explicit SqliteStore(std::string path);
    /// Checkpoints and closes the file; an open batch is rolled back.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// True when the store is usable (on its file, or in memory when the file could not be opened).
    bool isOpen() const { return db_ != nullptr; }
    /// False when nothing is kept: the file could not be opened or cannot be written.
    bool isSaving() const { return db_ != nullptr && saving_; }
    const std::string& path() const { return path_; }

    bool has(const std::string& key) const override;
    /// Checkpoints the write-ahead log into the main file.
    bool flush() override;
    /// Checkpoints on a thread of its own, passively: the caller waits on no sync.
    bool flushInBackground() override;
    bool beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;
    ValueMap dump() const override;

protected:
    bool write(const std::string& key, const Value& value) override;
    Value read(const std::string& key) const override;

private:
    /// Folds the whole log into the main file, and begins the emptied log again when asked.
    bool fold(bool beginLogAgain);
    enum class OpenResult { Ready, Damaged, Failed };

    OpenResult openFile(const std::string& file);
    /// Notes what failed, for the one line the constructor logs.
    OpenResult fail(int rc);
    /// Puts the file in WAL mode with normal syncs.
    OpenResult useLog();
    OpenResult prepareStatements();
    OpenResult checkContents();
    /// Opens the file only to read it, for a store that cannot be written.
    OpenResult openSaved();
    /// Goes on in a copy in memory of what the open file holds, saying so once.
    bool playCopy();
    /// Whether a failure says the file cannot take writes (read-only, disk full).
    bool cannotSave(int rc) const;
    /// The copy after a failed write, with an open batch carried over.
    bool playCopyAfter();
    bool moveAside();
    void close();
    bool exec(const char* sql, const char* what);
    /// Decodes the (kind, value) columns at index 1 and 2 of a row; none when damaged.
    Value decodeRow(sqlite3_stmt* row, const std::string& key) const;
    void logFailure(const char* what, const std::string& key = {}) const;

    std::string path_;
    std::string problem_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    bool inBatch_ = false;
    bool batchFailed_ = false;
    bool saving_ = true;
    /// What the open batch has written, kept while the file is written.
    std::vector<std::pair<std::string, Value>> batchWrites_;
    mutable bool closedReported_ = false;
    /// Made at the first fold in the background.
    std::unique_ptr<BackgroundCheckpoint> checkpointer_;
};

} // namespace qh
