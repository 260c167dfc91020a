/*
 * Checks a key-value store kept in SQLite against real files in a temporary directory, from typed
 * values and write-ahead log handling to damaged files and storage that refuses writes. A test
 * typically writes through one store, then opens a second store, a copied main file or raw bytes
 * to see what reached the disk. Many stores sit in their own block because the close at its end
 * folds the log, and the next step depends on that. The fixture supplies the directory, the path
 * and the captured log, whose error count is part of what is expected. The last tests change the
 * effective user and the file size limit for the whole process, so those guards must be undone in
 * reverse order.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/store/BackgroundCheckpoint.h"
#include "engine/store/SqliteStore.h"
#include "support/TempDirectory.h"
#include "ValuePrinter.h"
#include "engine/app/EngineState.h"

#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

namespace qh {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error. The log header check
// further down relies on this to notice that no log exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the caller's next line.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

/// Runs SQL straight on a file, bypassing the store, to build files the store did not write.
void rawExec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngineState(); }
    TempDirectory dir;
    // Built from dir, so it must stay declared after it. Members are destroyed in reverse order,
    // which keeps the directory in place until the other two are gone.
    std::string path = dir.file("profile.sqlite");
    LogCapture log;
};

TEST_F(SqliteStoreTest, EveryTypeSurvivesReopen) {
    const std::string hostile = "it's \"quoted\"'); DROP TABLE entries; --";
    // The length is given because a plain literal would stop at the nul: 3 characters, the nul and
    // 6 more make 10.
    const std::string binary("nul\0inside", 10);
    // The values sit at the edges of their types: 4.9e-324 is the smallest positive double and
    // would become 0 if it were rounded on the way through. The hostile text serves as a value and
    // as a key, since both have to reach SQL unharmed.
    const ValueMap expected = {
        {"flag.on", true},           {"flag.off", false},       {"int.max", INT_MAX},      {"int.min", INT_MIN},
        {"double.tenth", 0.1},       {"double.huge", 1e308},    {"double.tiny", 4.9e-324}, {"string.empty", ""},
        {"string.hostile", hostile}, {"string.binary", binary}, {"string.utf8", "金币 ✓"}, {hostile, "key with quotes"},
        {"", "empty key"},
    };
    {
        SqliteStore store(path);
        ASSERT_TRUE(store.isOpen());
        for (const auto& [key, value] : expected) {
            switch (value.type()) {
            case Value::Type::Bool: EXPECT_TRUE(store.setBool(key, value.asBool())); break;
            case Value::Type::Int: EXPECT_TRUE(store.setInt(key, value.asInt())); break;
            case Value::Type::Double: EXPECT_TRUE(store.setDouble(key, value.asDouble())); break;
            default: EXPECT_TRUE(store.setString(key, value.asString())); break;
            }
        }
    }
    // The first store has closed by now, so what is read here comes from the file and not from
    // that store's memory.
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.dump(), expected);
    EXPECT_EQ(reopened.getString("string.binary", ""), binary);
    EXPECT_EQ(reopened.getDouble("double.tiny", 0), 4.9e-324);
    EXPECT_TRUE(log.errors().empty());
}

// A write that meets another connection's open write (the background fold's commit) waits for it
// and then goes through: neither lost nor reported as failed.
TEST_F(SqliteStoreTest, AWriteWaitsForAnotherConnectionsCommit) {
    SqliteStore store(path);
    store.setInt("gold", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write
    // and leave nothing for the store to meet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread committer([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Runs while the other connection still holds the lock for about 30 ms. Without a wait, SQLite
    // would answer busy straight away.
    store.setInt("gold", 2);
    // The thread uses the other connection until its COMMIT returns, so it must be joined before
    // that connection is closed.
    committer.join();
    sqlite3_close(other);
    EXPECT_EQ(store.getInt("gold", 0), 2);
    EXPECT_EQ(SqliteStore(path).dump(), (ValueMap{{"gold", 2}}));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SqliteStoreTest, FlushPutsEveryWriteInTheMainFile) {
    SqliteStore store(path);
    store.setInt("gold", 10);
    ASSERT_TRUE(store.beginBatch());
    store.setInt("gate", 4);
    ASSERT_TRUE(store.commitBatch());
    ASSERT_TRUE(store.flush());

    // Opened without its write-ahead log, the main file alone must hold everything.
    std::string copy = dir.file("copy.sqlite");
    fs::copy_file(path, copy);
    SqliteStore alone(copy);
    EXPECT_EQ(alone.dump(), (ValueMap{{"gate", 4}, {"gold", 10}}));
    EXPECT_TRUE(log.errors().empty());
}

/// Waits until the checkpoint has folded `count` times; false when it did not within ten seconds.
bool waitForFolds(const BackgroundCheckpoint& checkpoint, int count) {
    // Each round sleeps at least a millisecond, so the wait can run somewhat past ten seconds. A
    // fold that failed is counted too, as the missing folder test shows, so reaching the count
    // does not prove success.
    for (int i = 0; i < 10000 && checkpoint.folds() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Reads the counter again, so that a fold finishing during the last sleep still counts.
    return checkpoint.folds() >= count;
}

TEST_F(SqliteStoreTest, AFoldOnItsOwnThreadPutsTheWritesInTheMainFile) {
    SqliteStore store(path);
    store.setInt("gold", 10);
    int copies = 0;
    auto mainFileAlone = [&] {
        // Each call copies to a new name, 1.sqlite and then 2.sqlite, because copy_file throws
        // when the target exists. The log is not copied, so only folded writes can show up.
        std::string copy = dir.file(std::to_string(++copies) + ".sqlite");
        fs::copy_file(path, copy);
        return SqliteStore(copy).dump();
    };
    EXPECT_EQ(mainFileAlone(), ValueMap{}) << "the write is still in the log only";

    BackgroundCheckpoint checkpoint(path);
    std::string problem;
    // A request returns before its fold is done, so each one is followed by a wait before the main
    // file is looked at.
    ASSERT_TRUE(checkpoint.request(problem));
    ASSERT_TRUE(waitForFolds(checkpoint, 1));
    EXPECT_EQ(mainFileAlone(), (ValueMap{{"gold", 10}}));

    store.setInt("gate", 4);
    // True here also means that the first fold went well, since a failure is reported by the
    // request that follows it.
    ASSERT_TRUE(checkpoint.request(problem)) << problem;
    ASSERT_TRUE(waitForFolds(checkpoint, 2));
    EXPECT_EQ(mainFileAlone(), (ValueMap{{"gate", 4}, {"gold", 10}}));
    EXPECT_EQ(store.dump(), (ValueMap{{"gate", 4}, {"gold", 10}}));
    EXPECT_TRUE(store.flushInBackground());
    EXPECT_TRUE(log.errors().empty());
}

// The commit that starts the log afresh syncs the log's header; after a complete fold the
// checkpoint's own thread makes it, so the store's next save finds the log begun.
TEST_F(SqliteStoreTest, AFoldOnItsOwnThreadStartsTheLogAfresh) {
    SqliteStore store(path);
    for (int i = 0; i < 20; ++i) store.setInt(std::string(1, char('a' + i)), i);
    // The log's header counts the times it was started afresh (big-endian, at byte 12).
    auto logStarts = [&] {
        // SQLite keeps the log beside the database under the same name with -wal added. Only the
        // first 16 bytes are needed to reach the counter.
        const std::string header = readFile(path + "-wal").substr(0, 16);
        // Gives -1 when there is no full header. The casts to uint8_t stop a byte above 127 from
        // turning negative where char is signed. Bytes 0, 0, 1, 2 give 256 + 2 = 258.
        return header.size() < 16 ? -1L
                                  : long(uint8_t(header[12])) << 24 | long(uint8_t(header[13])) << 16 |
                                        long(uint8_t(header[14])) << 8 | long(uint8_t(header[15]));
    };
    const long before = logStarts();
    ASSERT_GE(before, 0);
    const std::string mainBefore = readFile(path);

    BackgroundCheckpoint checkpoint(path);
    std::string problem;
    ASSERT_TRUE(checkpoint.request(problem));
    ASSERT_TRUE(waitForFolds(checkpoint, 1));
    // Read as soon as the fold is counted, so the checkpoint has to begin the log before it raises
    // its count; the other order would make this check fail now and then.
    EXPECT_EQ(logStarts(), before + 1) << "started afresh before the store wrote again";
    store.setInt("after", 1);
    EXPECT_EQ(logStarts(), before + 1);
    // The 20 keys from a to t, and the one named after.
    EXPECT_EQ(store.dump().size(), 21u);
    EXPECT_NE(readFile(path), mainBefore) << "the fold reached the main file";
    EXPECT_TRUE(log.errors().empty());
}

// The log's creation syncs the log and its folder: done at the open, while the game starts, not at
// the first save of a running game.
TEST_F(SqliteStoreTest, TheLogIsStartedAtTheOpenNotAtTheFirstSave) {
    { SqliteStore(path).setInt("gold", 10); } // closed: folded, and the log gone
    // The log may be missing or empty here. The existence test comes first because file_size
    // throws for a missing file.
    ASSERT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0);
    const std::string mainBefore = readFile(path);
    SqliteStore store(path);
    ASSERT_TRUE(fs::exists(path + "-wal"));
    // A write-ahead log header is 32 bytes long, so this size means that at least the header was
    // written.
    EXPECT_GE(fs::file_size(path + "-wal"), 32u) << "a log header, written before any save";
    EXPECT_EQ(readFile(path), mainBefore);
    EXPECT_EQ(store.dump(), (ValueMap{{"gold", 10}}));
    EXPECT_TRUE(log.errors().empty());
}

// A new file is put in WAL mode before its table is made, so the table goes through the log: made
// in the rollback journal first, it would cost the first launch two transactions of four syncs.
TEST_F(SqliteStoreTest, ANewFileTakesItsTableThroughTheLog) {
    auto tablesInTheMainFileAlone = [&] {
        const std::string copy = dir.file("main-alone.sqlite");
        // The helper runs twice with one name, and copy_file would throw on the copy left by the
        // first run.
        fs::remove(copy);
        fs::copy_file(path, copy);
        sqlite3* db = nullptr;
        // Stays -1 if the open or the query fails, so a failure cannot pass for a file with no
        // tables.
        int tables = -1;
        if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK)
            sqlite3_exec(
                db, "SELECT count(*) FROM sqlite_schema",
                [](void* out, int, char** row, char**) {
                    *static_cast<int*>(out) = std::atoi(row[0]);
                    // Any other result would make sqlite3_exec stop with an abort error.
                    return 0;
                },
                &tables, nullptr);
        sqlite3_close(db);
        return tables;
    };
    {
        SqliteStore store(path);
        ASSERT_TRUE(store.isSaving());
        EXPECT_EQ(tablesInTheMainFileAlone(), 0) << "the table is in the log only";
        store.setInt("gold", 10);
    }
    // The store was the last connection to the file, and its close moved the log's content into
    // the main file.
    EXPECT_EQ(tablesInTheMainFileAlone(), 1) << "folded at the close";
    EXPECT_EQ(SqliteStore(path).dump(), (ValueMap{{"gold", 10}}));
    EXPECT_TRUE(log.errors().empty());
}

// A flush that waits for its fold also begins the emptied log, so that the next save syncs nothing.
TEST_F(SqliteStoreTest, AFlushLeavesTheLogBegunForTheNextSave) {
    SqliteStore store(path);
    store.setInt("gold", 10);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(fs::exists(path + "-wal"));
    EXPECT_GE(fs::file_size(path + "-wal"), 32u) << "a log header, written before the next save";
    // The header holds the restart counter and salts that change whenever the log begins again, so
    // equal bytes after the save mean that the save only appended.
    const std::string header = readFile(path + "-wal").substr(0, 32);
    store.setInt("gate", 4);
    EXPECT_EQ(readFile(path + "-wal").substr(0, 32), header) << "the save started the log afresh";
    EXPECT_EQ(store.dump(), (ValueMap{{"gate", 4}, {"gold", 10}}));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SqliteStoreTest, AFoldThatFailsOnItsOwnThreadIsToldAtTheNextRequest) {
    // Construction reports nothing about the missing folder, and the first request returns true
    // because no fold has failed yet. The failure happens on the checkpoint's thread and is handed
    // over by the second request, together with its text.
    BackgroundCheckpoint checkpoint(dir.file("no-such-folder/profile.sqlite"));
    std::string problem;
    EXPECT_TRUE(checkpoint.request(problem));
    ASSERT_TRUE(waitForFolds(checkpoint, 1));
    EXPECT_FALSE(checkpoint.request(problem));
    EXPECT_FALSE(problem.empty());
}

TEST_F(SqliteStoreTest, BatchOfAKilledProcessLeavesNoTrace) {
    ValueMap before;
    {
        // Closed before the fork below, because an SQLite connection must not be carried into a
        // child process.
        SqliteStore store(path);
        for (int i = 0; i < 50; ++i) {
            store.setInt("before." + std::to_string(i), i);
            before["before." + std::to_string(i)] = i;
        }
    }

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has to leave through _exit. Returning would unwind its copy of the fixture and run
    // the remaining tests a second time. Codes 2, 3 and 4 tell apart a batch that did not begin, a
    // failed signal to the parent and a loop that ran to its end.
    if (child == 0) {
        close(ready[0]);
        SqliteStore store(path);
        if (!store.beginBatch()) _exit(2);
        const std::string filler(200, 'x');
        // Enough to spill uncommitted pages into the log file before the kill.
        for (int i = 0; i < 1000000; ++i) {
            store.setString("batch." + std::to_string(i), filler);
            // Overwrites the 50 committed values as well, so a batch that leaked would show up as
            // -1 in old keys and not just as extra ones.
            store.setInt("before." + std::to_string(i % 50), -1);
            // One byte tells the parent that the batch is well under way; the child then keeps
            // writing until it is killed.
            if (i == 30000 && write(ready[1], "w", 1) != 1) _exit(3);
        }
        _exit(4);
    }
    // With the parent's copy of the write end closed, a child that dies early ends the pipe. The
    // poll then returns at once and the read gives 0 bytes, instead of waiting out the 60 seconds.
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    bool signalled = poll(&wait, 1, 60000) == 1;
    char byte = 0;
    signalled = signalled && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // Sent before any check on the signal, so that a failed assertion cannot leave the child
    // running.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(signalled) << "child never reached the middle of its batch";
    // Confirms that the kill ended the child; an exit code would mean the batch was not cut off
    // midway.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;
    // More than 1 MiB. The child had written about 30000 values of 200 bytes, some 6 MB, by the
    // time it signalled. Without this the test could pass with the batch still in memory.
    EXPECT_GT(fs::file_size(path + "-wal"), 1u << 20) << "the batch never reached the disk";

    SqliteStore store(path);
    EXPECT_EQ(store.dump(), before);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndAFreshStoreBegins) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"garbage bytes", [](const std::string& p) { writeFile(p, std::string(5000, '\x5a') + "not sqlite"); }},
        {"foreign schema", [](const std::string& p) { rawExec(p, "CREATE TABLE scores (who TEXT, points INT)"); }},
        {"extra trigger",
         [](const std::string& p) {
             // Left in place, this trigger would empty the table after each insert, so finding a
             // table called entries is not enough to accept a file.
             rawExec(p, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT "
                        "NULL) WITHOUT ROWID; CREATE TRIGGER t AFTER INSERT ON entries BEGIN DELETE FROM "
                        "entries; END");
         }},
        {"truncated store",
         [](const std::string& p) {
             {
                 // The inner block closes the store first, so its entries are in the main file
                 // when that is cut.
                 SqliteStore store(p);
                 for (int i = 0; i < 400; ++i) store.setString("k" + std::to_string(i), std::string(100, 'v'));
             }
             // Half the size plus 100 bytes never falls on a page boundary: 40960 bytes would
             // become 20580, which ends inside a page.
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so the numbering of files moved aside starts at 1
        // again.
        TempDirectory caseDir;
        std::string file = caseDir.file("profile.sqlite");
        c.damage(file);
        // Taken before the store opens the file, to show below that the damaged file is moved with
        // its bytes unchanged.
        std::string original = readFile(file);
        log.clear();

        {
            SqliteStore store(file);
            ASSERT_TRUE(store.isOpen());
            EXPECT_TRUE(store.dump().empty());
            EXPECT_TRUE(store.setInt("fresh", 1));
        }
        EXPECT_EQ(readFile(file + ".damaged-1"), original);
        EXPECT_EQ(log.countErrors("moved the damaged file to " + file + ".damaged-1"), 1);
        EXPECT_EQ(log.countErrors("store " + file + ": damaged file"), 1);
        EXPECT_EQ(SqliteStore(file).getInt("fresh", 0), 1);

        // A second damaged file takes the next free name.
        writeFile(file, "junk");
        SqliteStore again(file);
        EXPECT_TRUE(again.isOpen());
        EXPECT_TRUE(fs::exists(file + ".damaged-2"));
    }
}

TEST_F(SqliteStoreTest, EmptyFileIsAFreshStoreNotDamage) {
    // SQLite takes a file of zero length for a new database, so there is nothing to move aside.
    writeFile(path, "");
    SqliteStore store(path);
    EXPECT_TRUE(store.setInt("gold", 1));
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SqliteStoreTest, DamagedEntryReadsAsTheDefault) {
    { SqliteStore store(path); }
    // Kind 2 is read as an int, as the good row shows. The others fail in different ways: text
    // under an int kind, a kind the store does not know, 9000000000 above the int limit of
    // 2147483647, and a blob under kind 4.
    rawExec(path, "INSERT INTO entries VALUES ('textInt', 2, 'abc'), ('unknownKind', 99, 5), "
                  "('bigInt', 2, 9000000000), ('blob', 4, x'00ff'), ('good', 2, 3)");
    SqliteStore store(path);
    EXPECT_EQ(store.getInt("textInt", -1), -1);
    EXPECT_EQ(store.getInt("unknownKind", -1), -1);
    EXPECT_EQ(store.getInt("bigInt", -1), -1);
    EXPECT_EQ(store.getString("blob", "d"), "d");
    // Damaged rows are left out of the dump, while the sound row beside them is kept.
    EXPECT_EQ(store.dump(), (ValueMap{{"good", 3}}));
    EXPECT_EQ(log.countErrors("entry \"textInt\" is damaged"), 2);
    // Four damaged rows are each reported twice, once by the get and once by the dump, which makes
    // 8.
    EXPECT_EQ(log.countErrors("store " + path), 8);
}

TEST_F(SqliteStoreTest, UnopenablePathIsLoggedOnceAndTheGameRunsOnInMemory) {
    writeFile(dir.file("plain-file"), "x");
    fs::create_directory(dir.file("a-folder"));
    // Three ways to fail: a folder that does not exist, a plain file where a folder is needed, and
    // a folder where the file should be.
    const std::string paths[] = {dir.file("missing/folder/profile.sqlite"), dir.file("plain-file/profile.sqlite"),
                                 dir.file("a-folder")};
    for (const std::string& bad : paths) {
        SCOPED_TRACE(bad);
        log.clear();
        {
            SqliteStore store(bad);
            // Open means usable, not saved: the store answers true here and keeps its values in
            // memory, and isSaving tells the difference.
            EXPECT_TRUE(store.isOpen());
            EXPECT_FALSE(store.isSaving());
            // A whole profile's worth of calls, as a start makes them.
            for (int i = 0; i < 400; ++i) {
                const std::string key = "gate_" + std::to_string(i);
                EXPECT_TRUE(store.setInt(key, i));
                EXPECT_EQ(store.getInt(key, -1), i);
            }
            ASSERT_TRUE(store.beginBatch());
            store.setBool("music", true);
            EXPECT_TRUE(store.commitBatch());
            EXPECT_TRUE(store.getBool("music", false));
            EXPECT_TRUE(store.flush());
        }
        // Counted after the store has closed, so the 400 writes, the batch, the flush and the
        // close together add nothing to the one message. It is an ASSERT because the next lines
        // read element 0.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("store " + bad + ": cannot open"), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find("the game runs without saving"), std::string::npos) << log.errors()[0];
    }
    // The store neither creates missing parent folders nor leaves files of its own in a folder it
    // could not use.
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    EXPECT_TRUE(fs::is_empty(dir.file("a-folder")));
}

/// Makes the folder and the files in it belong to a plain user and acts as that user while it
/// lives, so that file modes bind even when the tests run as root.
class AsPlainUser {
public:
    explicit AsPlainUser(const std::string& folder) {
        // Modes already bind for an ordinary user, so nothing is changed and the destructor has
        // nothing to undo.
        if (::geteuid() != 0) return;
        EXPECT_EQ(::chown(folder.c_str(), kUser, kUser), 0);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(::chown(entry.path().c_str(), kUser, kUser), 0);
        // Comes after the chown calls, which need root. Only the effective user changes, and the
        // real one stays root, which is what lets the destructor switch back.
        switched_ = ::seteuid(kUser) == 0;
        EXPECT_TRUE(switched_);
    }
    ~AsPlainUser() {
        if (switched_) { EXPECT_EQ(::seteuid(0), 0); }
    }
    AsPlainUser(const AsPlainUser&) = delete;
    AsPlainUser& operator=(const AsPlainUser&) = delete;

private:
    static constexpr uid_t kUser = 65534;
    bool switched_ = false;
};

/// Holds every file this process writes to its present size, as a full disk would.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the size limit raises SIGXFSZ, which kills the process by default. Once it is
        // ignored, the write fails with an error the store can handle, so this must come before
        // the limit is set.
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops to 0. The hard limit is kept, because a process without
        // privileges could not raise it again in the destructor.
        rlimit none{0, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    sighandler_t previous_ = SIG_DFL;
};

TEST_F(SqliteStoreTest, AStoreThatCannotBeWrittenPlaysTheSavedProgressAndSaysOnceThatNothingIsSaved) {
    struct Case {
        const char* name;
        // An empty function marks the full disk case, which needs a guard alive during play and
        // not a change to the files.
        std::function<void(const std::string& folder, const std::string& file)> spoil;
    };
    const Case cases[] = {
        {"file read-only",
         [](const std::string&, const std::string& file) {
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"folder read-only",
         [](const std::string& folder, const std::string&) {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         }},
        {"disk full", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory folder;
        const std::string file = folder.file("profile.sqlite");
        {
            SqliteStore saved(file);
            ASSERT_TRUE(saved.isSaving());
            saved.setInt("gold", 120);
            saved.setString("name", "kept");
        }
        const std::string before = readFile(file);
        log.clear();
        {
            // Modes are changed before the switch of user, while the caller still owns the files
            // or is root.
            if (c.spoil) c.spoil(folder.path(), file);
            AsPlainUser user(folder.path());
            // The declaration order matters: the store is destroyed first, still under the limit
            // and as the plain user, then the limit is lifted, then the user is restored. The
            // optional lets the limit exist for one case only.
            std::optional<FullDisk> full;
            if (!c.spoil) full.emplace();
            SqliteStore store(file);
            EXPECT_TRUE(store.isOpen());
            EXPECT_EQ(store.getInt("gold", 0), 120);
            // Many frames of play: every write lands in the game's copy.
            int kept = 0;
            // Adds 1 for each round in which the write succeeds and reads back, with values from
            // 121 to 420, so one check covers them all.
            for (int i = 0; i < 300; ++i) kept += store.setInt("gold", 121 + i) && store.getInt("gold", 0) == 121 + i;
            EXPECT_EQ(kept, 300);
            ASSERT_TRUE(store.beginBatch());
            store.setBool("music", true);
            EXPECT_TRUE(store.commitBatch());
            EXPECT_TRUE(store.getBool("music", false));
            EXPECT_EQ(store.getString("name", ""), "kept");
            EXPECT_FALSE(store.isSaving());
            // The result is not checked, but the flush must not add a second error to the log.
            store.flush();
        }
        // Write access is given back so that the store can be opened normally below and the
        // temporary folder can be emptied.
        fs::permissions(folder.path(), fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(log.errors().size(), 1u) << ::testing::PrintToString(log.errors());
        EXPECT_EQ(log.countErrors("store " + file + ": cannot save ("), 1);
        EXPECT_EQ(log.countErrors("playing the saved progress; nothing will be saved"), 1);
        EXPECT_EQ(readFile(file), before);
        SqliteStore again(file);
        // Still 120, the value saved before, and not the 420 reached in play.
        EXPECT_EQ(again.getInt("gold", 0), 120);
    }
}

TEST_F(SqliteStoreTest, ADiskThatFillsDuringABatchKeepsTheWholeBatchInPlay) {
    {
        SqliteStore saved(path);
        saved.setInt("gold", 120);
    }
    const std::string before = readFile(path);
    log.clear();
    {
        SqliteStore store(path);
        ASSERT_TRUE(store.isSaving());
        ASSERT_TRUE(store.beginBatch());
        store.setInt("gold", 130);
        store.setString("name", "kept");
        {
            // The disk fills with two writes of the batch already made, so the store has to carry
            // those over along with the one that follows.
            FullDisk full;
            store.setInt("stars", 3);
            EXPECT_TRUE(store.commitBatch());
            EXPECT_TRUE(store.setInt("gold", 140));
            store.flush();
        }
        EXPECT_FALSE(store.isSaving());
        // Holds one value from before the disk filled, one from during the batch and one from
        // after it; gold went from 130 to 140.
        EXPECT_EQ(store.dump(), (ValueMap{{"gold", 140}, {"name", "kept"}, {"stars", 3}}));
    }
    EXPECT_EQ(log.errors().size(), 1u) << ::testing::PrintToString(log.errors());
    EXPECT_EQ(log.countErrors("nothing will be saved"), 1);
    SqliteStore again(path);
    // The limit was lifted before the store closed, yet the file still has 120: once saving has
    // stopped, room on the disk does not start it again, and no part of the batch gets through.
    EXPECT_EQ(again.getInt("gold", 0), 120);
}

} // namespace
} // namespace qh
