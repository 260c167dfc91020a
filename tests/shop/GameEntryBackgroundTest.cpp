// A background event in any frame of the way into a game, before, during and
// after the scene switch, ends in a game on screen that either plays or shows
// its pause menu: never a game paused without a menu to leave the pause by.
#include <algorithm>
#include <functional>
#include <string>

#include "Classes/game/GameAttach.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "RoleSelectionFixture.h"

namespace qh {
namespace {

class GameEntryBackgroundTest : public RoleSelectionTest {
protected:
    /// The game of a scene that came after the way's last press, if it is on screen yet.
    GameControl* gameOnScreen() const {
        if (left_ && left_.get() == host_->runningScene()) return nullptr;
        return find<GameControl>();
    }
    /// Takes the way and notes the scene its last press was made on.
    void take(const std::function<void()>& way) {
        way();
        left_ = host().runningScene();
    }

    /// Frames from the way's last press until its game is on screen.
    int framesToGame(const std::function<void()>& way) {
        restart();
        take(way);
        return stepUntil([&] { return gameOnScreen() != nullptr; }, 240);
    }
    void restart() {
        stopHost();
        startLaunchedHost();
    }

    /// A game on gate 23 played from the results screen's button, as the way's start.
    void fromResults(bool next) {
        GameControl* game = holder().getGameLayer(23, 1, nullptr);
        ASSERT_NE(game, nullptr);
        holder().replaceScene(game);
        host().step(2);
        Global::getInstance()->setSelectGateNextGateId(24);
        GameOverLayer* results = holder().getGameOverLayer(game, true);
        ASSERT_NE(results, nullptr);
        holder().addLayerToRunningScene(results);
        stepUntil(
            [&] {
                return find<GameOverLayer>() && !find<GameOverLayer>()->isBlocked() &&
                       find<GameOverLayer>()->getResult() != -1;
            },
            400);
        next ? results->onMenuItemNextClicked(nullptr) : results->onMenuItemReplayClicked(nullptr);
        stepUntil([&] { return find<Shop>() && find<Shop>()->isStarted() && !find<Shop>()->isBusy(); }, 240);
        Shop* shop = find<Shop>();
        ASSERT_NE(shop, nullptr);
        shop->onMenuItemPlayClicked(nullptr);
    }

    WeakRef<Scene> left_;
};

TEST_F(GameEntryBackgroundTest, ABackgroundEventAroundEachWayIntoAGameLeavesAWayOn) {
    const struct {
        const char* name;
        std::function<void()> way;
    } ways[] = {
        {"role selection's Play",
         [this] {
             SelectRoleAndPet* roles = openRoles(23);
             ASSERT_NE(roles, nullptr);
             roles->onMenuItemPlayClicked(nullptr);
         }},
        {"the shop's Start",
         [this] {
             Shop* shop = preGameShop(23);
             ASSERT_NE(shop, nullptr);
             shop->onMenuItemPlayClicked(nullptr);
         }},
        {"replay from the results", [this] { fromResults(false); }},
        {"next gate from the results", [this] { fromResults(true); }},
        {"a tutorial stage again from its pause menu",
         [this] {
             GuideLayer* stage = holder().getGuideLayer(5, nullptr);
             ASSERT_NE(stage, nullptr);
             holder().replaceScene(stage);
             host().step(300);
             // Stage 5 waits behind its explanation, which holds off the pause button: open the
             // stage's pause menu as its button would.
             ScreenNavigator::open(ScreenType::Pause, {.owner = stage});
             host().step(30);
             PauseLayer* pause = find<PauseLayer>();
             ASSERT_NE(pause, nullptr);
             pause->onMenuItemReplayClicked(nullptr);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        const int arrival = framesToGame(w.way);
        ASSERT_GT(arrival, 0) << "the way never brought a game on screen";
        for (int frame = std::max(0, arrival - 3); frame <= arrival + 2; ++frame) {
            SCOPED_TRACE("background " + std::to_string(frame) + " frames after the press, game at " +
                         std::to_string(arrival));
            restart();
            take(w.way);
            host().step(frame);
            host().enterBackground();
            host().enterForeground();
            ASSERT_GT(stepUntil([&] { return gameOnScreen() != nullptr; }, 240), 0);
            GameControl* game = gameOnScreen();
            ASSERT_NE(game, nullptr);
            host().step(200); // past the count-down
            EXPECT_EQ(Player::getInstance()->getGameLayer(), game) << "the running game is the one on screen";
            const bool paused = Player::getInstance()->getGameLayerIsPause();
            EXPECT_EQ(paused, find<PauseLayer>() != nullptr) << "paused exactly when a pause menu is up";
            if (!paused) {
                // A tutorial stage may wait behind its explanation, which a tap closes.
                EXPECT_TRUE(!game->isBackGround() || find<GameAttach>() != nullptr)
                    << "a game without a pause menu plays, or shows a dialog that a tap closes";
            }
        }
    }
}

} // namespace
} // namespace qh
