// The daily gift: which day continues the streak (a calendar table, year ends
// included), what each day grants and where a prop stops, and that the gift
// pays once: not twice, not from a declined panel, not while the exit dialog
// blocks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "PanelsFixture.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// 1 June 2014, the fixture's day: day 151 of 2014.
constexpr int kToday = 114151;

class RegisterLayerTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // The launch's own main screen meets the day's gift itself: a later one of our own replaces it.
        main_ = showOwner(MainLayer::create());
    }
    /// Builds the panel as the main screen does: the getter runs the check; added afterwards.
    RegisterLayer* build() { return open(holder().getRegisterLayer(main_.get())); }
    /// Saves the last gift as if taken `daysAgo` days before the fixture's day with that count.
    static void lastGift(int stamp, int count) {
        Player::getInstance()->setRegisterDay(stamp);
        Player::getInstance()->setRegisterCount(count);
    }
    /// Pops the panel up and waits for its entrance.
    void popUp(RegisterLayer* panel) {
        panel->startSelf();
        host().step(40);
    }
    Node* receive(RegisterLayer* panel) { return nodeAt(panel, {1, 999, 1}); }
    Node* know(RegisterLayer* panel) { return nodeAt(panel, {2, 999, 1}); }
    std::string cellPicture(RegisterLayer* panel, int day) {
        auto* cell = dynamic_cast<Sprite*>(nodeAt(panel, {1, day}));
        return cell ? cell->getPictureName() : "";
    }

    RefPtr<MainLayer> main_;
};

TEST_F(RegisterLayerTest, TheStreakGoesOnOnlyFromYesterdaysGiftOfDayOneToSix) {
    struct Row {
        const char* name;
        LocalDate today;
        int lastDay;
        int lastCount;
        int count; // 0: no gift due
    };
    const std::vector<Row> rows = {
        {"first gift ever", {114, 5, 1}, 0, 0, 1},
        {"the next day", {114, 5, 1}, kToday - 1, 2, 3},
        {"the same day", {114, 5, 1}, kToday, 2, 0},
        {"a two-day gap", {114, 5, 1}, kToday - 2, 2, 1},
        {"the clock set back", {114, 5, 1}, kToday + 3, 2, 0},
        {"31 December of a leap year, then 1 January", {113, 0, 1}, 112365, 4, 5},
        {"31 December of a common year, then 1 January", {114, 0, 1}, 113364, 4, 5},
        {"30 December of a leap year, then 1 January", {113, 0, 1}, 112364, 4, 1},
        {"the day after a seventh gift", {114, 5, 1}, kToday - 1, 7, 1},
        {"a saved count that was never ours", {114, 5, 1}, kToday - 1, 12, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clock_->setDate(row.today);
        lastGift(row.lastDay, row.lastCount);
        main_ = MainLayer::create();
        RegisterLayer* panel = build();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getCount(), row.count);
        EXPECT_EQ(main_->getIsCheckRegister(), row.count == 0) << "a declined panel tells the main screen at once";
        holder().removeLayerToRunningScene(panel);
        host().step(1);
    }
}

// The calendar from real dates: yesterday's gift is stamped as the panel stamps it on that date, and
// today's is read from the clock.
TEST_F(RegisterLayerTest, TheStreakFollowsTheCalendarAcrossFebruaryAndTheYearsEnd) {
    struct Row {
        const char* name;
        LocalDate yesterday, today;
        int count;
    } rows[] = {
        {"28 February, then 29 February of a leap year", {112, 1, 28}, {112, 1, 29}, 4},
        {"29 February, then 1 March of a leap year", {112, 1, 29}, {112, 2, 1}, 4},
        {"28 February, then 1 March of a leap year skips a day", {112, 1, 28}, {112, 2, 1}, 1},
        {"28 February, then 1 March of a common year", {114, 1, 28}, {114, 2, 1}, 4},
        {"31 December of a leap year, then 1 January", {112, 11, 31}, {113, 0, 1}, 4},
        {"31 December of a common year, then 1 January", {113, 11, 31}, {114, 0, 1}, 4},
        {"1 March, then 1 March of the next year", {113, 2, 1}, {114, 2, 1}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clock_->setDate(row.yesterday);
        lastGift(RegisterLayer::dayStamp(Clock::shared().today()), 3);
        clock_->setDate(row.today);
        main_ = MainLayer::create();
        RegisterLayer* panel = build();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getCount(), row.count);
        holder().removeLayerToRunningScene(panel);
        host().step(1);
    }
}

TEST_F(RegisterLayerTest, TheDaysGiftIsLaidOutGrantedSavedAndThePanelCloses) {
    lastGift(kToday - 1, 2);
    RegisterLayer* panel = build();
    EXPECT_EQ(cellPicture(panel, 1), "register/loin_9.png");
    EXPECT_EQ(cellPicture(panel, 2), "register/loin_12.png");
    EXPECT_EQ(cellPicture(panel, 3), "register/loin_14.png");
    EXPECT_EQ(cellPicture(panel, 4), "register/loin_19.png") << "later days keep the layout's picture";
    popUp(panel);
    RecordingStore& store = recordStore();
    const int ingots = Player::getInstance()->getPropNum(1);
    tapNode(receive(panel));
    EXPECT_EQ(Player::getInstance()->getPropNum(1), ingots + 300);
    EXPECT_EQ(store.getInt("day_register", -1), kToday);
    EXPECT_EQ(store.getInt("count_register", -1), 3);
    EXPECT_EQ(store.getInt("player_propid_1", -1), ingots + 300);
    EXPECT_EQ(store.count("commit"), 1) << "one gift, one commit";
    host().step(60);
    tapNode(know(panel));
    EXPECT_GE(stepUntil([&] { return !isShown<RegisterLayer>(); }), 0);
    EXPECT_TRUE(main_->getIsCheckRegister());
}

TEST_F(RegisterLayerTest, EachDayGrantsItsRewardAndAPropStopsAtNinetyNineWithTheNotice) {
    struct Row {
        int count;
        int propId;
        int before;
        int after;
        bool notice;
    };
    const std::vector<Row> rows = {
        {1, 1, 0, 100, false}, {2, 2, 50, 53, false}, {2, 2, 96, 99, true},
        {2, 2, 98, 99, true},  {3, 1, 7, 307, false}, {4, 3, 0, 3, false},
        {5, 1, 0, 500, false}, {6, 4, 97, 99, true},  {7, 1, 0, 1000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "count " << row.count << " from " << row.before);
        Player& player = *Player::getInstance();
        player.appendPropNum(row.propId, row.before - player.getPropNum(row.propId));
        lastGift(row.count == 1 ? 0 : kToday - 1, row.count - 1);
        main_ = MainLayer::create();
        RegisterLayer* panel = build();
        ASSERT_EQ(panel->getCount(), row.count);
        popUp(panel);
        tapNode(receive(panel));
        EXPECT_EQ(player.getPropNum(row.propId), row.after);
        host().step(60);
        tapNode(know(panel));
        host().step(2);
        EXPECT_EQ(isShown<InterimPromptLayer>(), row.notice);
        EXPECT_GE(stepUntil([&] { return !isShown<RegisterLayer>(); }), 0) << "closes after the notice";
        EXPECT_TRUE(main_->getIsCheckRegister());
        host().step(120);
    }
}

TEST_F(RegisterLayerTest, TheGiftPaysOnceAndNeverFromADeclinedOrBlockedPanel) {
    lastGift(kToday - 1, 0);
    RegisterLayer* panel = build();
    popUp(panel);
    panel->setBackGround(true);
    RecordingStore& store = recordStore();
    tapNode(receive(panel));
    EXPECT_TRUE(store.writes().empty()) << "blocked by the exit dialog";
    panel->setBackGround(false);
    const int ingots = Player::getInstance()->getPropNum(1);
    tapNode(receive(panel));
    tapNode(receive(panel));
    panel->onMenuItemReceiveClicked(nullptr);
    EXPECT_EQ(Player::getInstance()->getPropNum(1), ingots + 100);
    EXPECT_EQ(store.count("count_register"), 1);
    holder().removeLayerToRunningScene(panel);
    host().step(2);

    // The same day again: declined, left unseen in "cx"; its button saves nothing.
    main_ = MainLayer::create();
    RegisterLayer* declined = build();
    ASSERT_EQ(declined->getCount(), 0);
    declined->onMenuItemReceiveClicked(nullptr);
    EXPECT_EQ(store.count("count_register"), 1);
    EXPECT_EQ(store.count("day_register"), 1);
}

} // namespace
} // namespace qh
