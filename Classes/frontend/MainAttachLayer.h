// The main screen's button panel in the least form the dialogs rely on: it
// keeps the main screen, plays "dianjijixu" and takes input again when an
// overlay it opened returns (reBack). Its buttons come with the front-end
// subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class MainLayer;

class MainAttachLayer : public Layer, public LayoutOwner {
public:
    static MainAttachLayer* create();
    ~MainAttachLayer() override;
    const char* className() const override { return "MainAttachLayer"; }

    bool assignMember(const std::string& name, Ref* object) override;

    /// Keeps the manager and the main screen, plays "dianjijixu" and listens for touches.
    void setAnimationManager(AnimationManager* manager, MainLayer* owner);
    /// Blocks the panel (dim node shown) while an overlay of its own is up.
    void setBlocked(bool blocked);
    /// The panel takes input again: its blocking is lifted and the dim node hidden.
    void reBack();
    void doAnimationCompleted() {}

    bool isTakingInput() const { return takingInput_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<MainLayer> owner_;
    LayerColor* dimLayer_ = nullptr; // a child: the tree keeps it
    bool takingInput_ = true;
};

} // namespace qh
