// The swipe tutorial in the least form the shell relies on: it lies over the
// guided screen (ScreenType 6, 16 or 19), plays "xiangyou" and takes touches;
// a touch that ends removes it. The swipe itself comes with the front-end
// subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;

class SlipGuide : public Layer, public LayoutOwner {
public:
    static SlipGuide* create();
    ~SlipGuide() override;
    const char* className() const override { return "SlipGuide"; }

    bool assignMember(const std::string& name, Ref* object) override;
    bool onTouchBegan(Touch& touch) override { return true; }
    void onTouchEnded(Touch& touch) override;

    /// Keeps the guided screen and its ScreenType.
    void setForwardLayer(Layer* owner, int type);
    /// Keeps the manager, plays "xiangyou" and takes touches.
    void setAnimationManager(AnimationManager* manager);
    void doAnimationCompleted() {}

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<Layer> owner_;
    int ownerType_ = -1;
};

} // namespace qh
