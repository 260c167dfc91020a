// The shop's ways out: Start leads to the gate's story or game a second later,
// Back leaves a shop before a game through its question and hands an overlay
// shop's owner back its screen, and each of them takes the first press only.
#include <string>

#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/SpotLightLayer.h"
#include "engine/actions/CallFunc.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "engine/base/Log.h"
#include "ShopFixture.h"

namespace qh {
namespace {

/// An owner screen that counts its returns.
class ShopOwner : public ScreenLayer {
public:
    static ShopOwner* create() { return makeAutoreleased<ShopOwner>(); }
    // Only counts the call, so a test can tell that the shop handed the screen back exactly once.
    bool reBackWithVisiable() override {
        ++returns;
        return true;
    }
    int returns = 0;
};

TEST_F(ShopTest, StartLeadsToTheGatesStoryOrGameOneSecondLater) {
    enum class Screen { Story, Game, Challenge };
    struct Case {
        const char* what;
        // The expected ids fit maps of 18 gates counted from 0: gate 19 = 18 + 1 opens map 1 and
        // gate 73 = 4 * 18 + 1 opens map 4. The story's id is the map plus one, so 2 and 5; gate 1
        // is the exception with its own id.
        int gateId;
        int playedEpisode; // 0: none marked played
        int challengeLevel;
        Screen screen;
        int id; // the story's id or the game's gate
    } cases[] = {
        {"first gate, first time", 1, 0, 0, Screen::Story, -999},
        {"first gate of map 1", 19, 0, 0, Screen::Story, 2},
        {"first gate of map 4", 73, 0, 0, Screen::Story, 5},
        {"first gate of map 1, episode seen", 19, 2, 0, Screen::Game, 19},
        {"a later gate", 23, 0, 0, Screen::Game, 23},
        {"the challenge mode", 5, 0, 1, Screen::Challenge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Episode 2 is the story that gate 19 would show, so marking it played sends Start
        // straight to the game. The mark is taken back at the end of the case because the player
        // is shared by all of them.
        if (c.playedEpisode) player().setCarttonIsPlay(c.playedEpisode, true);
        // Set in every case, 0 included, so that no case inherits the mode of the one before.
        Global::getInstance()->setChallengeLevel(c.challengeLevel);
        Shop* shop = preGameShop(c.gateId, c.challengeLevel ? ScreenType::SelectChallenge : ScreenType::None);
        ASSERT_NE(shop, nullptr);
        // Chosen after the shop has opened, so finding 4 as the last role below shows that it was
        // recorded from then on and not while the shop was being built.
        Global::getInstance()->setSelectRoleId(4);
        // 50 frames here and 4 after the back key make 54, which must still show the shop; the
        // wait below then allows at most 20 more for the change.
        pressStart(shop, 50);
        host().back();
        host().step(4);
        EXPECT_NE(find<Shop>(), nullptr) << "still the shop just under a second after Start";
        EXPECT_EQ(find<PromptLayer>(), nullptr) << "the back key does nothing after Start";
        stepUntil([&] { return find<Shop>() == nullptr; }, 20);
        EXPECT_EQ(player().getLastRoleSelect(), 4);
        switch (c.screen) {
        case Screen::Story:
            ASSERT_NE(find<Story>(), nullptr);
            EXPECT_EQ(find<Story>()->getId(), c.id);
            break;
        case Screen::Game:
            ASSERT_NE(find<GameControl>(), nullptr);
            EXPECT_EQ(find<GameControl>()->getGateId(), c.id);
            EXPECT_EQ(player().getLastMapId(), Global::getMapIdByGateId(c.gateId));
            break;
        case Screen::Challenge:
            ASSERT_NE(find<ChallengeLayer>(), nullptr);
            // The shop was entered with gate 5 selected, yet the challenge opens on its own gate.
            EXPECT_EQ(find<ChallengeLayer>()->getGateId(), c.id) << "only gate 1 is open";
            break;
        }
        if (c.playedEpisode) player().setCarttonIsPlay(c.playedEpisode, false);
    }
}

TEST_F(ShopTest, BackBeforeAGameAsksThenLeavesForTheGateListOrTheMainScreen) {
    // 0 is the normal mode, which returns to the gate list; any challenge level, here 2, returns
    // to the main screen.
    for (int challengeLevel : {0, 2}) {
        SCOPED_TRACE(challengeLevel ? "challenge" : "normal");
        Global::getInstance()->setChallengeLevel(challengeLevel);
        Shop* shop = preGameShop(5, challengeLevel ? ScreenType::SelectChallenge : ScreenType::None);
        pressBack(shop);
        PromptLayer* question = find<PromptLayer>();
        ASSERT_NE(question, nullptr);
        question->onMenuItemOffClicked(nullptr);
        // The refused question has to be gone first, or the search after the second press could
        // find the old one.
        stepUntil([&] { return !find<PromptLayer>(); });
        EXPECT_FALSE(shop->isBlocked()) << "refused: the shop goes on";
        pressBack(shop);
        ASSERT_NE(find<PromptLayer>(), nullptr);
        find<PromptLayer>()->onMenuItemConfirmClicked(nullptr);
        // stepUntil gives the frames it took, or -1 when the limit passed, so a positive result
        // means the screen was reached.
        const bool left = stepUntil([&] {
                              return challengeLevel ? find<MainLayer>() != nullptr : find<SimleLevelMenu>() != nullptr;
                          }) > 0;
        EXPECT_TRUE(left) << (challengeLevel ? "to the main screen" : "to the gate list");
        EXPECT_EQ(find<Shop>(), nullptr);
    }
}

TEST_F(ShopTest, BackOverAnOwnerHandsItBackItsScreen) {
    for (int type : {ScreenType::Main, ScreenType::BigLevel, ScreenType::Pause, ScreenType::GameOver,
                     ScreenType::SelectChallenge, ScreenType::ChallengeCount}) {
        SCOPED_TRACE(type);
        // The owner must be in the running scene before the shop is laid over it. A new one in
        // each pass starts its count at 0.
        ShopOwner* owner = showOwner<ShopOwner>();
        Shop* shop = overlayShop(owner, type);
        ASSERT_NE(shop, nullptr);
        // The button is hidden and not removed, so the search by picture still finds it.
        EXPECT_FALSE(button(shop, "shop/s_kaishi.png")->isVisible()) << "no Start over an owner";
        EXPECT_EQ(button(shop, "shop/shops_juese.png")->isVisible(), type != ScreenType::Pause);
        host().back();
        host().step(2);
        EXPECT_EQ(owner->returns, 1);
        EXPECT_EQ(find<Shop>(), nullptr);
    }
}

// Two presses can reach a handler before the shop has gone (two touches, or a touch and the back
// key, in one frame); only the first may act.
TEST_F(ShopTest, EachWayOutTakesTheFirstPressOnly) {
    {
        SCOPED_TRACE("Back over an owner");
        ShopOwner* owner = showOwner<ShopOwner>();
        Shop* shop = overlayShop(owner, ScreenType::GameOver);
        // The handlers are called directly because a tap through press would run frames in
        // between, and the shop would be gone before the second one.
        shop->onMenuItemBackClicked(nullptr);
        shop->onMenuItemBackClicked(nullptr);
        EXPECT_EQ(owner->returns, 1);
    }
    {
        SCOPED_TRACE("leaving confirmed, then Back and Start");
        Shop* shop = preGameShop();
        pressBack(shop);
        ASSERT_NE(find<PromptLayer>(), nullptr);
        // Capturing starts just before the answer, so the count below covers the way out and not
        // the way in.
        LogCapture log;
        find<PromptLayer>()->onMenuItemConfirmClicked(nullptr);
        // No frame has run since the confirmation, so the shop is still there to receive these
        // three calls and has to ignore them itself.
        shop->onMenuItemBackClicked(nullptr);
        shop->onMenuItemPlayClicked(nullptr);
        shop->reBackBackClicked(true);
        EXPECT_EQ(countOfPrompts(), 0) << "no second question";
        EXPECT_GT(stepUntil([&] { return find<SimleLevelMenu>() != nullptr && !find<LoadingLayer>(); }), 0);
        // A second way out would bring a loading screen of its own, and its destruction would add
        // another line to the log.
        EXPECT_EQ(log.count("LoadingLayer: ~LoadingLayer"), 1) << "one way out was built";
        // Start needs about a second to act, so 90 frames are enough for a wrongly accepted one to
        // show its game.
        host().step(90);
        EXPECT_EQ(find<GameControl>(), nullptr) << "no game was started";
        EXPECT_NE(find<SimleLevelMenu>(), nullptr);
    }
    {
        SCOPED_TRACE("Start, then Start and Back");
        // Gate 23 is not the first of its map, so Start leads to the game without a story in
        // between.
        Shop* shop = preGameShop(23);
        const int starts = effects(19);
        shop->onMenuItemPlayClicked(nullptr);
        shop->onMenuItemPlayClicked(nullptr);
        shop->onMenuItemBackClicked(nullptr);
        EXPECT_EQ(effects(19), starts + 1);
        EXPECT_EQ(countOfPrompts(), 0);
        EXPECT_GT(stepUntil([&] { return find<GameControl>() != nullptr; }), 0);
    }
}

// After a role has opened, the spotlight on the role button comes with every shop that has the
// button; while it shows the back key does nothing, and the role button closes it and opens role
// selection in one step.
TEST_F(ShopTest, TheNewRoleSpotlightPointsAtTheRoleButton) {
    // Set once for both shops: the one over the pause menu has no role button and must leave the
    // flag alone, so that the next shop still shows the spotlight.
    player().setOpenNewRole(true);
    {
        SCOPED_TRACE("over the pause menu, without the role button");
        ShopOwner* owner = showOwner<ShopOwner>();
        Shop* shop = overlayShop(owner, ScreenType::Pause);
        host().step(5);
        EXPECT_FALSE(shop->isSpotLight());
        EXPECT_EQ(find<SpotLightLayer>(), nullptr);
    }
    Shop* shop = preGameShop();
    host().step(5);
    ASSERT_TRUE(shop->isSpotLight());
    ASSERT_NE(find<SpotLightLayer>(), nullptr);
    // Without the spotlight this key would raise the leave question, so the absence of a prompt
    // shows that it was swallowed.
    host().back();
    host().step(2);
    EXPECT_EQ(find<PromptLayer>(), nullptr) << "the back key does nothing under the spotlight";
    shop->onMenuItemPersonClicked(nullptr);
    host().step(2);
    EXPECT_FALSE(shop->isSpotLight());
    EXPECT_EQ(find<SpotLightLayer>(), nullptr);
    EXPECT_NE(find<SelectRoleAndPet>(), nullptr);
    EXPECT_FALSE(shop->isVisible()) << "role selection hides the shop";
}

} // namespace
} // namespace qh
