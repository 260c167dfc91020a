// The Buddha reward over a blocked game, in the least form the shell and the
// dialogs rely on: it plays "cx", halves the game's target at "OnStart2" and
// hands the game back at "OnStart3". The rolling digits come with the
// game-control subsystem.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class BuddhaReward : public ScreenLayer {
public:
    static BuddhaReward* create() { return makeAutoreleased<BuddhaReward>(); }
    ~BuddhaReward() override;
    const char* className() const override { return "BuddhaReward"; }

    std::function<void()> resolveCallback(const std::string& name) override;

    /// Keeps the game that the reward halves the target of and hands back.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and runs "cx".
    void setAnimationManager(AnimationManager* manager);
    void OnStart1() {}
    /// Halves the game's coin target.
    void OnStart2();
    /// Unblocks the game and removes the overlay.
    void OnStart3();

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    BuddhaReward() = default;

private:
    WeakRef<GameControl> game_;
};

} // namespace qh
