// The about panel: one picture and a close button (see ClosingPanel). It
// returns to the main screen's button panel only; nothing in the game opens it.
#pragma once

#include "Classes/frontend/ClosingPanel.h"

namespace qh {

class CustomAboutLayer : public ClosingPanel {
public:
    static CustomAboutLayer* create() { return makeAutoreleased<CustomAboutLayer>(); }
    ~CustomAboutLayer() override;
    const char* className() const override { return "CustomAboutLayer"; }

    /// Keeps the manager, plays "chuxian" and adds the picture to the layout's node 1.
    void setAnimationManager(AnimationManager* manager);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    CustomAboutLayer() : ClosingPanel(false) {}
};

} // namespace qh
