// The results screen over a finished game, in the least form the shell and the
// dialogs rely on: built with the game and the outcome, it plays "win" or
// "fail", leads to the gate list (through a loading screen) or opens the shop
// over itself (ScreenType 15), and takes the returns of its overlays.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class GameOverLayer : public ScreenLayer {
public:
    static GameOverLayer* create() { return makeAutoreleased<GameOverLayer>(); }
    ~GameOverLayer() override;
    const char* className() const override { return "GameOverLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;

    /// Keeps the manager and the finished game and plays "win" or "fail".
    void setAnimationManager(AnimationManager* manager, GameControl* game, bool won);
    /// Stores the blocked flag only (no dim layer): buttons are ignored while it is set.
    bool setBackGround(bool blocked) override {
        blockInput(blocked);
        return true;
    }
    /// The shop's return: the results screen shows again and takes input.
    bool reBackWithVisiable() override;

    void onMenuItemMenuClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);

    /// -1 not set, 0 lost, 1 won.
    int getResult() const { return result_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    GameOverLayer() = default;

private:
    WeakRef<GameControl> game_;
    int result_ = -1;
};

} // namespace qh
