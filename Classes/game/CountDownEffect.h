// The count-down that opens a normal or challenge game, in the least form the
// shell and the dialogs rely on: it plays "daojishi" over the game (blocked
// without its grey layer) and, when that ends, unblocks the game and removes
// itself. The target display comes with the game-control subsystem.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class CountDownEffect : public ScreenLayer {
public:
    static CountDownEffect* create() { return makeAutoreleased<CountDownEffect>(); }
    ~CountDownEffect() override;
    const char* className() const override { return "CountDownEffect"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;

    /// Keeps the game that the end of the count-down unblocks.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Runs "daojishi"; the argument is not read.
    void doCountDownEffect(int unused);
    void doAnimationCompleted() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    CountDownEffect() = default;

private:
    WeakRef<GameControl> game_;
};

} // namespace qh
