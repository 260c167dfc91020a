// The results screen: what a won and a lost game show (stars, the counter
// reels and where their values settle, the words beside every number, the
// lost target, the next button's pictures and its disabled form after a loss),
// its two paid goods bought and declined, and its ways on, of which only the
// first press counts.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shop/Shop.h"
#include "Classes/game/GameSettlement.h"
#include "EndFixture.h"
#include "engine/audio/SilentAudio.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MenuItemImage.h"
#include "support/PurchaseAnswer.h"
#include "engine/scene/Scene.h"
#include "hosts/common/ReadingCheck.h"
#include "hosts/common/WordedPicture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

// Drives the results screen through the real game over: results() finishes a game with given coins
// and a target, calls gameOver and picks up the layer one frame later. The tests then call the
// layer's button handlers directly with a null sender and step the host to see what follows. The
// small helpers turn the layer's state into plain values, such as reel positions, visible digits,
// sorted picture names and sound counts, so that a whole state can be compared at once. Tests that
// walk a table or a list of variants start a new game for each entry.
class GameOverLayerTest : public EndTest {
protected:
    /// The results of a game on gate 5 that counted the coins against the target.
    GameOverLayer* results(int coins, int target, int nextGateId = 6) {
        // The ending story's flag has to be set before gameOver, because the screen is looked for
        // only one frame after it.
        player().setCarttonIsPlay(GameSettlement::kEndingStory, true);
        startGame(5, nextGateId)->finish(coins, target);
        game_->gameOver();
        host().step(1);
        GameOverLayer* screen = find<GameOverLayer>();
        // A fatal assertion cannot be used in a function that returns a value, so a missing screen
        // is recorded here and null still goes back to the caller.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static std::vector<float> reelXs(GameOverLayer* screen, GameOverLayer::Counter counter) {
        std::vector<float> xs;
        // A reel is a column of digit labels, and its first digit stands for the whole column, so
        // each reel needs at least one digit. The order is that of getReels.
        for (const auto& reel : screen->getReels(counter)) xs.push_back(reel[0]->getPositionX());
        return xs;
    }
    static int shownDigits(const std::vector<RefPtr<LabelAtlas>>& reel) {
        int shown = 0;
        // Visibility adds 0 or 1. A spinning reel is expected to give 1 and a settled one 0.
        for (const auto& digit : reel) shown += digit->isVisible();
        return shown;
    }
    static std::string picture(Node* image) {
        // A null image and a node that is not a sprite both give an empty name, so a wrong button
        // picture ends in a failed comparison instead of a crash.
        auto* sprite = dynamic_cast<Sprite*>(image);
        return sprite ? sprite->getPictureName() : "";
    }
    /// The pictures in a board holder or cell, sorted.
    static std::vector<std::string> picturesIn(GameOverLayer* screen, int tag) {
        std::vector<std::string> out;
        Node* board = screen->getChildByTag(GameOverLayer::kBoardTag);
        // With no board, or no holder under the tag, the list stays empty, which looks the same as
        // a holder without children.
        if (Node* holder = board ? board->getChildByTag(tag) : nullptr)
            for (Node* child : holder->getChildren()) out.push_back(picture(child));
        // Sorting frees the expected lists from the order in which the children were added.
        std::sort(out.begin(), out.end());
        return out;
    }
    int effectsPlayed(int soundId) {
        int n = 0;
        // The count runs over all the calls in the host's audio log, not just those since the last
        // press, so a test that expects 1 also proves that the sound did not play earlier.
        for (const AudioCall& call : host().audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(soundId);
        return n;
    }
    template <typename T> T* handedOver() {
        // Waits at most 180 steps for the loading layer to go and the wanted screen to stand.
        // After a timeout the second lookup may return null, so callers assert on the result.
        stepUntil([&] { return !find<LoadingLayer>() && find<T>(); }, 180);
        return find<T>();
    }
};

// Coins equal to the target still win: 99 against 99 gives one star and the win message. Each
// counter has one reel per digit, 24 apart, running leftwards. The four digits of 1234 stand at
// 26, 2, -22 and -46, and the ingots "67" at 56 and 32, while a zero value keeps a single reel at
// 56.
TEST_F(GameOverLayerTest, AWonGameShowsItsStarsAndCountersThatSettleWhereTheReelsStood) {
    struct Case {
        const char* name;
        int coins, target, combo, gems;
        int stars;
        std::vector<float> coinReels, ingotReels;
        std::string ingots;
    };
    const Case cases[] = {
        {"1234 coins, 3 stars", 1234, 700, 4, 2, 3, {26, 2, -22, -46}, {56, 32}, "67"},
        {"no ingots", 99, 99, 0, 0, 1, {26, 2}, {56}, "0"},
        {"2 stars", 150, 100, 0, 0, 2, {26, 2, -22}, {56}, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp before the body and runs TearDown once more
        // after it, so both must bear being repeated.
        SetUp();
        Global& g = global();
        startGame(5, 6);
        g.setContinuesCount(c.combo);
        // Each gem is one award of its own prop id, so a row with 2 gems awards ids 9 and 10. The
        // awards and the combo count go in before gameOver.
        for (int i = 0; i < c.gems; ++i) g.appendPropAwardGet(9 + i, 1);
        game_->finish(c.coins, c.target);
        game_->gameOver();
        host().step(1);
        GameOverLayer* screen = find<GameOverLayer>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(host().bridge().count(BridgeMessage::kWin), 1);
        Node* stars = screen->getChildByTag(GameOverLayer::kStarsTag);
        ASSERT_NE(stars, nullptr);
        // At 60 frames a second this is 1.5 seconds, which also carries the counters past their
        // one-second spin. The checks on settled values below depend on that.
        host().step(90); // past the stars' timeline
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars->getChildByTag(GameOverLayer::kFirstStarTag + i)->isVisible(), i < c.stars) << i;
        EXPECT_NE(screen->getStarBurst(), nullptr);
        // The burst stands at the last star won: x is 173 for one star, 253 for two and 333 for
        // three.
        EXPECT_NEAR(screen->getStarBurst()->getPositionX(), 173 + 80 * (c.stars - 1), 1e-3);

        EXPECT_EQ(reelXs(screen, GameOverLayer::kCoins), c.coinReels);
        EXPECT_EQ(reelXs(screen, GameOverLayer::kIngots), c.ingotReels);
        EXPECT_EQ(screen->getValueLabel(GameOverLayer::kIngots)->getString(), c.ingots);
        for (auto counter :
             {GameOverLayer::kCoins, GameOverLayer::kIngots, GameOverLayer::kCombo, GameOverLayer::kGems}) {
            LabelAtlas* value = screen->getValueLabel(counter);
            EXPECT_TRUE(value->isVisible()) << "settled after a second";
            // The settled label takes the place of the last reel, which is the leftmost one. For
            // 1234 coins that is x = -46, so the number starts where its first digit was spinning.
            EXPECT_EQ(value->getPositionX(), screen->getReels(counter).back()[0]->getPositionX());
            EXPECT_EQ(value->getPositionY(), screen->getReels(counter).back()[0]->getPositionY());
            for (const auto& reel : screen->getReels(counter)) EXPECT_EQ(shownDigits(reel), 0);
        }
        EXPECT_EQ(screen->getValueLabel(GameOverLayer::kCoins)->getString(), std::to_string(c.coins));
        TearDown();
    }
}

TEST_F(GameOverLayerTest, TheReelsSpinForOneSecondEvenWhenAFrameIsLong) {
    GameOverLayer* screen = results(1234, 700);
    // Half a second into the spin each reel shows exactly one of its digits, and the value label
    // is still hidden.
    host().step(30);
    EXPECT_TRUE(screen->isSpinning());
    EXPECT_FALSE(screen->getValueLabel(GameOverLayer::kCoins)->isVisible());
    for (const auto& reel : screen->getReels(GameOverLayer::kCoins)) EXPECT_EQ(shownDigits(reel), 1);
    // Together with the 30 frames above and the one stepped in results(), this makes 63 frames,
    // just over the second that the spin lasts.
    host().step(32);
    EXPECT_FALSE(screen->isSpinning());

    // A second layer is built directly from the holder, so that its very first update can be given
    // a length of the test's choosing.
    GameOverLayer* late = holder().getGameOverLayer(game_.get(), true);
    ASSERT_NE(late, nullptr);
    late->doAction(1.5f);
    EXPECT_FALSE(late->isSpinning()) << "a first frame past one second stops the reels at once";
    EXPECT_TRUE(late->getValueLabel(GameOverLayer::kCoins)->isVisible());
    for (const auto& reel : late->getReels(GameOverLayer::kCoins)) EXPECT_EQ(shownDigits(reel), 0);
}

// A won game's firework is replaced by a new one every 40 frames.
TEST_F(GameOverLayerTest, AWonGameFiresANewFireworkEveryFortyFrames) {
    GameOverLayer* screen = results(1234, 700);
    ASSERT_GT(stepUntil([&] { return screen->getFirework() != nullptr; }, 120), -1);
    // Steps until the screen holds a different firework object and returns the frames that took.
    // It stops on the frame where the new one appears, so consecutive calls measure whole periods.
    // A firework that is never replaced gives 100, which fails the comparison with 40.
    const auto framesUntilTheNext = [&] {
        const ParticleSystem* shown = screen->getFirework();
        int frames = 0;
        while (screen->getFirework() == shown && frames < 100) {
            host().step(1);
            ++frames;
        }
        return frames;
    };
    framesUntilTheNext(); // the first one may come part way through a period
    for (int round = 0; round < 2; ++round) EXPECT_EQ(framesUntilTheNext(), 40) << round;
    // Each new one bursts at one of five fixed places, over the whole screen.
    const std::vector<Vec2> places = {{100, 120}, {700, 400}, {585, 378}, {100, 400}, {440, 387}};
    std::set<size_t> seen;
    // The loop ends as soon as all five places have been seen. Were the places equally likely, 60
    // rounds would miss one of them in roughly 8 of a million runs.
    for (int round = 0; round < 60 && seen.size() < places.size(); ++round) {
        framesUntilTheNext();
        const auto at = std::find(places.begin(), places.end(), screen->getFirework()->getPosition());
        // An unknown place has to stop the test here. Its index would be 5, and counting it in the
        // set could hide a place that was never used.
        ASSERT_NE(at, places.end()) << screen->getFirework()->getPosition().x << ", "
                                    << screen->getFirework()->getPosition().y;
        EXPECT_EQ(screen->getFirework()->getLocalZOrder(), 999);
        seen.insert(size_t(at - places.begin()));
    }
    EXPECT_EQ(seen.size(), places.size());
}

TEST_F(GameOverLayerTest, ALostGameShowsSnowAndNoCounters) {
    GameOverLayer* screen = results(50, 100);
    EXPECT_EQ(screen->getResult(), 0);
    EXPECT_EQ(host().bridge().count(BridgeMessage::kFail), 1);
    EXPECT_NE(screen->getSnow(), nullptr);
    EXPECT_EQ(screen->getFirework(), nullptr);
    EXPECT_TRUE(screen->getReels(GameOverLayer::kCoins).empty());
    // The handler is called past the button, so it must refuse by itself. The game was started
    // with next gate 6, so the loss is what stops it here.
    screen->onMenuItemNextClicked(nullptr);
    host().step(5);
    EXPECT_FALSE(screen->isLeaving()) << "no next gate after a loss";
}

// Replay and next both arrive at the Shop, and a next gate of -1 leads to the MainLayer instead.
// The pointer to a member function lets one loop press a different button for each row.
TEST_F(GameOverLayerTest, TheWaysOnLeadToTheirScreens) {
    struct Case {
        const char* name;
        int nextGate;
        void (GameOverLayer::*press)(Ref*);
        const char* screen;
    };
    const Case cases[] = {
        {"menu", 6, &GameOverLayer::onMenuItemMenuClicked, "SimleLevelMenu"},
        {"replay", 6, &GameOverLayer::onMenuItemReplayClicked, "Shop"},
        {"next", 20, &GameOverLayer::onMenuItemNextClicked, "Shop"},
        {"next, none", -1, &GameOverLayer::onMenuItemNextClicked, "MainLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameOverLayer* screen = results(500, 100, c.nextGate);
        ASSERT_NE(screen, nullptr);
        MenuItemImage* next = screen->getNextButton();
        ASSERT_NE(next, nullptr);
        const bool home = c.nextGate == -1;
        // The pictures are read before the press, while the results screen still stands. They
        // depend on the next gate alone, whichever button the row presses.
        EXPECT_EQ(picture(next->getNormalImage()), home ? "bi/b_huishouye1.png" : "bi/b_xiayiguan1.png");
        EXPECT_EQ(picture(next->getSelectedImage()), home ? "bi/b_huishouye2.png" : "bi/b_xiayiguan2.png");
        (screen->*c.press)(nullptr);
        Node* reached = nullptr;
        stepUntil(
            [&] {
                // A screen counts as reached only when the loading layer is gone, so one that
                // already exists behind the loading layer is not taken too early.
                reached = host().findNode(
                    [&](Node* n) { return !find<LoadingLayer>() && std::string(n->className()) == c.screen; });
                return reached != nullptr;
            },
            180);
        EXPECT_NE(reached, nullptr);
        // Just the row with gate 20 checks the selection. This is what tells next from replay,
        // since both open the same screen.
        if (c.nextGate == 20) {
            EXPECT_EQ(global().getSelectGateId(), 20);
            EXPECT_EQ(global().getSelectGateType(), 1);
            EXPECT_EQ(player().getLastMapId(), 1);
        }
        TearDown();
    }
}

// Every press in the frame before the scene switch: only the first leads anywhere.
TEST_F(GameOverLayerTest, OnlyTheFirstPressLeaves) {
    // No frame is stepped between the four presses, so they all reach the same screen before it
    // can be replaced. One sound with id 3 shows that the later three were dropped before their
    // sound, and the missing Shop shows that none of them took effect.
    GameOverLayer* screen = results(500, 100);
    screen->onMenuItemMenuClicked(nullptr);
    screen->onMenuItemReplayClicked(nullptr);
    screen->onMenuItemNextClicked(nullptr);
    screen->onMenuItemShopClicked(nullptr);
    EXPECT_EQ(effectsPlayed(3), 1);
    ASSERT_NE(handedOver<SimleLevelMenu>(), nullptr);
    EXPECT_EQ(find<Shop>(), nullptr);
}

TEST_F(GameOverLayerTest, TheShopOpensOverTheResultsAndHandsThemBack) {
    GameOverLayer* screen = results(500, 100);
    screen->onMenuItemShopClicked(nullptr);
    host().step(2);
    Shop* shop = find<Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(screen->isBlocked());
    screen->onMenuItemMenuClicked(nullptr);
    EXPECT_FALSE(screen->isLeaving()) << "blocked under the shop";
    // Called by hand in place of the shop's way back. It must undo both things that opening the
    // shop did, the hiding and the blocking.
    EXPECT_TRUE(screen->reBackWithVisiable());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->isBlocked());
}

TEST_F(GameOverLayerTest, ChoosingAnOfferShowsItsGoodsAndTheBuyButton) {
    GameOverLayer* screen = results(500, 100);
    Node* buy = screen->getNode(GameOverLayer::kBuyIndex);
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->isVisible());
    // Before a choice the first offer's cell holds nothing but its price picture. Choosing adds
    // bi/b_anniu2.png to that cell as the mark of the chosen offer.
    EXPECT_EQ(picturesIn(screen, 10), std::vector<std::string>{"shop/shops_jifei2.png"});
    screen->onMenuItemBuyClicked(nullptr);
    EXPECT_FALSE(screen->isBlocked()) << "nothing chosen, nothing bought";

    screen->onMenuItemSelect2Clicked(nullptr);
    EXPECT_TRUE(buy->isVisible());
    EXPECT_EQ(picturesIn(screen, 10), (std::vector<std::string>{"bi/b_anniu2.png", "shop/shops_jifei2.png"}));
    EXPECT_EQ(picturesIn(screen, GameOverLayer::kGoodsHolderTag), std::vector<std::string>{"bi/b_foguang.png"});
    EXPECT_EQ(picturesIn(screen, GameOverLayer::kLabelHolderTag), std::vector<std::string>{"bi/b_kaiqi2.png"});

    // Changing the choice moves the mark from cell 10 to cell 11. The goods and label holders must
    // again hold exactly one picture each, so the old ones are replaced and do not pile up.
    screen->onMenuItemSelect3Clicked(nullptr);
    EXPECT_EQ(screen->getChosenOffer(), 1);
    EXPECT_EQ(picturesIn(screen, 10), std::vector<std::string>{"shop/shops_jifei2.png"});
    EXPECT_EQ(picturesIn(screen, 11), (std::vector<std::string>{"bi/b_anniu2.png", "shop/shops_jifei3.png"}));
    EXPECT_EQ(picturesIn(screen, GameOverLayer::kGoodsHolderTag), std::vector<std::string>{"bi/b_huangjin.png"});
    EXPECT_EQ(picturesIn(screen, GameOverLayer::kLabelHolderTag), std::vector<std::string>{"bi/b_kaiqi4.png"});
}

TEST_F(GameOverLayerTest, TheTwoGoodsBoughtAndDeclined) {
    struct Case {
        const char* name;
        bool second;
        bool approved;
        int ingots, buddha, meat;
    };
    const Case cases[] = {
        {"Buddha light bought", false, true, 1000, 1, 0},
        {"Buddha light declined", false, false, 0, 0, 0},
        {"ingots and meat bought", true, true, 1000, 0, 10},
        {"ingots and meat declined", true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // 50 coins against 100 is a loss, so these rows also show that the goods can be bought
        // after a lost game.
        GameOverLayer* screen = results(50, 100);
        // The counts are read after the settlement has run, so the differences below come from the
        // purchase alone.
        const int ingots = player().getPropNum(1), buddha = player().getPropNum(6), meat = player().getPropNum(8);
        c.second ? screen->onMenuItemSelect3Clicked(nullptr) : screen->onMenuItemSelect2Clicked(nullptr);
        screen->onMenuItemBuyClicked(nullptr);
        host().step(2);
        EXPECT_TRUE(screen->isBlocked());
        // A weak reference does not keep the pay layer alive, so the wait below can tell from it
        // when the layer has been destroyed.
        WeakRef<PayInfoLayer> pay = find<PayInfoLayer>();
        ASSERT_TRUE(pay);
        EXPECT_EQ(pay.get()->getPayId(), c.second ? 6 : 4);
        answerPurchase(host(), *pay.get(), c.approved);
        ASSERT_GT(stepUntil([&] { return !pay; }), 0);
        if (c.approved) { EXPECT_EQ(shown(), "notice 1"); }
        // The results screen stays blocked until the purchase has run its course, whether approved
        // or declined, and the goods are compared only after that.
        EXPECT_GT(stepUntil([&] { return !screen->isBlocked(); }), 0);
        EXPECT_EQ(player().getPropNum(1), ingots + c.ingots);
        EXPECT_EQ(player().getPropNum(6), buddha + c.buddha);
        EXPECT_EQ(player().getPropNum(8), meat + c.meat);
        // An approved purchase plays sound 4 and a declined one sound 5, once each.
        EXPECT_EQ(effectsPlayed(c.approved ? 4 : 5), 1);
        TearDown();
    }
}

TEST_F(GameOverLayerTest, GoodsAlreadyHeldOpenTheirMessageInsteadOfAPurchase) {
    struct Case {
        const char* name;
        int propId, held;
        bool second;
        const char* message;
    };
    const Case cases[] = {
        {"a Buddha light held", 6, 1, false, "prompt text/i_jimai.png"},
        {"meat at its cap", 8, 99999, true, "notice 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // appendPropNum adds to the count, so the difference is passed to reach an exact number.
        // With 3 held and 99999 wanted, it adds 99996.
        player().appendPropNum(c.propId, c.held - player().getPropNum(c.propId));
        GameOverLayer* screen = results(500, 100);
        c.second ? screen->onMenuItemSelect3Clicked(nullptr) : screen->onMenuItemSelect2Clicked(nullptr);
        screen->onMenuItemBuyClicked(nullptr);
        host().step(2);
        EXPECT_EQ(shown(), c.message);
        EXPECT_EQ(find<PayInfoLayer>(), nullptr);
        // The message blocks the results screen just as a purchase would, and closing it must
        // release the screen again.
        EXPECT_TRUE(screen->isBlocked());
        closeOverlay();
        EXPECT_FALSE(screen->isBlocked());
        TearDown();
    }
}

// Every number of the board with its words beside it, on its row and just left of it, drawn
// readably in the player's language; a lost board says so and shows the target the coins missed.
TEST_F(GameOverLayerTest, EachNumberOfTheBoardHasItsWordsBesideIt) {
    struct Beside {
        const char* caption;
        std::function<LabelAtlas*(GameOverLayer*)> number;
    };
    // The counter is captured by value because the returned function outlives this call.
    const auto counter = [](GameOverLayer::Counter c) { return [c](GameOverLayer* s) { return s->getValueLabel(c); }; };
    const std::vector<Beside> won = {
        {"bi/b_zi_jinbi.png", counter(GameOverLayer::kCoins)},
        {"bi/b_zi_yuanbao.png", counter(GameOverLayer::kIngots)},
        {"bi/b_zi_lianji.png", counter(GameOverLayer::kCombo)},
        {"bi/b_zi_baoshi.png", counter(GameOverLayer::kGems)},
    };
    const std::vector<Beside> lost = {{"bi/b_zi_mubiao.png", [](GameOverLayer* s) { return s->getTargetLabel(); }}};
    for (Language language : {Language::Chinese, Language::English})
        for (bool isWon : {true, false}) {
            SCOPED_TRACE(std::string(language == Language::Chinese ? "CH " : "EN ") + (isWon ? "won" : "lost"));
            // The host that is already running, from the framework's SetUp or the previous round,
            // has to go before one in another language starts. The framework's own TearDown ends
            // the last one.
            TearDown();
            startIn(language);
            startGame(5, 6);
            // Combo, gems and coins are given several digits, so that the words are checked beside
            // wide numbers. The gems come from four awards of 25, which makes 100.
            global().setContinuesCount(123);
            for (int i = 0; i < 4; ++i) global().appendPropAwardGet(9, 25);
            game_->finish(isWon ? 98765 : 50, 1580);
            game_->gameOver();
            // Two seconds and a frame, so the counters have settled and their value labels can be
            // measured.
            host().step(121);
            GameOverLayer* screen = find<GameOverLayer>();
            ASSERT_NE(screen, nullptr);
            ASSERT_EQ(screen->getResult(), isWon ? 1 : 0);
            std::vector<std::string> shownWords;
            for (Node* text : ReadingCheck::visibleTexts(screen))
                if (auto* sprite = dynamic_cast<Sprite*>(text);
                    sprite && sprite->getPictureName().rfind("bi/b_zi_", 0) == 0)
                    shownWords.push_back(sprite->getPictureName());
            std::sort(shownWords.begin(), shownWords.end());
            std::vector<std::string> wanted;
            for (const Beside& b : isWon ? won : lost) wanted.push_back(b.caption);
            // The word for a lost game has no number beside it, so it is missing from the table
            // and is added here.
            if (!isWon) wanted.push_back("bi/b_zi_shibai.png");
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(shownWords, wanted) << "the board's words, and none of the other board's";
            for (const Beside& b : isWon ? won : lost) {
                SCOPED_TRACE(b.caption);
                Node* caption = host().findNode([&](Node* n) { return picture(n) == b.caption; });
                LabelAtlas* number = b.number(screen);
                ASSERT_NE(caption, nullptr);
                ASSERT_NE(number, nullptr);
                EXPECT_TRUE(WordedPicture::isWorded(b.caption));
                const Rect words = caption->getWorldBoundingBox(), digits = number->getWorldBoundingBox();
                // World boxes are compared because the words and the number need not share a
                // parent.
                EXPECT_NEAR(words.midY(), digits.midY(), 6) << "on the number's row";
                EXPECT_LT(words.maxX(), digits.minX()) << "left of the number";
                EXPECT_LT(digits.minX() - words.maxX(), 120) << "beside it, not across the board";
            }
            // The paid goods say in the player's language what they give and cost, within their cards.
            for (const auto& [price, cellTag] :
                 {std::pair{"shop/shops_jifei2.png", 10}, std::pair{"shop/shops_jifei3.png", 11}}) {
                SCOPED_TRACE(price);
                EXPECT_TRUE(WordedPicture::isWorded(price));
                Node* cell = screen->getChildByTag(GameOverLayer::kBoardTag)->getChildByTag(cellTag);
                // The price picture is expected as the cell's first child. Inside this loop the
                // name picture means that node and hides the helper function of the same name.
                Node* picture = cell && !cell->getChildren().empty() ? cell->getChildren().front() : nullptr;
                ASSERT_NE(picture, nullptr);
                const Rect box = picture->getWorldBoundingBox();
                const Vec2 at = cell->getPosition();
                // The card is centred on the cell's position: a cell at (200, 100) covers x from
                // 145 to 255 and y from 60 to 140. With two opposite corners inside, the whole
                // picture is inside.
                EXPECT_TRUE(Rect(at.x - 55, at.y - 40, 110, 80).containsPoint({box.minX(), box.minY()}) &&
                            Rect(at.x - 55, at.y - 40, 110, 80).containsPoint({box.maxX(), box.maxY()}))
                    << "on its card (bi/b_anniu1.png, 110 x 80)";
            }
            if (!isWon) EXPECT_EQ(screen->getTargetLabel()->getString(), "1580");
            else EXPECT_EQ(screen->getTargetLabel(), nullptr);
            // Each finding is a failure that does not stop the test, so one run reports all of
            // them for every language and result.
            for (const ReadingFinding& f : ReadingCheck::check(host().runningScene(), host().renderer()))
                ADD_FAILURE() << f.describe();
            // Language and result are both part of the name, as in board_won_CH.png, so the four
            // rounds do not overwrite each other.
            keepSnapshot(host(), std::string("board_") + (isWon ? "won_" : "lost_") +
                                     (language == Language::Chinese ? "CH" : "EN") + ".png");
        }
}

// After a loss the next button shows its disabled picture and still leads nowhere; after a win it
// takes presses.
TEST_F(GameOverLayerTest, TheNextButtonIsDisabledAfterALoss) {
    for (bool isWon : {true, false}) {
        SCOPED_TRACE(isWon ? "won" : "lost");
        TearDown();
        SetUp();
        GameOverLayer* screen = results(isWon ? 500 : 50, 100);
        MenuItemImage* next = screen->getNextButton();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->isEnabled(), isWon);
        EXPECT_EQ(picture(next->getDisabledImage()), "bi/b_xiayiguan3.png");
        // Exactly one of the two pictures may be visible, so both are checked. The enabled flag
        // alone would not show which one is drawn.
        EXPECT_EQ(next->getDisabledImage()->isVisible(), !isWon) << "the disabled picture is the one drawn";
        EXPECT_EQ(next->getNormalImage()->isVisible(), isWon);
    }
}

// Both screens drawn once settled, written to $QH_SNAPSHOT_DIR when it is set.
TEST_F(GameOverLayerTest, SnapshotsOfTheWonAndTheLostScreen) {
    for (bool won : {true, false}) {
        SetUp();
        // With a target of 700, 1234 coins win and 50 lose.
        ASSERT_NE(results(won ? 1234 : 50, 700), nullptr);
        // Two seconds take the screen past the star timeline and the spinning reels, so the
        // picture shows final values.
        host().step(120);
        const char* dir = std::getenv("QH_SNAPSHOT_DIR");
        const std::string name = won ? "results_won.png" : "results_lost.png";
        // Without the variable getenv returns null, and the picture goes to the fixture's own
        // folder. The screen is drawn and the result checked in both cases.
        EXPECT_TRUE(host().snapshot(dir ? std::string(dir) + "/" + name : dir_.file(name)));
        TearDown();
    }
}

} // namespace
} // namespace qh
