// The main screen's button panel in the least form the dialogs rely on: it
// keeps the main screen, plays "dianjijixu" and takes input again when an
// overlay it opened returns (reBack). Its buttons come with the front-end
// subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class MainLayer;

class MainAttachLayer : public ScreenLayer {
public:
    static MainAttachLayer* create() { return makeAutoreleased<MainAttachLayer>(); }
    ~MainAttachLayer() override;
    const char* className() const override { return "MainAttachLayer"; }

    /// Keeps the manager and the main screen, plays "dianjijixu" and listens for touches.
    void setAnimationManager(AnimationManager* manager, MainLayer* owner);
    /// Blocks the panel (dim node shown) while an overlay of its own is up.
    void setBlocked(bool blocked);
    /// The panel takes input again: its blocking is lifted and the dim node hidden.
    bool reBack() override;

    bool isTakingInput() const { return !isBlocked(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    MainAttachLayer() = default;

private:
    WeakRef<MainLayer> owner_;
    LayerColor* dimNode_ = nullptr; // a child: the tree keeps it
};

} // namespace qh
