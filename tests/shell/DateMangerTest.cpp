#include "Classes/shell/DateManger.h"

#include "engine/base/Log.h"
#include "engine/store/SqliteStore.h"

#include "Classes/shell/Player.h"
#include "Classes/shell/SaveBatch.h"

#include "FirstRunProfile.h"
#include "ShellStateFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <unistd.h>

namespace qh {
namespace {

class DateMangerTest : public ShellStateTest {};

// regex_match has to cover the whole string, so a longer id, a shorter one or one with upper-case
// digits is refused.
bool isDeviceId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{16}")); }

// The marker comes last inside the batch, so it never stands in the store ahead of the keys it
// vouches for.
TEST_F(DateMangerTest, FirstRunWritesTheWholeProfileAsOneBatchWithTheMarkerLast) {
    RecordingStore& store = installRecordingStore();
    LogCapture log;
    DateManger::getInstance();

    ValueMap stored = store.dump();
    const std::string deviceId = stored["device_id"].asString();
    EXPECT_TRUE(isDeviceId(deviceId)) << deviceId;
    // The device id differs from run to run, so it is checked by its form and then handed to the
    // expected profile.
    EXPECT_EQ(stored, expectedFirstRunProfile(kTodayStamp, deviceId));

    // begin, every key once, the marker last, commit, then one flush.
    ASSERT_GE(store.events.size(), 4u);
    EXPECT_EQ(store.events.front(), "begin");
    // Commit and flush take the last two places, which puts the marker third from the end. The
    // size check above keeps this index valid: with the minimum of four events it is index 1.
    EXPECT_EQ(store.events[store.events.size() - 3], "Quarryhook2");
    EXPECT_EQ(store.events[store.events.size() - 2], "commit");
    EXPECT_EQ(store.events.back(), "flush");
    // As many writes as stored keys means that no key was written twice.
    EXPECT_EQ(store.writes().size(), stored.size());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(DateMangerTest, EveryDeviceGetsItsOwnIdWhateverTheGameSeed) {
    // Two fresh installs run with the same seed, as every default install does.
    std::string ids[2];
    for (std::string& id : ids) {
        // The reset must come before getDeviceId(), or the second round would return the id held
        // by the first round's instance.
        ShellState::reset();
        KeyValueStore::install(nullptr);
        Random::shared().seed(7);
        id = DateManger::getInstance()->getDeviceId();
        EXPECT_TRUE(isDeviceId(id)) << id;
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], "123456789");

    // Nor does the id take a draw from the game's random source.
    Random fresh;
    fresh.seed(7);
    // Both generators were seeded with 7, so their next values agree only if making the id left
    // the shared one untouched.
    EXPECT_EQ(Random::shared().next(), fresh.next());
}

// Both keys are held at once before either is read. If key() handed out one shared buffer, the
// first would have turned into "tip_31".
TEST_F(DateMangerTest, KeysAreValuesThatDoNotOverwriteEachOther) {
    const auto gate = DateManger::key("gate_on_%d", 17);
    const auto tip = DateManger::key("tip_%d", 31);
    EXPECT_EQ(std::string(gate) + " " + std::string(tip), "gate_on_17 tip_31");
    EXPECT_EQ(DateManger::key("cartoon_play_%d", -999), "cartoon_play_-999");
}

TEST_F(DateMangerTest, SecondStartKeepsTheProfileAndWritesNothing) {
    RecordingStore& store = installRecordingStore();
    DateManger::getInstance()->saveGateOn(2, true);
    const ValueMap before = store.dump();
    ShellState::reset();
    store.events.clear();

    DateManger* saved = DateManger::getInstance();
    // Events also include batch boundaries and flushes, so this rules out an empty batch as well
    // as a write.
    EXPECT_TRUE(store.events.empty());
    EXPECT_TRUE(saved->getGateOn(2));
    EXPECT_EQ(store.dump(), before);
}

TEST_F(DateMangerTest, ProfileWithoutDeviceIdGetsOneAndNothingElse) {
    RecordingStore& store = installRecordingStore();
    DateManger::getInstance();
    ShellState::reset();
    // The profile is copied out here because installing another store releases this one, after
    // which the reference above must not be used.
    ValueMap withoutId = store.dump();
    withoutId.erase("device_id");
    KeyValueStore::install(nullptr);
    RecordingStore& older = installRecordingStore();
    for (const auto& [key, value] : withoutId) {
        if (value.type() == Value::Type::Int) older.setInt(key, value.asInt());
        else older.setBool(key, value.asBool());
    }
    older.events.clear();

    DateManger::getInstance();
    // The list must hold this single name: the other keys are present and may not be written
    // again.
    EXPECT_EQ(older.writes(), std::vector<std::string>{"device_id"});
    EXPECT_TRUE(isDeviceId(older.getString("device_id", "")));
}

// The instance is created before the store is swapped. Its first-run profile has gone to the old
// store by then, so the getters meet a store with no keys and return their fallbacks.
TEST_F(DateMangerTest, AbsentKeysReadTheirAbsentValues) {
    DateManger& d = *DateManger::getInstance();
    KeyValueStore::install(nullptr); // every key absent under the running wrapper

    struct Case {
        const char* key;
        // Returning int lets number and switch getters share one table; the switches are cast, so
        // false reads as 0.
        std::function<int()> get;
        int absent;
    } cases[] = {
        {"lastmapid", [&] { return d.getLastMapId(); }, 5},
        {"player_roleid", [&] { return d.getPlayerRoleId(); }, 1},
        {"guide_last_index", [&] { return d.getGuideLastIndex(); }, 5},
        {"selected_pet", [&] { return d.getSelectPet(); }, -1},
        {"challenge_record_lever", [&] { return d.getChallengeRecordLever(); }, 0},
        {"challenge_record_score", [&] { return d.getChallengeRecordScore(); }, 0},
        {"challenge_record_role", [&] { return d.getChallengeRecordRoleId(); }, 0},
        {"challenge_maxlever", [&] { return d.getChallengeMaxLever(); }, 0},
        {"gate_lever_7", [&] { return d.getGateLever(7); }, 0},
        {"player_propid_1", [&] { return d.getPlayerPropNum(1); }, 0},
        {"num_petheartid_3", [&] { return d.getPetHeart(3); }, 0},
        {"day_pet", [&] { return d.getPetDay(); }, 0},
        {"count_register", [&] { return d.getRegisterCount(); }, 0},
        {"gate_on_1", [&] { return int(d.getGateOn(1)); }, 0},
        {"map_on_0", [&] { return int(d.getGateMapOn(0)); }, 0},
        {"MusicBackGround", [&] { return int(d.getMusicBackGround()); }, 0},
        {"GuideFirst", [&] { return int(d.getGuideIsFrist()); }, 0},
        {"tip_31", [&] { return int(d.getTip(31)); }, 0},
        {"pay_9", [&] { return int(d.getPay(9)); }, 0},
        {"hide_gateid_84", [&] { return int(d.getHideGateDraw(84)); }, 0},
        {"cartoon_play_-999", [&] { return int(d.getCarttonIsPlay(-999)); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.get(), c.absent) << c.key;
    EXPECT_EQ(d.getChallengeRecordName(), "");
}

TEST_F(DateMangerTest, PropCountsAreHeldToTheirCapsWhenSaved) {
    DateManger& d = *DateManger::getInstance();
    struct Case {
        int propId;
        int saved;
        int stored;
    } cases[] = {
        {2, 150, 99},       {3, 150, 99},       {4, 100, 99},  {2, 99, 99},   {1, 150, 150},
        {8, 100000, 99999}, {7, 100000, 99999}, {5, 150, 150}, {9, 500, 500}, {14, 1000, 1000},
    };
    for (const Case& c : cases) {
        d.savePlayerPropNum(c.propId, c.saved);
        EXPECT_EQ(KeyValueStore::shared().getInt(indexedKey("player_propid_%d", c.propId), -7), c.stored)
            << "prop " << c.propId;
    }
}

// The stamp is year * 10000 + month * 100 + day, with the month counted from 0: 114, 5, 1 gives
// 1140000 + 500 + 1 = 1140501.
TEST_F(DateMangerTest, DayStampCountsYearsMonthsFromZeroAndDays) {
    struct Case {
        LocalDate date;
        int stamp;
    } cases[] = {
        {{114, 5, 1}, 1140501},
        {{114, 11, 31}, 1141131},
        {{115, 0, 1}, 1150001},
    };
    for (const Case& c : cases) EXPECT_EQ(DateManger::dayStamp(c.date), c.stamp);
    // Stamps can be compared as plain numbers even across a new year, since the year carries the
    // most weight: 1141131 is below 1150001.
    EXPECT_LT(DateManger::dayStamp({114, 11, 31}), DateManger::dayStamp({115, 0, 1}));
    EXPECT_EQ(DateManger::currentDayStamp(), kTodayStamp);
}

// The recording store is installed after the instance exists, so its events hold only the saves
// made here and nothing of the first-run profile.
TEST_F(DateMangerTest, SavesLandAtOnceAndTheCheckpointWaitsForItsTimer) {
    DateManger& d = *DateManger::getInstance();
    RecordingStore& store = installRecordingStore();
    d.saveGateOn(17, true);
    d.saveChallengeRecordName("Ann");
    d.savePay(8, true);
    EXPECT_EQ(store.events, (std::vector<std::string>{"gate_on_17", "challenge_record_name", "pay_8"}));
    EXPECT_TRUE(d.getPay(8));
    EXPECT_EQ(d.getChallengeRecordName(), "Ann");

    // This loop makes one tick fewer than kCheckpointFrames. The single tick after it completes
    // the round and brings the flush.
    for (int frame = 1; frame < DateManger::kCheckpointFrames; ++frame) DateManger::tickCheckpointTimer();
    EXPECT_EQ(store.count("flush"), 0);
    DateManger::tickCheckpointTimer();
    EXPECT_EQ(store.count("flush"), 1);
    // Nothing saved since: the next round of the timer leaves the store alone.
    for (int frame = 0; frame < DateManger::kCheckpointFrames; ++frame) DateManger::tickCheckpointTimer();
    EXPECT_EQ(store.count("flush"), 1);

    d.saveTip(31, false);
    d.checkpoint();
    // The second call finds nothing new to flush, so the total rises from 1 to 2 and not to 3.
    d.checkpoint();
    EXPECT_EQ(store.count("flush"), 2);
}

// Batches follow scope: the outermost one begins and commits, and an inner one merely joins it.
// This lets a function with its own batch be called from within a larger action.
TEST_F(DateMangerTest, ASaveBatchLandsAnActionsSavesTogetherAndNests) {
    DateManger& d = *DateManger::getInstance();
    RecordingStore& store = installRecordingStore();
    {
        SaveBatch settlement("settlement");
        d.saveGateLever(3, 2);
        {
            SaveBatch inner("opening the next gate");
            d.saveGateOn(4, true);
        }
        // The inner batch has ended here, yet nothing may be committed until the outer one closes.
        EXPECT_EQ(store.count("commit"), 0);
        d.savePlayerPropNum(1, 500);
    }
    EXPECT_EQ(store.events,
              (std::vector<std::string>{"begin", "gate_lever_3", "gate_on_4", "player_propid_1", "commit"}));
    EXPECT_EQ(d.getGateLever(3), 2);

    // A batch the store cannot land is logged by its action, and none of its saves lands.
    LogCapture log;
    // From here the store refuses writes, so the payment must read back as not made.
    store.failWrites = true;
    {
        SaveBatch purchase("purchase");
        d.savePay(4, true);
        d.savePlayerPropNum(6, 1);
    }
    EXPECT_EQ(log.countErrors("DateManger save \"pay_4\": the store did not take it"), 1);
    EXPECT_FALSE(d.getPay(4));
}

TEST_F(DateMangerTest, IndexesOutsideTheirRangesAreLoggedAndIgnored) {
    DateManger& d = *DateManger::getInstance();
    RecordingStore& store = installRecordingStore();
    LogCapture log;
    // Each of these saves is given an index its range does not include. Gates, for instance, run
    // from 1 to 90, so both 0 and 91 are refused.
    const std::function<void()> saves[] = {
        [&] { d.saveGateOn(0, true); },
        [&] { d.saveGateOn(91, true); },
        [&] { d.saveGateLever(-1, 3); },
        [&] { d.saveGateMapOn(6, true); },
        [&] { d.saveMapLastRoleId(-1, 2); },
        [&] { d.saveHideGateDraw(13, true); },
        [&] { d.saveHideGateDraw(100, true); },
        [&] { d.saveRoleOn(7, true); },
        [&] { d.saveRoleHaving(-1, true); },
        [&] { d.savePlayerPropNum(15, 3); },
        [&] { d.savePetTeach(6, true); },
        [&] { d.savePetHeart(-1, 3); },
        [&] { d.saveCarttonIsPlay(6, true); },
        [&] { d.saveIsGetAwardByGuideId(0, true); },
        [&] { d.saveTip(30, true); },
        [&] { d.saveTip(50, true); },
        [&] { d.savePay(0, true); },
        [&] { d.savePay(10, true); },
    };
    for (const auto& save : saves) save();
    EXPECT_TRUE(store.events.empty());
    // One error for each call: a refused index is neither passed over in silence nor reported
    // twice.
    EXPECT_EQ(log.errors().size(), std::size(saves));
    EXPECT_EQ(log.countErrors("Quarryhook2 DateManger saveGateOn  index = 91  not in 1..90"), 1);

    log.clear();
    // Reads check the index as well. Each logs one error and returns its plain fallback, false or
    // 0, which gives the three errors counted below.
    EXPECT_FALSE(d.getGateOn(91));
    EXPECT_EQ(d.getPlayerPropNum(-1), 0);
    EXPECT_FALSE(d.getTip(50));
    EXPECT_EQ(log.errors().size(), 3u);
}

// A failed first run leaves the store empty, marker included. The next start therefore sees no
// profile and writes it again in full.
TEST_F(DateMangerTest, FailedFirstRunIsLoggedAndRepeatedAtTheNextStart) {
    RecordingStore& store = installRecordingStore();
    store.failWrites = true;
    LogCapture log;
    DateManger::getInstance();
    EXPECT_EQ(log.countErrors("DateManger initDate: the store did not take \"lastmapid\""), 1);
    EXPECT_EQ(log.countErrors("DateManger initDate: the first-run profile was not saved"), 1);
    EXPECT_TRUE(store.dump().empty());

    store.failWrites = false;
    ShellState::reset();
    DateManger::getInstance();
    EXPECT_TRUE(store.getBool("Quarryhook2", false));
    // Only the number of keys is compared, so an empty device id will do for the expected profile.
    EXPECT_EQ(store.dump().size(), expectedFirstRunProfile(kTodayStamp, "").size());
}

// Flushing and writing fail separately. With only failFlush set the first-run profile is still
// written, and the one complaint looked for is about the flush; failWrites then makes a single
// save fail too.
TEST_F(DateMangerTest, FailedSavesAndFlushesAreLogged) {
    RecordingStore& store = installRecordingStore();
    store.failFlush = true;
    LogCapture log;
    DateManger& d = *DateManger::getInstance();
    EXPECT_EQ(log.countErrors("DateManger initDate: flushing the first-run profile failed"), 1);

    store.failWrites = true;
    log.clear();
    d.saveLastMapId(2);
    EXPECT_EQ(log.countErrors("DateManger save \"lastmapid\": the store did not take it"), 1);
    d.checkpoint();
    // Elsewhere a checkpoint with nothing waiting leaves the store alone, so this error shows that
    // the failed flush or save still counts as work to be done.
    EXPECT_EQ(log.countErrors("DateManger checkpoint: folding the saves into the store failed"), 1);
}

/// The store of a player with progress, whose marker was then replaced by the given value.
void storeProfileWithMarker(const Value& marker) {
    DateManger::getInstance()->saveGateOn(2, true);
    DateManger::getInstance()->saveGateLever(1, 3);
    ShellState::reset();
    KeyValueStore& store = KeyValueStore::shared();
    if (marker.type() == Value::Type::Int) store.setInt("Quarryhook2", marker.asInt());
    else if (marker.type() == Value::Type::Double) store.setDouble("Quarryhook2", marker.asDouble());
    else store.setString("Quarryhook2", marker.asString());
}

// Only a bool is a proper marker. Other kinds are reported and then read as set as long as profile
// keys exist, even the number 0 and the text "true", because taking them as unset would overwrite
// the player's progress.
TEST_F(DateMangerTest, AMarkerOfTheWrongKindIsLoggedAndKeepsTheProfile) {
    const Value markers[] = {Value("true"), Value("garbage"), Value(0), Value(1), Value(2.5)};
    for (const Value& marker : markers) {
        SCOPED_TRACE(marker.asString());
        ShellState::reset();
        // Each marker gets an empty store, so no round can pass on progress saved by the one
        // before.
        KeyValueStore::install(nullptr);
        storeProfileWithMarker(marker);
        const std::string id = KeyValueStore::shared().getString("device_id", "");
        LogCapture log;

        DateManger& d = *DateManger::getInstance();
        EXPECT_EQ(log.countErrors("the first-run marker \"Quarryhook2\" is damaged"), 1);
        EXPECT_EQ(log.countErrors("counts as set"), 1);
        EXPECT_TRUE(d.getGateOn(2));
        EXPECT_EQ(d.getGateLever(1), 3);
        EXPECT_EQ(d.getDeviceId(), id);
        // The start also repairs the marker to a real bool, so a later start finds it in order.
        EXPECT_EQ(KeyValueStore::shared().value("Quarryhook2"), Value(true));
    }
}

TEST_F(DateMangerTest, AMarkerStoredAsABlobIsLoggedAndKeepsTheProfile) {
    char pattern[] = "/tmp/qh-blob-marker-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/profile.db";
    KeyValueStore::install(std::make_unique<SqliteStore>(path));
    DateManger::getInstance()->saveGateOn(2, true);
    ShellState::reset();
    KeyValueStore::install(nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "UPDATE entries SET value = x'0102' WHERE key = 'Quarryhook2'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    KeyValueStore::install(std::make_unique<SqliteStore>(path));
    LogCapture log;
    EXPECT_TRUE(DateManger::getInstance()->getGateOn(2));
    EXPECT_EQ(log.countErrors("the first-run marker \"Quarryhook2\" is damaged (unreadable); the profile's keys are "
                              "there, so it counts as set"),
              1);
    EXPECT_EQ(KeyValueStore::shared().value("Quarryhook2"), Value(true));
    KeyValueStore::install(nullptr);
    std::filesystem::remove_all(pattern);
}

// The counterpart of the damaged marker with a profile: with no profile keys beside it there is
// nothing to protect, so the full first-run profile is written and the marker is replaced with it.
TEST_F(DateMangerTest, ADamagedMarkerWithoutAProfileIsAFirstStart) {
    KeyValueStore::shared().setString("Quarryhook2", "garbage");
    LogCapture log;
    DateManger::getInstance();
    EXPECT_EQ(log.countErrors("the first-run marker \"Quarryhook2\" is damaged (a string); no profile is stored"), 1);
    ValueMap stored = KeyValueStore::shared().dump();
    EXPECT_EQ(stored, expectedFirstRunProfile(kTodayStamp, stored["device_id"].asString()));
}

TEST_F(DateMangerTest, AHalfProfileGetsItsMissingKeysWithoutLosingItsOwn) {
    // A profile with its marker but no keys past the pets, as a damaged copy might leave it.
    DateManger::getInstance()->saveGateOn(2, true);
    DateManger::getInstance()->saveTip(31, false);
    ShellState::reset();
    ValueMap kept = KeyValueStore::shared().dump();
    KeyValueStore::install(nullptr);
    RecordingStore& store = installRecordingStore();
    int dropped = 0;
    for (const auto& [key, value] : kept) {
        // rfind with position 0 tests for a prefix. It is case-sensitive, so "guide_last_index" is
        // dropped while "GuideFirst" stays.
        if (key.rfind("guide_", 0) == 0 || key.rfind("pay_", 0) == 0) {
            ++dropped;
            continue;
        }
        if (value.type() == Value::Type::Int) store.setInt(key, value.asInt());
        else if (value.type() == Value::Type::String) store.setString(key, value.asString());
        else store.setBool(key, value.asBool());
    }
    store.events.clear();
    LogCapture log;

    DateManger::getInstance();
    EXPECT_EQ(log.countErrors("DateManger: the profile lacks " + std::to_string(dropped) + " of its keys"), 1);
    // Exactly the dropped number of writes: the keys still present are not written again.
    EXPECT_EQ(static_cast<int>(store.writes().size()), dropped);
    // The dropped keys return with first-run values. That equals the earlier dump because the
    // progress made above, gate 2 and tip 31, lies outside the dropped groups.
    EXPECT_EQ(store.dump(), kept);
}

// Without a usable database the game still runs: the gate opened through Player reads back as
// open, although nothing reaches the disk.
TEST_F(DateMangerTest, AStartOnAStoreThatCannotBeOpenedLogsOnceAndPlays) {
    char pattern[] = "/tmp/qh-no-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // Neither path can be opened as a database: the first is itself a directory, and the second
    // lies in a directory that does not exist, which SQLite does not create.
    for (const std::string& path : {dir, dir + "/missing/profile.sqlite"}) {
        SCOPED_TRACE(path);
        ShellState::reset();
        LogCapture log;
        KeyValueStore::install(std::make_unique<SqliteStore>(path));
        Player::getInstance()->setGateOpenStatusByGateId(2, true);
        EXPECT_TRUE(DateManger::getInstance()->getGateOn(2));
        // The first-run profile and the gate are both saved by now, yet only one error may appear.
        // This has to be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(log.errors().size(), 1u) << (log.errors().empty() ? "" : log.errors().back());
        EXPECT_NE(log.errors()[0].find("the game runs without saving"), std::string::npos);
        KeyValueStore::install(nullptr);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qh
