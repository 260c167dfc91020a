// A profile whose counts are junk (huge, negative, the ends of int, the wrong
// kind) is played from launch through a settled game: each count is held to
// its range with one line, no sum wraps, and nothing out of range is saved.
#include <climits>
#include <string>

#include "EndFixture.h"
#include "engine/base/Log.h"
#include "engine/store/SqliteStore.h"

namespace qh {
namespace {

class JunkStoreTest : public EndTest {
protected:
    void SetUp() override {}

    /// A profile file holding the junk value beside the first-run marker, so the start keeps it.
    std::string junkProfile(const std::string& key, const Value& junk) {
        const std::string path = dir_.file("junk" + std::to_string(++profiles_) + ".db");
        SqliteStore store(path);
        store.setBool("Quarryhook2", true);
        junk.type() == Value::Type::String ? store.setString(key, junk.asString()) : store.setInt(key, junk.asInt());
        return path;
    }
    /// Launches on the profile and plays a won game on gate 5 to its settlement.
    void playAndSettle(const std::string& path) {
        HeadlessOptions options;
        options.config.storePath = path;
        startLaunchedHost(options);
        Clock::install(std::make_unique<FixedClock>(0, kToday));
        host().step(60);
        startGame(5, 6);
        host().step(60);
        game_->finish(3000, 100);
        game_->gameOver();
        host().step(60);
    }
};

TEST_F(JunkStoreTest, JunkCountsAreHeldOnLoadAndNeverWrapOrSavedOutOfRange) {
    const struct {
        const char* key;
        Value junk;
        int low, high;      // where the saved value must lie after the game
        const char* logged; // the line said once about the key; "" for none
    } cases[] = {
        {"player_propid_1", Value(2147483600), 2147483600, INT_MAX, ""},
        {"player_propid_1", Value(INT_MAX), INT_MAX, INT_MAX, ""},
        {"player_propid_1", Value(-5), 0, INT_MAX, "prop 1 = -5"},
        {"player_propid_1", Value(INT_MIN), 0, INT_MAX, "prop 1 = -2147483648"},
        {"player_propid_1", Value("lots"), 0, INT_MAX, "\"player_propid_1\": not a value of its kind"},
        {"player_propid_8", Value(2147483600), 0, 99999, "prop 8 = 2147483600"},
        {"player_propid_8", Value(INT_MIN), 0, 99999, "prop 8 = -2147483648"},
        {"player_propid_2", Value(INT_MAX), 99, 99, "prop 2 = 2147483647"},
        {"day_register", Value(INT_MIN), 0, INT_MAX, "day_register 0 = -2147483648"},
        {"day_register", Value(INT_MAX), 0, INT_MAX, ""},
        {"day_register", Value("monday"), 0, INT_MAX, "\"day_register\": not a value of its kind"},
        {"count_register", Value(INT_MIN), 0, 7, "count_register 0 = -2147483648"},
        {"count_register", Value(INT_MAX), 0, 7, ""},
        {"gate_lever_5", Value(INT_MAX), 0, 3, "gate_lever 5 = 2147483647"},
        {"gate_lever_5", Value(INT_MIN), 0, 3, "gate_lever 5 = -2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.junk.asString());
        const std::string path = junkProfile(c.key, c.junk);
        LogCapture log;
        playAndSettle(path);
        ASSERT_NE(find<GameOverLayer>(), nullptr) << "the game settled and showed its results";
        if (*c.logged) { EXPECT_EQ(log.countErrors(c.logged), 1); }
        const Value saved = host().store().value(c.key);
        stopHost();
        if (saved == c.junk) continue; // never written back
        ASSERT_EQ(saved.type(), Value::Type::Int) << "a count is saved as a number";
        EXPECT_GE(saved.asInt(), c.low);
        EXPECT_LE(saved.asInt(), c.high);
    }
}

} // namespace
} // namespace qh
