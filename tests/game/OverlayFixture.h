// Fixture for the tests of a game's overlays: the real game launched on a
// headless host (memory store, scripted bridge, silent audio), a started game
// as the running scene, and the overlays opened over it as the game's own tick
// and buttons open them. No shell singletons before and after each test.
#pragma once

#include "shell/ScreensFixture.h"

#include "Classes/game/CountDownEffect.h"
#include "Classes/game/GameControl.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Player.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

class OverlayTest : public ScreensTest {
protected:
    static constexpr int kBuddhaLight = 6;

    /// A game of gate 1 as the running scene, at its first ticks: its count-down is up. The
    /// profile holds that many Buddha lights (PropId 6) when the game is made.
    GameControl* enterGame(int buddhaLights = 0) {
        startHost(1);
        EXPECT_TRUE(launch());
        host().step(40);
        Player::getInstance()->appendPropNum(kBuddhaLight, buddhaLights);
        game_ = holder().getGameLayer(1, 1, nullptr);
        holder().replaceScene(game_);
        host().step(2);
        return game_;
    }
    /// A game past its opening overlays, running and unblocked, with the given coin target.
    GameControl* startGame(int target = 1000) {
        enterGame();
        EXPECT_GT(stepUntil([&] { return find<CountDownEffect>() == nullptr && !game_->isBackGround(); }), 0);
        game_->setLeastCoin(target);
        return game_;
    }

    /// Blocks the game as `block` does and adds the overlay over it, as the game's tick does.
    template <typename T> T* openOver(T* overlay, bool withGreyLayer) {
        EXPECT_NE(overlay, nullptr);
        withGreyLayer ? (void)game_->setBackGround(true) : game_->setBackGroundWithOutGreyLayer(true);
        holder().addLayerToRunningScene(overlay);
        return overlay;
    }

    /// Frames of 1/60 s needed to play `seconds`, with one to spare.
    static int framesFor(float seconds) { return static_cast<int>(seconds * 60) + 2; }

    GameControl* game_ = nullptr;
};

} // namespace qh
