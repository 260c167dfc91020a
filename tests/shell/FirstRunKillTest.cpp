// A first start killed part-way: a child process writes the first-run profile
// into an SQLite store that kills it (SIGKILL) at a chosen point; the parent
// then finds either no profile or a whole one, never part of one.
#include "Classes/shell/DateManger.h"

#include "engine/store/SqliteStore.h"

#include "Classes/shell/Player.h"
#include "Classes/shell/SaveBatch.h"

#include "FirstRunProfile.h"
#include "ShellStateFixture.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace qh {
namespace {

/// An SQLite store that kills its process before the write with the given number
/// (0 = the first), or at the commit or flush that follows the writes.
class KillingStore : public SqliteStore {
public:
    enum class At { Write, Commit, Flush };
    KillingStore(std::string path, At at, int write) : SqliteStore(std::move(path)), at_(at), killAt_(write) {}

    bool commitBatch() override {
        if (at_ == At::Commit) std::raise(SIGKILL);
        return SqliteStore::commitBatch();
    }
    bool flush() override {
        if (at_ == At::Flush) std::raise(SIGKILL);
        return SqliteStore::flush();
    }

protected:
    bool write(const std::string& key, const Value& value) override {
        if (at_ == At::Write && writes_++ == killAt_) std::raise(SIGKILL);
        return SqliteStore::write(key, value);
    }

private:
    At at_;
    int killAt_;
    int writes_ = 0;
};

class FirstRunKillTest : public ShellStateTest {
protected:
    void SetUp() override {
        ShellStateTest::SetUp();
        char pattern[] = "/tmp/qh-first-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        ShellStateTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    /// Runs a first start in a child on a killing store; returns the child's wait status.
    int runChild(const std::string& path, KillingStore::At at, int write) {
        const pid_t child = fork();
        if (child == 0) {
            KeyValueStore::install(std::make_unique<KillingStore>(path, at, write));
            Player::getInstance();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    std::string dir_;
};

TEST_F(FirstRunKillTest, AKilledFirstStartLeavesNoProfileOrAWholeOne) {
    const int keyCount = static_cast<int>(expectedFirstRunProfile(0, "").size());
    struct Case {
        KillingStore::At at;
        int write;
        bool whole;
    } cases[] = {
        {KillingStore::At::Write, 0, false},
        {KillingStore::At::Write, 1, false},
        {KillingStore::At::Write, keyCount / 3, false},
        {KillingStore::At::Write, keyCount / 2, false},
        {KillingStore::At::Write, keyCount - 2, false}, // before the device id
        {KillingStore::At::Write, keyCount - 1, false}, // before the marker
        {KillingStore::At::Commit, 0, false},
        {KillingStore::At::Flush, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = dir_ + "/profile" + std::to_string(n++) + ".db";
        const int status = runChild(path, c.at, c.write);
        ASSERT_TRUE(WIFSIGNALED(status)) << "write " << c.write;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        auto store = std::make_unique<SqliteStore>(path);
        ASSERT_TRUE(store->isOpen());
        ValueMap found = store->dump();
        if (c.whole) {
            EXPECT_EQ(found, expectedFirstRunProfile(kTodayStamp, found["device_id"].asString()))
                << "write " << c.write;
        } else {
            EXPECT_TRUE(found.empty()) << "write " << c.write << ": " << found.size() << " keys";
        }

        // The next start completes the profile.
        KeyValueStore::install(std::move(store));
        ShellState::reset();
        Player::getInstance();
        found = KeyValueStore::shared().dump();
        EXPECT_EQ(found, expectedFirstRunProfile(kTodayStamp, found["device_id"].asString())) << "write " << c.write;
        ShellState::reset();
        KeyValueStore::install(nullptr);
    }
}

TEST_F(FirstRunKillTest, AnUnkilledFirstStartOnSqliteLeavesTheWholeProfile) {
    const std::string path = dir_ + "/profile.db";
    const int status = runChild(path, KillingStore::At::Write, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    SqliteStore store(path);
    ValueMap found = store.dump();
    EXPECT_EQ(found, expectedFirstRunProfile(kTodayStamp, found["device_id"].asString()));
}

TEST_F(FirstRunKillTest, SavesOfAKilledProcessAreKeptWithoutACheckpoint) {
    const std::string path = dir_ + "/profile.db";
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore::install(std::make_unique<SqliteStore>(path));
        Player& player = *Player::getInstance();
        player.setGateOpenStatusByGateId(2, true);
        {
            SaveBatch settlement("settlement");
            player.setGateLeverStatusByGateId(1, 3);
            player.appendPropNum(1, 700);
            player.savePropNum(1);
        }
        std::raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStore store(path);
    EXPECT_TRUE(store.getBool("gate_on_2", false));
    EXPECT_EQ(store.getInt("gate_lever_1", 0), 3);
    EXPECT_EQ(store.getInt("player_propid_1", 0), 700);
}

} // namespace
} // namespace qh
