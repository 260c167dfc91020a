// The pause menu's ways out of a game: Menu and Replay ask through a prompt of
// ScreenType 18 and, confirmed, leave through a loading screen for the screen
// of the game's kind; a tutorial stage replays at once; a refused question
// brings the pause menu back over the still-blocked game.
#include <string>

#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/Shop.h"
#include "ScreensFixture.h"

namespace qh {
namespace {

// Plays the road in steps: pausedGame builds a game and opens its menu, press picks a way out, and
// handedOver follows the loading screen to its end.
class PauseRoadTest : public ScreensTest {
protected:
    enum class Kind { Normal, Tutorial, Challenge };

    /// A started game of the kind with its pause menu open and ready.
    PauseLayer* pausedGame(Kind kind) {
        startHost(1);
        EXPECT_TRUE(launch());
        host().step(40);
        // The challenge level and the tutorial's level data are put in place before the game layer
        // is made. The level of 3 is also what later lets a test see it return to 0.
        if (kind == Kind::Challenge) Global::getInstance()->setChallengeLevel(3);
        if (kind == Kind::Tutorial) provideLevel(998);
        game_ = kind == Kind::Tutorial ? holder().getGuideLayer(6, nullptr) : holder().getGameLayer(1, 1, nullptr);
        holder().replaceScene(game_);
        // The pause button is pressed only after the countdown; the 30 frames that follow let the
        // menu's entrance finish, since the tests need it ready for a press.
        stepPastCountDown(game_);
        game_->onMenuItemPauseClicked(nullptr);
        host().step(30);
        PauseLayer* pause = find<PauseLayer>();
        // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used
        // in a function that returns a pointer.
        EXPECT_TRUE(pause && !pause->isBusy());
        return pause;
    }
    /// Presses Menu or Replay and waits for the exit to end; the question asked, if any.
    PromptLayer* press(PauseLayer* pause, bool menu) {
        // The pause menu must not be busy when this is called. A null result means that no
        // question was asked, which is the expected answer for a tutorial replay.
        menu ? pause->onMenuItemMenuClicked(nullptr) : pause->onMenuItemReplayClicked(nullptr);
        host().step(20);
        return find<PromptLayer>();
    }
    // Waits for both conditions, the loading screen gone and the target present, within a limit of
    // 120 frames. Callers assert the result, so a hand-over that never ends fails there.
    template <typename T> T* handedOver() {
        stepUntil([&] { return find<LoadingLayer>() == nullptr && find<T>() != nullptr; }, 120);
        return find<T>();
    }
    // The game made by the latest pausedGame call, kept so that a test can compare it with what is
    // on screen afterwards.
    GameControl* game_ = nullptr;
};

// A normal game leads to the level list, while a tutorial and a challenge both lead to the main
// screen. Leaving must also clear what marks the game: the player's game layer, the guide id,
// which goes to -1, and the challenge level, from 3 to 0.
TEST_F(PauseRoadTest, ConfirmedMenuLeavesForTheScreenOfTheGamesKind) {
    {
        PromptLayer* prompt = press(pausedGame(Kind::Normal), true);
        ASSERT_NE(prompt, nullptr);
        prompt->onMenuItemConfirmClicked(nullptr);
        SimleLevelMenu* list = handedOver<SimleLevelMenu>();
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->isBlocked()) << "started by the hand-over";
        EXPECT_EQ(Player::getInstance()->getGameLayer(), nullptr);
    }
    {
        PromptLayer* prompt = press(pausedGame(Kind::Tutorial), true);
        ASSERT_NE(prompt, nullptr);
        prompt->onMenuItemConfirmClicked(nullptr);
        MainLayer* main = handedOver<MainLayer>();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isStarted());
        EXPECT_EQ(Global::getInstance()->getCurrGuideId(), -1);
    }
    {
        PromptLayer* prompt = press(pausedGame(Kind::Challenge), true);
        ASSERT_NE(prompt, nullptr);
        prompt->onMenuItemConfirmClicked(nullptr);
        ASSERT_NE(handedOver<MainLayer>(), nullptr);
        EXPECT_EQ(Global::getInstance()->getChallengeLevel(), 0);
    }
}

TEST_F(PauseRoadTest, ConfirmedReplayLeavesForTheShopOrTheChallengeSelection) {
    {
        PromptLayer* prompt = press(pausedGame(Kind::Normal), false);
        ASSERT_NE(prompt, nullptr);
        prompt->onMenuItemConfirmClicked(nullptr);
        Shop* shop = handedOver<Shop>();
        ASSERT_NE(shop, nullptr);
        // The shop replaces the game here instead of opening over another screen, so it has no
        // owner to return to.
        EXPECT_EQ(shop->getOwnerType(), ScreenType::None);
    }
    {
        PromptLayer* prompt = press(pausedGame(Kind::Challenge), false);
        ASSERT_NE(prompt, nullptr);
        prompt->onMenuItemConfirmClicked(nullptr);
        ASSERT_NE(handedOver<SelectChallenge>(), nullptr);
        EXPECT_EQ(Global::getInstance()->getChallengeLevel(), 0);
    }
}

TEST_F(PauseRoadTest, ATutorialStageReplaysAtOnceWithoutAQuestion) {
    PauseLayer* pause = pausedGame(Kind::Tutorial);
    EXPECT_EQ(press(pause, false), nullptr);
    host().step(1);
    GuideLayer* again = find<GuideLayer>();
    ASSERT_NE(again, nullptr);
    // The stage number is the same, so only the different layer shows that the stage was really
    // started anew.
    EXPECT_NE(again, game_);
    EXPECT_EQ(again->getGuideStage(), 6);
    EXPECT_EQ(find<LoadingLayer>(), nullptr);
}

TEST_F(PauseRoadTest, ARefusedQuestionBringsThePauseMenuBack) {
    PauseLayer* pause = pausedGame(Kind::Normal);
    PromptLayer* prompt = press(pause, true);
    ASSERT_NE(prompt, nullptr);
    prompt->onMenuItemOffClicked(nullptr);
    // Checked before any frame is stepped: the refusal itself must start the entrance, and the
    // next 30 frames let it finish.
    EXPECT_TRUE(pause->isBusy()) << "the entrance runs again";
    host().step(30);
    EXPECT_FALSE(pause->isBusy());
    EXPECT_EQ(find<PromptLayer>(), nullptr);
    EXPECT_TRUE(game_->isBackGround());
    // The game's own scene is still the running one, so refusing has not replaced it.
    EXPECT_EQ(host().runningScene(), game_->getParent());
}

} // namespace
} // namespace qh
