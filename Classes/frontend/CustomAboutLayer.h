// An about overlay (nothing in the game opens it) in the least form the dialogs rely on: it lies over
// its owner (the button panel, ScreenType 3, or the pause menu, 8) and a key
// closes it, returning to that owner. The pages come with the front-end
// subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class CustomAboutLayer : public ScreenLayer {
public:
    static CustomAboutLayer* create() { return makeAutoreleased<CustomAboutLayer>(); }
    ~CustomAboutLayer() override;
    const char* className() const override { return "CustomAboutLayer"; }

    /// Any key closes the overlay.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the manager and plays "chuxian".
    void setAnimationManager(AnimationManager* manager);
    /// Keeps the owner and its ScreenType (3 or 8) and listens for keys.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Gives the owner its reBack and removes the overlay.
    void close();

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    CustomAboutLayer() = default;

private:
    ForwardLink forward_;
    bool closed_ = false;
};

} // namespace qh
