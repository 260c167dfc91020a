/*
 * Keeps values in one map and makes a batch undoable by copying that map when it begins. Writes go
 * straight into the live map, so reads see them before the commit; committing drops the copy,
 * rolling back restores it. Batches do not nest.
 */
#include "engine/store/MemoryStore.h"

#include "engine/base/Log.h"

namespace qh {

bool MemoryStore::has(const std::string& key) const { return entries_.count(key) != 0; }

bool MemoryStore::flush() { return true; }

bool MemoryStore::beginBatch() {
    if (batchStart_) {
        Log::error("store (memory): a batch is already open");
        return false;
    }
    batchStart_ = entries_;
    return true;
}

bool MemoryStore::commitBatch() {
    if (!batchStart_) {
        Log::error("store (memory): commit without an open batch");
        return false;
    }
    batchStart_.reset();
    return true;
}

void MemoryStore::rollbackBatch() {
    if (!batchStart_) {
        Log::error("store (memory): rollback without an open batch");
        return;
    }
    entries_ = std::move(*batchStart_);
    // A moved-from optional still counts as set, so this reset is what closes the batch.
    batchStart_.reset();
}

ValueMap MemoryStore::dump() const { return entries_; }

bool MemoryStore::write(const std::string& key, const Value& value) {
    entries_[key] = value;
    return true;
}

Value MemoryStore::read(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? Value() : it->second;
}

} // namespace qh
