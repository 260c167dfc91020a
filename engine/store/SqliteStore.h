// The key-value store in an SQLite file. One table of (key, kind, value); every
// write outside a batch is its own transaction, a batch is one transaction, and
// the file runs in WAL mode with full syncs so a committed write survives a
// crash. A file that is not a database, or holds another schema, is moved aside
// as "<path>.damaged-<n>" and the store starts empty. A file that cannot be
// opened at all leaves a store whose every call logs and fails.
#pragma once

#include <string>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qh {

class SqliteStore : public KeyValueStore {
public:
    /// Opens the store file at path, creating it when absent.
    explicit SqliteStore(std::string path);
    /// Closes the file; an open batch is rolled back.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// True when the file is open and usable.
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    bool has(const std::string& key) const override;
    /// Checkpoints the write-ahead log into the main file.
    bool flush() override;
    bool beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;
    ValueMap dump() const override;

protected:
    bool write(const std::string& key, const Value& value) override;
    Value read(const std::string& key) const override;

private:
    enum class OpenResult { Ready, Damaged, Failed };

    OpenResult openFile();
    OpenResult checkContents();
    bool moveAside();
    void close();
    bool exec(const char* sql, const char* what);
    /// Decodes the (kind, value) columns at index 1 and 2 of a row; none when damaged.
    Value decodeRow(sqlite3_stmt* row, const std::string& key) const;
    void logFailure(const char* what, const std::string& key = {}) const;

    std::string path_;
    std::string damage_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    bool inBatch_ = false;
    bool batchFailed_ = false;
};

} // namespace qh
