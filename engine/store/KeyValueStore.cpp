/*
 * Keeps the process-wide store in a function-local static; install() destroys the previous one, so
 * references from shared() must not be used after it.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/store/MemoryStore.h"

namespace qh {

namespace {
std::unique_ptr<KeyValueStore>& installed() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}
} // namespace

KeyValueStore& KeyValueStore::shared() { return *installed(); }

void KeyValueStore::install(std::unique_ptr<KeyValueStore> store) {
    installed() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

} // namespace qh
