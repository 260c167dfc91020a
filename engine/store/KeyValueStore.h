// The persistent key-value store the game keeps its profile in. Values are
// typed (bool, int, double, string); a read names the type it wants and gets
// the stored value converted with Value's lenient rules: numbers, bools and
// numeric strings convert to one another, "true"/"false"/"yes"/"no" read as
// bools, and anything that does not convert gives the caller's default.
// Backends: SqliteStore (a file) and MemoryStore (tests, and the default).
// Used from the main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Value.h"

namespace qh {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// Each setter stores the value under the key; false (and an error line) when it could not.
    bool setBool(const std::string& key, bool value) { return write(key, Value(value)); }
    bool setInt(const std::string& key, int value) { return write(key, Value(value)); }
    bool setDouble(const std::string& key, double value) { return write(key, Value(value)); }
    bool setString(const std::string& key, const std::string& value) { return write(key, Value(value)); }

    /// Each getter returns the stored value converted, or the default when absent or unconvertible.
    bool getBool(const std::string& key, bool fallback) const { return read(key).asBool(fallback); }
    int getInt(const std::string& key, int fallback) const { return read(key).asInt(fallback); }
    double getDouble(const std::string& key, double fallback) const { return read(key).asDouble(fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const {
        return read(key).asString(fallback);
    }

    /// The value as stored, with its own type; none when absent or damaged.
    Value value(const std::string& key) const { return read(key); }
    /// True when a value is stored under the key (a damaged one included).
    virtual bool has(const std::string& key) const = 0;
    /// Folds the committed writes into the store's main file; false when that failed.
    /// A committed write is durable without it.
    virtual bool flush() = 0;
    /// The same fold, done where the caller does not wait for it; false when an earlier one failed.
    virtual bool flushInBackground() { return flush(); }

    /// Opens a batch: its writes become visible to others and durable together at commitBatch, or never.
    virtual bool beginBatch() = 0;
    /// Lands the batch; false when it could not, or when a write in it failed (then nothing lands).
    virtual bool commitBatch() = 0;
    /// Drops every write of the open batch.
    virtual void rollbackBatch() = 0;

    /// The whole store, key by key (damaged entries are logged and left out).
    virtual ValueMap dump() const = 0;

    /// The store installed for the process; an in-memory store until one is installed.
    static KeyValueStore& shared();
    /// Installs the process-wide store (null restores a fresh in-memory store).
    static void install(std::unique_ptr<KeyValueStore> store);

protected:
    /// Stores a bool, int, double or string value; false when it could not be written.
    virtual bool write(const std::string& key, const Value& value) = 0;
    /// The stored value, or a none value when absent or unreadable.
    virtual Value read(const std::string& key) const = 0;
};

} // namespace qh
