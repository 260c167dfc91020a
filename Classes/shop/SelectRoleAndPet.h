// Role and pet selection in the least form the shell and the
// dialogs rely on: with no loading screen it shows at once, and the returns of
// its prompts and dialogs (reBack) lift its blocking. It hides node 89 of its menu (tag 999). The cards come
// with the shop subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class LoadingLayer;

class SelectRoleAndPet : public Layer, public LayoutOwner {
public:
    static SelectRoleAndPet* create();
    ~SelectRoleAndPet() override;
    const char* className() const override { return "SelectRoleAndPet"; }

    bool assignMember(const std::string& name, Ref* object) override;

    /// With none the screen shows at once.
    void setLoadingLayer(LoadingLayer* loading);
    void setAnimationManager(AnimationManager* manager);
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    void setBackGround(bool dim);
    /// Lifts the blocking; the int is not read; refresh redraws after a recruit.
    void reBack(int unused, bool refresh);
    void doAnimationCompleted() {}

    bool isBlocked() const { return blocked_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<LoadingLayer> loadingLayer_;
    RefPtr<LayerColor> dimLayer_;
    bool blocked_ = false;
    bool busy_ = true;
};

} // namespace qh
