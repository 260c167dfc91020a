// The store's rows, byte for byte as SQLite holds them (key, kind, value),
// after a first run and after a won game, against rows captured from a known
// good build: a change to how the profile is written, read or batched that
// moves any saved value shows here. The device id is new on every device, so
// its value is masked.
// QH_UPDATE_FIXTURES=1 writes the rows seen instead of comparing.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sqlite3.h>

#include "EndFixture.h"
#include "support/TestData.h"

namespace qh {
namespace {

class ProfileRowsTest : public EndTest {
protected:
    /// One line per row: key, kind and SQLite's quoted value, in key order.
    std::string rows() {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2(dir_.file("profile1.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open the profile: " << sqlite3_errmsg(db);
            sqlite3_close(db);
            return out;
        }
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM entries ORDER BY key", -1, &select, nullptr))
            ADD_FAILURE() << "cannot read the profile: " << sqlite3_errmsg(db);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string value = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            if (key == "device_id") value = "*";
            out += key + " " + std::to_string(sqlite3_column_int(select, 1)) + " " + value + "\n";
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return out;
    }

    static void expectRows(const std::string& name, const std::string& seen) {
        const std::string path = testDataDir() + "/profile/" + name;
        const char* update = std::getenv("QH_UPDATE_FIXTURES");
        if (update && *update == '1') {
            std::ofstream(path) << seen;
            return;
        }
        std::ifstream file(path);
        ASSERT_TRUE(file) << "missing " << path;
        std::stringstream expected;
        expected << file.rdbuf();
        EXPECT_EQ(seen, expected.str()) << name;
    }
};

TEST_F(ProfileRowsTest, FirstRunAndAWonGameLeaveTheCapturedRows) {
    player();
    expectRows("first_run.rows", rows());

    EndedGame* game = startGame(5, 6);
    global().setContinuesCount(4);
    global().appendPropAwardGet(9, 1);
    global().appendPetElementGet(1, 1);
    game->finish(1234, 700);
    walkChain();
    expectRows("won_game.rows", rows());
}

} // namespace
} // namespace qh
