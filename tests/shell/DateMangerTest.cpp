#include "Classes/shell/DateManger.h"

#include "engine/base/Log.h"

#include "FirstRunProfile.h"
#include "ShellStateFixture.h"

#include <functional>
#include <regex>

namespace qh {
namespace {

class DateMangerTest : public ShellStateTest {};

bool isDeviceId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{16}")); }

TEST_F(DateMangerTest, FirstRunWritesTheWholeProfileAsOneBatchWithTheMarkerLast) {
    RecordingStore& store = installRecordingStore();
    LogCapture log;
    DateManger::getInstance();

    ValueMap stored = store.dump();
    const std::string deviceId = stored["device_id"].asString();
    EXPECT_TRUE(isDeviceId(deviceId)) << deviceId;
    EXPECT_EQ(stored, expectedFirstRunProfile(kTodayStamp, deviceId));

    // begin, every key once, the marker last, commit, then one flush.
    ASSERT_GE(store.events.size(), 4u);
    EXPECT_EQ(store.events.front(), "begin");
    EXPECT_EQ(store.events[store.events.size() - 3], "Quarryhook2");
    EXPECT_EQ(store.events[store.events.size() - 2], "commit");
    EXPECT_EQ(store.events.back(), "flush");
    EXPECT_EQ(store.writes().size(), stored.size());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(DateMangerTest, EveryDeviceGetsItsOwnId) {
    DateManger::getInstance();
    const std::string first = DateManger::getInstance()->getDeviceId();
    ShellState::reset();
    KeyValueStore::install(nullptr);
    Random::shared().seed(8);
    DateManger::getInstance();
    const std::string second = DateManger::getInstance()->getDeviceId();
    EXPECT_TRUE(isDeviceId(first));
    EXPECT_TRUE(isDeviceId(second));
    EXPECT_NE(first, second);
    EXPECT_NE(first, "123456789");
}

TEST_F(DateMangerTest, SecondStartKeepsTheProfileAndWritesNothing) {
    RecordingStore& store = installRecordingStore();
    DateManger::getInstance()->saveGateOn(2, true);
    const ValueMap before = store.dump();
    ShellState::reset();
    store.events.clear();

    DateManger* saved = DateManger::getInstance();
    EXPECT_TRUE(store.events.empty());
    EXPECT_TRUE(saved->getGateOn(2));
    EXPECT_EQ(store.dump(), before);
}

TEST_F(DateMangerTest, ProfileWithoutDeviceIdGetsOneAndNothingElse) {
    RecordingStore& store = installRecordingStore();
    store.setBool("Quarryhook2", true);
    store.events.clear();

    DateManger::getInstance();
    EXPECT_EQ(store.writes(), std::vector<std::string>{"device_id"});
    EXPECT_TRUE(isDeviceId(store.getString("device_id", "")));
}

TEST_F(DateMangerTest, AbsentKeysReadTheirAbsentValues) {
    KeyValueStore::shared().setBool("Quarryhook2", true);
    KeyValueStore::shared().setString("device_id", "0123456789abcdef");
    DateManger& d = *DateManger::getInstance();

    struct Case {
        const char* key;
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
        {2, 150, 99},        {3, 150, 99},       {4, 100, 99},   {2, 99, 99},   {1, 150, 150},
        {8, 100000, 99999},  {7, 100000, 99999}, {5, 150, 150},  {9, 500, 500}, {14, 1000, 1000},
    };
    for (const Case& c : cases) {
        d.savePlayerPropNum(c.propId, c.saved);
        EXPECT_EQ(KeyValueStore::shared().getInt(indexedKey("player_propid_%d", c.propId), -7), c.stored)
            << "prop " << c.propId;
    }
}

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
    EXPECT_LT(DateManger::dayStamp({114, 11, 31}), DateManger::dayStamp({115, 0, 1}));
    EXPECT_EQ(DateManger::currentDayStamp(), kTodayStamp);
}

TEST_F(DateMangerTest, EachSaveWritesItsKeyAndFlushes) {
    DateManger& d = *DateManger::getInstance();
    RecordingStore& store = installRecordingStore();
    d.saveGateOn(17, true);
    d.saveChallengeRecordName("Ann");
    d.savePay(8, true);
    EXPECT_EQ(store.events,
              (std::vector<std::string>{"gate_on_17", "flush", "challenge_record_name", "flush", "pay_8", "flush"}));
    EXPECT_TRUE(d.getPay(8));
    EXPECT_EQ(d.getChallengeRecordName(), "Ann");
}

TEST_F(DateMangerTest, IndexesOutsideTheirRangesAreLoggedAndIgnored) {
    DateManger& d = *DateManger::getInstance();
    RecordingStore& store = installRecordingStore();
    LogCapture log;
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
    EXPECT_EQ(log.errors().size(), std::size(saves));
    EXPECT_EQ(log.countErrors("Quarryhook2 DateManger saveGateOn  index = 91  not in 1..90"), 1);

    log.clear();
    EXPECT_FALSE(d.getGateOn(91));
    EXPECT_EQ(d.getPlayerPropNum(-1), 0);
    EXPECT_FALSE(d.getTip(50));
    EXPECT_EQ(log.errors().size(), 3u);
}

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
    EXPECT_EQ(store.dump().size(), expectedFirstRunProfile(kTodayStamp, "").size());
}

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
    EXPECT_EQ(log.countErrors("DateManger save \"lastmapid\": flushing the store failed"), 1);
}

} // namespace
} // namespace qh
