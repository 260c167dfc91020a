// The exit dialog in the least form the shell relies on: it opens with
// "chuxian" over the main screen and any key (once the entrance has ended)
// continues the game by closing it. Leaving the game comes with the front-end
// subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class MainLayer;

class ExitLayer : public ScreenLayer {
public:
    static ExitLayer* create() { return makeAutoreleased<ExitLayer>(); }
    ~ExitLayer() override;
    const char* className() const override { return "ExitLayer"; }

    /// Any key continues the game: the dialog closes.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the main screen and listens for keys.
    void setForwardLayer(MainLayer* owner);
    /// Keeps the manager and plays "chuxian" (busy until it ends).
    void setAnimationManager(AnimationManager* manager);
    void doAnimationCompleted() override { busy_ = false; }

    bool isBusy() const { return busy_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ExitLayer() = default;

private:
    WeakRef<MainLayer> owner_;
    bool busy_ = false;
};

} // namespace qh
