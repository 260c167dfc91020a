// The name entry and the ranking list on the launched game: the name sent once,
// from the field or the default, with the run; the road through the ranking
// service to the list with the own row marked; the list from the panel and
// after a game, left once; the scroll bar following the table.
#include "Classes/challenge/ChallengeModeOver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeModeOverCeil.h"
#include "Classes/challenge/ChallengeModeOverCeilLayer.h"
#include "Classes/challenge/NetWork.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenType.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "support/HostFixture.h"
#include "support/Snapshots.h"
#include "support/TempDirectory.h"
#include "PythonService.h"

namespace qh {

/// The main panel as the list's owner sees it: it counts the returns it is given.
class CountingPanel : public ScreenLayer {
public:
    static CountingPanel* create() { return makeAutoreleased<CountingPanel>(); }
    bool reBack() override {
        // Each return is counted, so a test can tell one return from two.
        ++backs;
        return true;
    }
    int backs = 0;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    CountingPanel() = default;
};

namespace {

// These are the points the tests tap: the button of the name entry, the button of the list and the
// name field. They have to follow the layout if it moves.
constexpr Vec2 kConfirm{400, 140};
constexpr Vec2 kConfirm1{400, 62};
constexpr Vec2 kField{400, 260};

class ChallengeModeOverTest : public HostTest {
protected:
    // Tests with several cases also call SetUp and TearDown themselves around each case, on top of
    // the calls the framework makes. Both must therefore bear being run on a host that is already
    // started or already stopped.
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1", 1);
        // Without an address an upload fails at once, so a test that needs the service sets the
        // variable after this has run.
        unsetenv(NetWork::kAddressVariable);
        startLaunchedHost();
        // An empty scene under the screen: the main screen's own panels would come up over it.
        holder().replaceScene(Layer::create());
        host().step(2);
    }
    void TearDown() override {
        stopHost();
        unsetenv(NetWork::kAddressVariable);
    }

    static Player& player() { return *Player::getInstance(); }
    static Global& global() { return *Global::getInstance(); }

    /// The screen added above the running scene, its entrance played.
    ChallengeModeOver* open(int type, ScreenLayer* owner) {
        ChallengeModeOver* screen = holder().getChallengeModeOverMenu(type, owner);
        if (!screen) return nullptr;
        holder().addLayerToRunningScene(screen);
        // Half a second of frames lets the entrance finish, so that taps land on buttons in their
        // final places.
        host().step(30);
        return screen;
    }
    /// A run lost at the level with the total, its player not yet on the service.
    void endRun(int level, int total) {
        // The level given is the one that was lost. The record holds the last one cleared, so 4 is
        // sent as 3.
        global().setChallengeLevel(level);
        global().setChallengeCountSum(total);
        global().setSelectRoleId(3);
        // This flag is what makes the screen open as the name entry. With it off, the same screen
        // type opens as the list.
        player().setChallengeAppendName(true);
    }
    static void fillRanking(int rows, int own) {
        // Rows fall in level and score from the top: row 2 has order 3, name "p2", level 8 and
        // score 4800.
        for (int i = 0; i < rows; ++i) {
            ChallengeRecord_ record;
            record.order = i + 1;
            record.playerName = "p" + std::to_string(i);
            record.challengeLevel = 10 - i;
            record.highestScore = 5000 - 100 * i;
            global().setRankingRecord(i, record);
        }
        global().setRankingCount(rows);
        // The own row is an index from zero, unlike the order stored in the record, which starts
        // at 1.
        global().setOwnRankingIndex(own);
    }
    static ChallengeModeOverCeilLayer* row(ChallengeModeOver& screen, size_t index) {
        // A missing cell or one of another class gives null, which callers have to check where the
        // row may not exist.
        auto* cell = dynamic_cast<ChallengeModeOverCeil*>(screen.getRankTable()->cellAtIndex(index));
        return cell ? cell->getRow() : nullptr;
    }
    /// The rows in view whose marker shows.
    static std::vector<size_t> markedRows(ChallengeModeOver& screen) {
        std::vector<size_t> marked;
        // Rows scrolled out of view are not looked at, so the result covers the whole list only
        // when all of it fits.
        for (TableViewCell* cell : screen.getRankTable()->visibleCells())
            if (static_cast<ChallengeModeOverCeil*>(cell)->getRow()->isOwnRowMarked())
                marked.push_back(cell->getIndex());
        return marked;
    }
    /// "OnConfirm1" tapped, pressed again while the list leaves (0.25 s), then stepped to 0.35 s after
    /// the tap.
    void leaveWithTwoPresses(ChallengeModeOver& screen) {
        host().tap(kConfirm1);
        // Ten frames are about 0.17 s, inside the exit of 15 frames, so the screen is still there
        // for the second press. Eleven more make 21 frames. An exit started anew by the second
        // press would end only at frame 25, and the screen would still be found.
        host().step(10);
        screen.onMenuItemConfirm1Clicked(nullptr);
        host().step(11);
    }
    /// Taps the name field and types, without the return key.
    void type(const std::string& typed) {
        host().tap(kField);
        host().step(1);
        host().text(typed);
        host().step(1);
    }
    bool listShown(ChallengeModeOver& screen) {
        // The name entry has no table, so the null check comes first and makes this false until
        // the list is built.
        return screen.getRankTable() && screen.getRankTable()->isVisible() && screen.getScrollThumb()->isVisible();
    }
};

TEST_F(ChallengeModeOverTest, OnConfirmSendsTheFieldsNameOnceEvenWithoutTheReturnKey) {
    const struct {
        const char* typed;
        // An empty field sends the default name, and a name of eleven letters is cut to its first
        // eight.
        const char* sent;
    } cases[] = {{"Kai", "Kai"}, {"", "player"}, {"abcdefghijk", "abcdefgh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        endRun(4, 1234);
        ChallengeModeOver* screen = open(ScreenType::Game, nullptr);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getNameBox(), nullptr);
        EXPECT_EQ(screen->getRankTable(), nullptr);
        type(c.typed);
        ASSERT_TRUE(screen->getNameBox()->isEditing()) << "still typing: the return key was never pressed";
        // Two presses follow each other with no frame between them, so the second arrives before
        // any reply to the first.
        screen->onMenuItemConfirmClicked(nullptr);
        screen->onMenuItemConfirmClicked(nullptr);
        host().step(5);
        const ChallengeRecord_ own = player().getChallengeById();
        EXPECT_EQ(own.playerName, c.sent);
        EXPECT_EQ(own.challengeLevel, 3);
        EXPECT_EQ(own.highestScore, 1234);
        EXPECT_EQ(own.roleId, 3);
        // A second upload would fail as well and open another settlement, so a single one shows
        // that the name was sent once.
        EXPECT_EQ(countOf<ChallengeCount>(), 1u) << "no address: the upload fails once, into one settlement";
        EXPECT_NE(find<ChallengeModeOver>(), nullptr) << "a failed reply leaves the screen under the settlement";
        TearDown();
    }
}

TEST_F(ChallengeModeOverTest, ANewNameReachesTheServiceAndTheListMarksItsRow) {
    // Declared before the service, the directory outlives it, and the database file stays in place
    // until the process has ended.
    TempDirectory dir;
    PythonService service(
        {PythonService::kRankingServer, "--port", "0", "--db", dir.file("ranking.sqlite"), "--quiet"});
    ASSERT_TRUE(service.running()) << service.output();
    setenv(NetWork::kAddressVariable, service.address().c_str(), 1);
    endRun(6, 4321);
    ChallengeModeOver* screen = open(ScreenType::Game, nullptr);
    ASSERT_NE(screen, nullptr);
    type("Kai");
    // The button is tapped twice, one frame apart, and the service must still end up with a single
    // record.
    host().tap(kConfirm);
    host().step(1);
    host().tap(kConfirm);
    ASSERT_TRUE(stepUntilWithin([&] { return listShown(*screen); }, 10)) << "the list within 10 s";
    // Both flags are cleared once the service has taken the name and the record: the player is
    // known there and no upload is due.
    EXPECT_FALSE(player().getChallengeAppendName());
    EXPECT_FALSE(player().getChallengeUpdate());
    ASSERT_EQ(global().getRankingCount(), 1);
    ASSERT_NE(row(*screen, 0), nullptr);
    EXPECT_EQ(row(*screen, 0)->getNameText(), "Kai");
    // The run was lost at level 6, so the list shows 5.
    EXPECT_EQ(row(*screen, 0)->getLevelText(), "5");
    EXPECT_EQ(row(*screen, 0)->getScoreText(), "4321");
    EXPECT_EQ(markedRows(*screen), std::vector<size_t>{0});
    EXPECT_EQ(screen->getChildByTag(ChallengeModeOver::kGlowTag), nullptr);

    leaveWithTwoPresses(*screen);
    EXPECT_EQ(countOf<ChallengeModeOver>(), 0u) << "gone when its first press's exit ended";
    EXPECT_EQ(countOf<ChallengeCount>(), 1u) << "leaving the list opens one settlement";
}

TEST_F(ChallengeModeOverTest, TheListFromThePanelShowsItsRowsAndGoesBackOnce) {
    // The cases are an own row in the middle, a list without an own row, and an empty list, which
    // must still show its table and thumb.
    const struct {
        int rows, own;
        std::vector<size_t> marked;
    } cases[] = {{3, 1, {1}}, {3, Global::kNoOwnRanking, {}}, {0, Global::kNoOwnRanking, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        SetUp();
        // The flag that asks for a name is set on purpose, to show that the panel's list ignores
        // it.
        player().setChallengeAppendName(true);
        fillRanking(c.rows, c.own);
        CountingPanel* panel = CountingPanel::create();
        host().runningScene()->addChild(panel);
        ChallengeModeOver* screen = open(ScreenType::MainAttach, panel);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getNameBox(), nullptr) << "the panel's list never asks for a name";
        ASSERT_TRUE(listShown(*screen));
        EXPECT_EQ(screen->getRankTable()->visibleCells().size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(markedRows(*screen), c.marked);
        // The empty list has no row 2 to read.
        if (c.rows > 0) { EXPECT_EQ(row(*screen, 2)->getNameText(), "p2"); }
        leaveWithTwoPresses(*screen);
        // Two presses give the panel one return, and the panel takes the place of the settlement
        // that follows a list opened after a game.
        EXPECT_EQ(panel->backs, 1);
        EXPECT_EQ(countOf<ChallengeModeOver>(), 0u);
        EXPECT_EQ(countOf<ChallengeCount>(), 0u);
        TearDown();
    }
}

TEST_F(ChallengeModeOverTest, TheThumbGoesDownTheTrackAsTheTableScrolls) {
    player().setChallengeAppendName(false);
    fillRanking(Global::kRankingSize, 0);
    ChallengeModeOver* screen = open(ScreenType::Game, nullptr);
    ASSERT_NE(screen, nullptr);
    TableView* table = screen->getRankTable();
    ASSERT_NE(table, nullptr);
    const float track = screen->getScrollTrack()->getContentSize().height;
    const float max = table->getMaxOffset();
    // The table must be longer than its view. With a largest offset of 0 the three cases below
    // would all be the same one.
    ASSERT_GT(max, 0);
    const struct {
        float offset, thumbY;
    } cases[] = {{0, 225 + track / 2}, {max, 225 - track / 2}, {max / 2, 225 + track / 2 - (max / 2) * track / 660}};
    // The thumb's middle starts half a track above 225 and falls by offset * track / 660, so an
    // offset of 66 moves it down a tenth of the track. It stops half a track below 225.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        table->setContentOffset(c.offset);
        // The lower end is applied here as a floor, for an offset whose computed place would lie
        // beneath the track.
        EXPECT_NEAR(screen->getScrollThumb()->getPositionY(), std::max(225 - track / 2, c.thumbY), 0.01f);
    }
}

TEST_F(ChallengeModeOverTest, TheNameEntryAndTheListDrawInBothLanguages) {
    for (const char* language : {"CH", "EN"}) {
        SCOPED_TRACE(language);
        SetUp();
        // The search paths are set after SetUp has started the host and before the screen opens,
        // so its pictures come from the chosen language.
        FileUtils::shared().setSearchPaths({language, "common"});
        endRun(4, 1234);
        ASSERT_NE(open(ScreenType::Game, nullptr), nullptr);
        type("Kai");
        keepSnapshot(host(), std::string("challenge-name-") + language + ".png");
        TearDown();
        // The host is started afresh for the list, so neither the name entry nor the flag set by
        // endRun is carried into it.
        SetUp();
        FileUtils::shared().setSearchPaths({language, "common"});
        // Eight rows with the own row at index 2 put the marker on the third row of the snapshot.
        fillRanking(8, 2);
        ASSERT_NE(open(ScreenType::MainAttach, nullptr), nullptr);
        keepSnapshot(host(), std::string("challenge-list-") + language + ".png");
        TearDown();
    }
}

} // namespace
} // namespace qh
