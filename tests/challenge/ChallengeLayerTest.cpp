// The challenge game on the headless host: the run's clock, the HUD of the level
// and the run total with their words, the time offer bought and declined, the end of a game
// (level cleared or run lost) and the award table.
#include "Classes/challenge/ChallengeLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/NetWork.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/hook/Role.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "engine/base/Value.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/GameFixture.h"
#include "support/PurchaseAnswer.h"
#include "support/TempDirectory.h"
#include "engine/net/RefusingPort.h"
#include "engine/net/TestHttpServer.h"
#include "PythonService.h"
#include "hosts/common/ReadingCheck.h"
#include "hosts/common/WordedPicture.h"
#include "support/Snapshots.h"

namespace qh {

/// A challenge game whose gameOver entries are counted before they run.
class CountingChallenge : public ChallengeLayer {
public:
    static CountingChallenge* create() { return makeAutoreleased<CountingChallenge>(); }
    // The count goes up on entry, so a call that the base class goes on to ignore is counted as
    // well.
    void gameOver() override {
        ++gameOvers;
        ChallengeLayer::gameOver();
    }
    int gameOvers = 0;

protected:
    // The friend declaration lets makeAutoreleased reach the protected constructor, which keeps
    // create the only way in for the tests.
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    CountingChallenge() = default;
};

namespace {

const std::vector<LevelObject> kTwoTargets = {{300, 100, "typeid=4006"}, {500, 100, "typeid=4006"}};
/// A target of 500 coins; the clock comes from the run's time level.
constexpr const char* kChallengeSettings = "typeid=999 coins=500 time=90 map=11 scene=1 tips=3";

class ChallengeLayerTest : public GameTest {
protected:
    /// A run at level and time level, its total carried over, on a game past its count-down.
    CountingChallenge* playChallenge(int level, int timeLevel, int total = 0, const char* settings = kChallengeSettings,
                                     const std::vector<LevelObject>& objects = kTwoTargets) {
        // The run's state lives in the shared Global rather than in the game, so it is filled in
        // before the game is built. Values left by an earlier case are overwritten here.
        global().setChallengeLevel(level);
        global().setChallengeTimeLevel(timeLevel);
        global().setChallengeLevelType(1);
        global().setChallengeCountSum(total);
        std::vector<LevelObject> level_ = objects;
        // A null settings string leaves the level without a settings object, which is how a test
        // gets a game with no coin target and no caption.
        if (settings) level_.push_back({0, 470, settings});
        // The file is written as level 1 whatever the challenge level is, and setChallengeLayer
        // below is given the same 1. The level argument only drives the run's number and its
        // awards.
        writeLevel(1, level_);
        LoaderRegistry registry;
        // Registering the subclass under the layout's class name makes the reader build a
        // CountingChallenge as the root, so the real layout is loaded and gameOver can still be
        // counted.
        registry.addClass<CountingChallenge>("lytLayerPlay2");
        LayoutReader::Result read = LayoutReader::read("challenge1.lyti", registry);
        // The cast gives null when the root was built as another class. Callers therefore check
        // the returned pointer before they use it.
        auto* game = dynamic_cast<CountingChallenge*>(read.root.get());
        if (!game) return nullptr;
        game->setAnimationManager(read.animationManager.get());
        game->setLoadingLayer(nullptr);
        game->setChallengeLayer(1, Role::kTangseng);
        // The scene keeps the game alive after the reader's result goes out of scope. The returned
        // raw pointer is good only while the game stays in the scene.
        host().runningScene()->addChild(game);
        settle(*game);
        return game;
    }
    /// Steps until the clock has run out.
    void runClockOut(GameControl& game) {
        // At 60 frames a second the limit is 70 seconds, above the longest clock of 60. An ASSERT
        // inside a helper leaves only the helper, so the calling test carries on after a failure
        // here.
        ASSERT_GT(stepUntil([&] { return game.getIsGameOver(); }, 70 * 60), 0);
    }
    void answerPurchase(bool approved) {
        // The weak reference turns null when the dialog is destroyed, which is what the wait below
        // watches for. A plain pointer would dangle instead.
        WeakRef<PayInfoLayer> pay = find<PayInfoLayer>();
        ASSERT_TRUE(pay);
        EXPECT_EQ(pay.get()->getPayId(), ChallengeLayer::kTimePay);
        // The qualifier is needed because this method hides the free function of the same name.
        qh::answerPurchase(host(), *pay.get(), approved);
        ASSERT_GT(stepUntil([&] { return !pay; }, 120), 0);
        step(2);
    }
    // The tag must belong to a child of the game, as the result is used without a null check.
    static Vec2 anchor(GameControl& game, int tag) { return game.getChildByTag(tag)->getPosition(); }
};

TEST_F(ChallengeLayerTest, TheAwardOfEachLevelTypeAndProp) {
    struct Case {
        int level, type, propId, award;
    };
    // Prop 0 is the coin award, and the level type matters for the others: level 2 of type 2 gives
    // 500 coins, 50 of prop 1 and 3 of prop 7. Level 0, a prop without an award such as 2, and
    // level 1 with type 3 give 0. Levels 11 and 12 both give 50000 coins.
    const Case cases[] = {
        {0, 1, 0, 0},     {1, 3, 1, 0},     {1, 3, 7, 0},   {2, 1, 0, 500}, {2, 2, 0, 500},
        {2, 2, 1, 50},    {2, 2, 7, 3},     {3, 3, 1, 200}, {3, 3, 7, 10},  {5, 4, 1, 70},
        {5, 4, 7, 4},     {6, 1, 0, 10000}, {9, 1, 1, 220}, {10, 2, 7, 27}, {11, 3, 0, 50000},
        {12, 3, 1, 3200}, {12, 3, 7, 50},   {12, 3, 2, 0},  {7, 2, 2, 0},   {12, 4, 0, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " type " + std::to_string(c.type) + " prop " +
                     std::to_string(c.propId));
        // The award function takes only the prop and reads level and type from Global, so both are
        // set before each call.
        global().setChallengeLevel(c.level);
        global().setChallengeLevelType(c.type);
        EXPECT_EQ(ChallengeLayer::getChallengeAwardByPropId(c.propId), c.award);
    }
}

TEST_F(ChallengeLayerTest, TheClockComesFromTheTimeLevelAndTheAimLineIsHandedBack) {
    // The clock is 60 seconds less 10 for each time level after the first, and not below 20. Time
    // level 2 gives 50 and 5 gives 60 - 40 = 20, while 9 would come to -20 and stays at 20.
    const struct { int timeLevel, seconds; } cases[] = {{1, 60}, {2, 50}, {5, 20}, {9, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLevel);
        restartHost();
        // One aim line is put in stock after the restart, so that the check below can tell a spent
        // one from one that was never there.
        setProp(5, 1);
        CountingChallenge* game = playChallenge(1, c.timeLevel);
        ASSERT_NE(game, nullptr);
        // Settling may already have used part of the first second, so a value one below the full
        // clock is accepted too.
        EXPECT_LE(game->getLeaveTime(), c.seconds);
        EXPECT_GE(game->getLeaveTime(), c.seconds - 1);
        EXPECT_EQ(player().getPropNum(5), 1) << "the aim line is not spent";
        EXPECT_FALSE(game->getRole()->getIsHaveAlignment());
    }
}

TEST_F(ChallengeLayerTest, TheHudShowsTheLevelAndTheCarriedTotalAtTheirAnchors) {
    CountingChallenge* game = playChallenge(10, 1, 1234);
    ASSERT_NE(game, nullptr);
    LabelAtlas* total = game->getCountSumLabel();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getString(), "1234");
    const Vec2 at = anchor(*game, ChallengeLayer::kCountSumTag);
    // For the four digits of 1234 the shift is 56 - 48 = 8, so the label stands 8 to the right of
    // its anchor and 10 below it.
    EXPECT_EQ(total->getPosition(), Vec2(at.x + 56 - 16 * 3, at.y - 10));
    // The level's number, among the HUD's digit labels of the same strip.
    const Vec2 levelAt = anchor(*game, GameControl::kCaptionTag) - Vec2(27, 22);
    bool levelShown = false;
    for (Node* child : game->getChildren()) {
        auto* label = dynamic_cast<LabelAtlas*>(child);
        // Strip and position together pick out the level's label, since the strip alone is shared.
        // If several labels matched, the last one would decide.
        if (label && label->getStripFile() == "gam/g_guankashuzi.png" && label->getPosition() == levelAt)
            levelShown = label->getString() == "10";
    }
    EXPECT_TRUE(levelShown);

    // Coins won during the game go straight into the run total: 1234 + 66 = 1300. The label is
    // compared after two frames, once the game has had a tick to redraw it.
    global().appendPropAwardGet(0, 66);
    step(2);
    EXPECT_EQ(global().getChallengeCountSum(), 1300);
    EXPECT_EQ(game->getCountSumLabel()->getString(), "1300");
}

// Without settings no caption is drawn, so the first tick has no total label to place yet.
TEST_F(ChallengeLayerTest, ALevelWithoutSettingsTicksAndDrawsTheTotalOnItsFirstCoinCount) {
    CountingChallenge* game = playChallenge(1, 1, 40, nullptr);
    ASSERT_NE(game, nullptr);
    // Ten frames take the game past the tick that has no label and on to the coin count that
    // creates it with the carried 40.
    step(10);
    ASSERT_NE(game->getCountSumLabel(), nullptr);
    EXPECT_EQ(game->getCountSumLabel()->getString(), "40");
}

TEST_F(ChallengeLayerTest, ClockOutBelowTheTargetOffersSixtySecondsAgain) {
    CountingChallenge* game = playChallenge(2, 5); // 20 s
    ASSERT_NE(game, nullptr);
    runClockOut(*game);
    step(2);
    EXPECT_EQ(countOf<PayInfoLayer>(), 1u);
    // The clock stays at its end while the dialog is open, so half a second of further ticks would
    // show whether each one opens another dialog.
    step(30);
    EXPECT_EQ(countOf<PayInfoLayer>(), 1u) << "one dialog while it is open";
    answerPurchase(true);
    EXPECT_FALSE(game->getIsGameOver());
    // The two frames stepped after the answer may already have started the new clock, hence 59 and
    // not 60.
    EXPECT_GE(game->getLeaveTime(), 59);
    // The purchase also puts the run's time level back from 5 to 1, the level whose clock is 60
    // seconds.
    EXPECT_EQ(global().getChallengeTimeLevel(), 1);
    EXPECT_EQ(global().getTimeByChallengeLevel(), 60);
    EXPECT_EQ(game->gameOvers, 0);

    runClockOut(*game);
    step(2);
    EXPECT_EQ(countOf<PayInfoLayer>(), 1u) << "offered again after a bought offer";
    answerPurchase(false);
    // The frame is taken after answerPurchase has seen the dialog go and stepped twice more. Those
    // frames are part of what the tolerance below allows for.
    const int declined = frame_;
    ASSERT_GT(stepUntil([&] { return game->gameOvers > 0; }, 3 * 60), 0);
    // The game ends 90 frames after the refusal, which is 1.5 seconds at 60 frames a second.
    EXPECT_NEAR(frame_ - declined, 90, 4);
    // Three more seconds are twice that delay, enough for a repeated ending or another offer to
    // show itself.
    seconds(3);
    EXPECT_EQ(game->gameOvers, 1);
    EXPECT_EQ(countOf<PayInfoLayer>(), 0u) << "no second offer in a game";
}

TEST_F(ChallengeLayerTest, AClearedLevelStartsTheNextOneWithoutAnOffer) {
    enum Way { kTargetsTaken, kCoinsEqualTarget };
    for (Way way : {kTargetsTaken, kCoinsEqualTarget}) {
        SCOPED_TRACE(way == kTargetsTaken ? "all targets taken below the target" : "coins equal to the target");
        restartHost();
        CountingChallenge* game = playChallenge(3, 5, 100);
        ASSERT_NE(game, nullptr);
        if (way == kTargetsTaken) {
            // Every target is marked destroyed while the coins are still below 500, so the level
            // must be cleared by the empty field alone.
            for (const RefPtr<Target>& target : game->getTargets()) target->setStatus(Target::kDestroyed, nullptr);
        } else {
            // Exactly 500 coins meet the target of 500, so reaching it is enough. This way the
            // level ends only when the clock does.
            global().appendPropAwardGet(0, 500);
            runClockOut(*game);
        }
        // The limit of 25 seconds leaves room beyond the 20 second clock of time level 5.
        ASSERT_GT(stepUntil([&] { return game->gameOvers > 0; }, 25 * 60), 0);
        EXPECT_EQ(countOf<PayInfoLayer>(), 0u);
        // Level and time level each move on by one, 3 to 4 and 5 to 6, while the best level
        // recorded is the one just cleared.
        EXPECT_EQ(global().getChallengeLevel(), 4);
        EXPECT_EQ(global().getChallengeTimeLevel(), 6);
        EXPECT_EQ(player().getChallengeMaxLevel(), 3);
        step(3);
        // The next game is built as a plain ChallengeLayer, so a search for the counting subclass
        // finds nothing once the old game has gone.
        EXPECT_EQ(find<CountingChallenge>(), nullptr) << "the next level replaces this game";
        EXPECT_NE(find<ChallengeLayer>(), nullptr);
    }
}

TEST_F(ChallengeLayerTest, ALostRunSettlesOnceAndAddsTheLevelBonus) {
    CountingChallenge* game = playChallenge(3, 5, 100);
    ASSERT_NE(game, nullptr);
    const int rice = player().getPropNum(7);
    // Two of prop 7 are won during the game. They are paid out together with the level's own
    // award, as the expected sum below shows.
    global().appendPropAwardGet(7, 2);
    runClockOut(*game);
    step(2);
    answerPurchase(false);
    ASSERT_GT(stepUntil([&] { return game->gameOvers > 0; }, 3 * 60), 0);
    EXPECT_FALSE(game->getGameOverArmed());
    // No coins are taken in this game, so the total is the carried 100 plus 1000 for level 3.
    EXPECT_EQ(global().getChallengeCountSum(), 100 + 1000);
    // Without a ranking address the request answers with none at the next frame: the settlement.
    ASSERT_GT(stepUntil([&] { return countOf<ChallengeCount>() == 1; }, 5), 0);
    const int paid = rice + 2 + ChallengeLayer::getChallengeAwardByPropId(7);
    EXPECT_EQ(player().getPropNum(7), paid);
    // A second direct call must leave everything as it was: no further 1000 coins, no second
    // payment of prop 7 and no second settlement screen.
    game->gameOver();
    step(3);
    EXPECT_EQ(global().getChallengeCountSum(), 1100) << "the run ends once";
    EXPECT_EQ(player().getPropNum(7), paid);
    EXPECT_EQ(countOf<ChallengeCount>(), 1u);
    EXPECT_TRUE(game->isBackGround());
}

// The end of a lost run for each answer the ranking service can give: the list or the name entry when
// it answers, else the settlement in time, paid once, with the upload left to retry.
TEST_F(ChallengeLayerTest, ALostRunReachesTheListTheNameEntryOrTheSettlementWhateverTheServiceDoes) {
    TestHttpServer server;
    ASSERT_TRUE(server.listening());
    RefusingPort refusing;
    // The directory is declared before the service, so it is destroyed after it and the database
    // file is not removed under a running process.
    TempDirectory dir;
    // Port 0 lets the system choose a free port, and address() tells which one it was.
    PythonService ranking(
        {PythonService::kRankingServer, "--port", "0", "--db", dir.file("ranking.sqlite"), "--quiet"});
    ASSERT_TRUE(ranking.running()) << ranking.output();
    // Requests to the local servers must not go through a proxy set in the environment.
    setenv("no_proxy", "127.0.0.1", 1);
    enum class End { List, NameEntry, Settlement };
    const struct {
        const char* name;
        std::string address;
        bool appendName;
        End end;
        double seconds;
    } cases[] = {
        // The service knows no record of this device until the second case uploads one.
        {"no record yet", ranking.address(), true, End::NameEntry, 5},
        {"a record held", ranking.address(), false, End::List, 5},
        {"no address", "", false, End::Settlement, 1},
        {"refused", "http://127.0.0.1:" + std::to_string(refusing.port()), false, End::Settlement, 5},
        {"500", server.url("/error"), false, End::Settlement, 5},
        {"HTML", server.url("/page"), false, End::Settlement, 5},
        {"HTML, no record yet", server.url("/page"), true, End::Settlement, 5},
        {"silent", server.url("/slow"), false, End::Settlement, NetWork::kTimeoutSeconds + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.address.empty()) {
            unsetenv(NetWork::kAddressVariable);
        } else {
            setenv(NetWork::kAddressVariable, c.address.c_str(), 1);
        }
        // The host is not restarted between cases, so the shared player and Global carry over. The
        // flags set below put each case at a known start.
        CountingChallenge* game = playChallenge(3, 5, 100);
        ASSERT_NE(game, nullptr);
        player().setChallengeAppendName(c.appendName);
        // An upload an earlier run could not make is still due.
        player().setChallengeUpdate(true);
        // An earlier case may have left the run marked as settled, which would stand in the way of
        // this case's payment.
        global().setChallengeSettled(false);
        const int rice = player().getPropNum(7);
        runClockOut(*game);
        step(2);
        answerPurchase(false);
        // The ranking screen counts only once it is running, because it can exist before it has
        // been put into the scene.
        auto ended = [&] {
            return countOf<ChallengeCount>() > 0 ||
                   (find<ChallengeModeOver>() && find<ChallengeModeOver>()->isRunning());
        };
        // The result of the wait is not checked here. After a timeout neither screen is there, and
        // the expectations below report it.
        stepUntilWithin(ended, c.seconds + 3);
        // Half a second more gives a late second screen the time to appear beside the first.
        step(30);
        ChallengeModeOver* ranked = find<ChallengeModeOver>();
        EXPECT_EQ(countOf<ChallengeCount>(), c.end == End::Settlement ? 1u : 0u);
        EXPECT_EQ(ranked != nullptr, c.end != End::Settlement);
        // The name entry has a name box and no table, and the list has a table and no name box, so
        // the two tell which form was opened.
        if (ranked) {
            EXPECT_EQ(ranked->getNameBox() != nullptr, c.end == End::NameEntry);
            EXPECT_EQ(ranked->getRankTable() != nullptr, c.end == End::List);
        }
        if (c.end == End::List) {
            EXPECT_FALSE(player().getChallengeUpdate()) << "the service took the record";
            // The own row is counted from zero, so 0 is the first place, as expected from a
            // service that holds a single record.
            EXPECT_EQ(global().getOwnRankingIndex(), 0);
        }
        if (c.end == End::Settlement) {
            EXPECT_EQ(player().getPropNum(7), rice + ChallengeLayer::getChallengeAwardByPropId(7));
            EXPECT_TRUE(player().getChallengeUpdate()) << "the upload is tried again next time";
        }
        // The finished game and its screens are cleared away, or the next case would find them and
        // end its wait at once.
        host().runningScene()->removeAllChildren();
        step(2);
    }
    // The variable belongs to the whole process and would otherwise send later tests to a server
    // that has stopped.
    unsetenv(NetWork::kAddressVariable);
}

TEST_F(ChallengeLayerTest, TheHudDrawsInBothLanguages) {
    for (const char* language : {"CH", "EN"}) {
        SCOPED_TRACE(language);
        restartHost();
        // The folder of written levels comes first so that the test's level is the one found, then
        // the language's own pictures, then the shared ones.
        FileUtils::shared().setSearchPaths({levels_.path(), language, "common"});
        CountingChallenge* game = playChallenge(12, 3, 98765);
        ASSERT_NE(game, nullptr);
        // The run total, the coins over their goal and the level: each with its words just left of it.
        const struct {
            const char* words;
            const char* strip;
            const char* number;
        } besides[] = {{"gam/g_zi_zongfen.png", "gam/g_zongfen.png", "98765"},
                       {"gam/g_zi_jinbi.png", "gam/g_guankashuzi.png", "0"},
                       {"gam/g_zi_tiaozhan.png", "gam/g_guankashuzi.png", "12"}};
        for (const auto& b : besides) {
            SCOPED_TRACE(b.words);
            // Only a visible sprite counts, so words that were created but hidden fail the test.
            Node* words = host().findNode([&](Node* n) {
                auto* sprite = dynamic_cast<Sprite*>(n);
                return sprite && sprite->isVisible() && sprite->getPictureName() == b.words;
            });
            // Two of the numbers share a strip, so the text is needed as well to tell the coins
            // from the level.
            Node* number = host().findNode([&](Node* n) {
                auto* label = dynamic_cast<LabelAtlas*>(n);
                return label && label->getStripFile() == b.strip && label->getString() == b.number;
            });
            ASSERT_TRUE(words && number);
            EXPECT_TRUE(WordedPicture::isWorded(b.words));
            const Rect box = words->getWorldBoundingBox(), digits = number->getWorldBoundingBox();
            // Words and digits must sit on one line, with their middles within 3 units, and the
            // gap between them must be above 0 and below 60.
            EXPECT_NEAR(box.midY(), digits.midY(), 3);
            EXPECT_LT(box.maxX(), digits.minX());
            EXPECT_LT(digits.minX() - box.maxX(), 60);
        }
        // Each finding becomes a failure of its own without stopping the test, so the snapshot is
        // still kept.
        for (const ReadingFinding& f : ReadingCheck::check(host().runningScene(), host().renderer()))
            ADD_FAILURE() << f.describe();
        keepSnapshot(host(), std::string("challenge-hud-") + language + ".png");
    }
}

TEST_F(ChallengeLayerTest, AnyKeyPausesTheChallengeGame) {
    CountingChallenge* game = playChallenge(1, 1);
    ASSERT_NE(game, nullptr);
    // The handler is called directly with the Back key, and the pause layer is looked for two
    // frames later.
    game->onKeyReleased(KeyCode::Back);
    step(2);
    EXPECT_EQ(countOf<PauseLayer>(), 1u);
}

} // namespace
} // namespace qh
