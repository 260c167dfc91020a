// The help overlay in the least form the dialogs rely on: it lies over
// its owner (the button panel, ScreenType 3, or the pause menu, 8) and a key
// closes it, returning to that owner. The pages come with the front-end
// subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;

class HalpLayer : public Layer, public LayoutOwner {
public:
    static HalpLayer* create();
    ~HalpLayer() override;
    const char* className() const override { return "HalpLayer"; }

    bool assignMember(const std::string& name, Ref* object) override;
    /// Any key closes the overlay.
    bool onKeyReleased(KeyCode key) override;

    void setAnimationManager(AnimationManager* manager);
    /// Keeps the owner and its ScreenType (3 or 8) and listens for keys.
    void setForwardLayer(Layer* owner, int type);
    /// Gives the owner its reBack and removes the overlay.
    void close();

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<Layer> owner_;
    int ownerType_ = -1;
    bool closed_ = false;
};

} // namespace qh
