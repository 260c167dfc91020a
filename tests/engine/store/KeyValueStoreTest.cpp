// Behaviour both backends share, run against each.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "support/TempDirectory.h"
#include "ValuePrinter.h"
#include "engine/app/EngineState.h"

#include <functional>
#include <memory>

namespace qh {
namespace {

// One row of the parameter table. The name ends up in the test's name, so it must be unique and
// made of letters, digits or underscores; make builds a new store, using the directory only if the
// backend needs a file.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempDirectory&)> make;
};

const Backend kBackends[] = {
    {"Memory", [](const TempDirectory&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite", [](const TempDirectory& dir) { return std::make_unique<SqliteStore>(dir.file("s.sqlite")); }},
};

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        resetEngineState();
        store = GetParam().make(dir);
        ASSERT_TRUE(store);
    }
    TempDirectory dir;
    LogCapture log;
    // Declared after dir and log, so it is destroyed first: a file-backed store closes while its
    // directory object still exists, and errors it logs on closing still meet a live capture.
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(KeyValueStoreTest, TypedValuesReadBackAsStored) {
    EXPECT_TRUE(store->setBool("sound", true));
    EXPECT_TRUE(store->setInt("gold", -1234567));
    EXPECT_TRUE(store->setDouble("volume", 0.1));
    EXPECT_TRUE(store->setString("name", "Digger"));
    EXPECT_TRUE(store->getBool("sound", false));
    EXPECT_EQ(store->getInt("gold", 0), -1234567);
    // Exact equality on purpose: 0.1 has no exact binary form, so a detour through shortened text
    // could change it.
    EXPECT_EQ(store->getDouble("volume", 0), 0.1);
    EXPECT_EQ(store->getString("name", ""), "Digger");
    EXPECT_TRUE(store->has("gold"));
    EXPECT_FALSE(store->has("silver"));
    EXPECT_EQ(store->dump(), (ValueMap{{"sound", true}, {"gold", -1234567}, {"volume", 0.1}, {"name", "Digger"}}));

    // A key written again takes the new value and type.
    EXPECT_TRUE(store->setString("gold", "lots"));
    EXPECT_EQ(store->dump().at("gold"), Value("lots"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_P(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_TRUE(store->getBool("absent", true));
    EXPECT_FALSE(store->getBool("absent", false));
    EXPECT_EQ(store->getInt("absent", 42), 42);
    EXPECT_EQ(store->getDouble("absent", 2.5), 2.5);
    EXPECT_EQ(store->getString("absent", "none"), "none");
    // Reading with a default must not write that default into the store.
    EXPECT_TRUE(store->dump().empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_P(KeyValueStoreTest, OtherTypesConvertLenientlyOrGiveTheDefault) {
    store->setInt("int", 7);
    store->setDouble("double", 2.9);
    store->setBool("bool", true);
    store->setString("numeric", "12");
    store->setString("yes", "yes");
    store->setString("word", "abc");

    EXPECT_EQ(store->getString("int", ""), "7");
    EXPECT_EQ(store->getDouble("int", 0), 7.0);
    EXPECT_TRUE(store->getBool("int", false));
    // The fraction is cut off, so 2.9 gives 2 and not 3.
    EXPECT_EQ(store->getInt("double", 0), 2);
    EXPECT_EQ(store->getInt("bool", 0), 1);
    EXPECT_EQ(store->getString("bool", ""), "true");
    EXPECT_EQ(store->getInt("numeric", 0), 12);
    EXPECT_EQ(store->getDouble("numeric", 0), 12.0);
    EXPECT_TRUE(store->getBool("yes", false));
    EXPECT_EQ(store->getInt("word", -1), -1);
    EXPECT_EQ(store->getDouble("word", -1.5), -1.5);
    // Asked with both defaults, because a single check could not tell "gave the default" from
    // "always converts to the same bool".
    EXPECT_TRUE(store->getBool("word", true));
    EXPECT_FALSE(store->getBool("word", false));
}

TEST_P(KeyValueStoreTest, BatchLandsWhole) {
    store->setInt("kept", 1);

    ASSERT_TRUE(store->beginBatch());
    store->setInt("kept", 2);
    store->setString("dropped", "x");
    store->rollbackBatch();
    // The rollback undoes both kinds of change: the overwritten key is back at 1 and the key added
    // in the batch is gone.
    EXPECT_EQ(store->dump(), (ValueMap{{"kept", 1}}));

    ASSERT_TRUE(store->beginBatch());
    store->setInt("kept", 3);
    store->setBool("landed", true);
    EXPECT_TRUE(store->commitBatch());
    EXPECT_EQ(store->dump(), (ValueMap{{"kept", 3}, {"landed", true}}));
    EXPECT_TRUE(log.errors().empty());
}

TEST_P(KeyValueStoreTest, MisusedBatchIsLoggedAndRefused) {
    EXPECT_FALSE(store->commitBatch());
    // Returns nothing, so the misuse shows only in the error count below.
    store->rollbackBatch();
    ASSERT_TRUE(store->beginBatch());
    // The second begin is refused without harming the first batch, which stays open and still
    // commits below.
    EXPECT_FALSE(store->beginBatch());
    store->setInt("inner", 1);
    EXPECT_TRUE(store->commitBatch());
    EXPECT_EQ(store->getInt("inner", 0), 1);
    // Commit without a batch, rollback without a batch and the nested begin make three errors; the
    // two counts below split them as 2 + 1.
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(log.countErrors("without an open batch"), 2);
    EXPECT_EQ(log.countErrors("already open"), 1);
}

// Runs the tests above once per backend and ends their names with the backend's, as in
// BatchLandsWhole/Memory.
INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreSharedTest, DefaultsToMemoryAndCanBeReplaced) {
    KeyValueStore::shared().setInt("probe", 5);
    EXPECT_NE(dynamic_cast<MemoryStore*>(&KeyValueStore::shared()), nullptr);

    TempDirectory dir;
    KeyValueStore::install(std::make_unique<SqliteStore>(dir.file("shared.sqlite")));
    EXPECT_NE(dynamic_cast<SqliteStore*>(&KeyValueStore::shared()), nullptr);
    // Installing a store replaces the shared one without copying its entries across.
    EXPECT_FALSE(KeyValueStore::shared().has("probe"));

    // Null asks for the default again. It also drops the SQLite store before the directory holding
    // its file goes out of scope.
    KeyValueStore::install(nullptr);
    EXPECT_NE(dynamic_cast<MemoryStore*>(&KeyValueStore::shared()), nullptr);
    // The memory store is a new one: "probe" from the start of the test does not come back.
    EXPECT_TRUE(KeyValueStore::shared().dump().empty());
}

} // namespace
} // namespace qh
