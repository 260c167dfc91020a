// The pause menu over a paused game, in the least form the shell and the
// dialogs rely on: its entrance and exit sequences, Continue (button or any
// key) to resume the game, Menu and Replay through a confirmation prompt
// (ScreenType 18), the shop, settings and help overlays with the pause menu as
// their owner (ScreenType 8), and the returns those overlays and prompts call.
// The caption and the music restart come with the game-control subsystem.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class PauseLayer : public ScreenLayer {
public:
    /// Tag of the layout's button menu.
    static constexpr int kMenuTag = 999;
    /// pendingAction: the button chosen last.
    enum Action { kShop = 0, kMenu = 1, kReplay = 2, kContinue = 3, kSet = 4, kHelp = 5 };

    static PauseLayer* create() { return makeAutoreleased<PauseLayer>(); }
    ~PauseLayer() override;
    const char* className() const override { return "PauseLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Any key presses Continue.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the paused game and listens for keys.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and runs the entrance "chuxian" (buttons off until it ends).
    void setAnimationManager(AnimationManager* manager);
    /// Busy turns the button menu off.
    void setIsDoAction(bool busy);

    void onMenuItemContinueClicked(Ref* sender);
    void onMenuItemShopClicked(Ref* sender);
    void onMenuItemMenuClicked(Ref* sender);
    void onMenuItemReplayClicked(Ref* sender);
    void onMenuItemSetClicked(Ref* sender);
    void onMenuItemHelpClicked(Ref* sender);

    /// The answer of a confirmation prompt: false brings the menu back; true carries out the
    /// chosen Menu (main screen, or the gate list after a normal game) or Replay (the pre-game
    /// shop, or challenge selection) through a loading screen.
    bool reBack2(bool confirmed) override;
    /// Brings the menu back after an overlay: runs "chuxian" again.
    bool reBack() override;
    /// Shows the pause menu again, then reBack (the shop's return).
    bool reBackWithVisiable() override;
    /// Runs the exit "xiaoshi".
    void doXiaoShiAnimation();
    void doAnimationCompleted() override;

    bool isBusy() const { return busy_; }
    GameControl* getGame() const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PauseLayer() = default;

private:
    void choose(Action action);
    /// After the exit of Menu or Replay: the confirmation prompt, or a tutorial stage again.
    void askOrReplay();

    bool busy_ = false;
    int pendingAction_ = -1;
    WeakRef<GameControl> game_;
};

} // namespace qh
