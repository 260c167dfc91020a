// The in-memory twin of SqliteStore: same rules, nothing on disk.
#pragma once

#include <optional>

#include "engine/store/KeyValueStore.h"

namespace qh {

class MemoryStore : public KeyValueStore {
public:
    bool has(const std::string& key) const override;
    /// Nothing to write; always true.
    bool flush() override;
    bool beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;
    ValueMap dump() const override;

protected:
    bool write(const std::string& key, const Value& value) override;
    Value read(const std::string& key) const override;

private:
    ValueMap entries_;
    /// The entries as they were when the open batch began.
    std::optional<ValueMap> batchStart_;
};

} // namespace qh
