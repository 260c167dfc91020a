// The help overlay in the least form the dialogs rely on: it lies over
// its owner (the button panel, ScreenType 3, or the pause menu, 8) and a key
// closes it, returning to that owner. The pages come with the front-end
// subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class HalpLayer : public ScreenLayer {
public:
    static HalpLayer* create() { return makeAutoreleased<HalpLayer>(); }
    ~HalpLayer() override;
    const char* className() const override { return "HalpLayer"; }

    /// Any key closes the overlay.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the manager.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManager(manager); }
    /// Keeps the owner and its ScreenType (3 or 8) and listens for keys.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Gives the owner its reBack and removes the overlay.
    void close();

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    HalpLayer() = default;

private:
    ForwardLink forward_;
    bool closed_ = false;
};

} // namespace qh
