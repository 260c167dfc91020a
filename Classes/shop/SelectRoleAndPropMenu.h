// A combined role-and-prop screen (nothing in the game opens it) in the least form the shell and the
// dialogs rely on: with no loading screen it shows at once, and the returns of
// its prompts and dialogs (reBack) lift its blocking. It starts with "daojuchuxian". The cards come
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

class SelectRoleAndPropMenu : public Layer, public LayoutOwner {
public:
    static SelectRoleAndPropMenu* create();
    ~SelectRoleAndPropMenu() override;
    const char* className() const override { return "SelectRoleAndPropMenu"; }

    bool assignMember(const std::string& name, Ref* object) override;

    /// With none the screen shows at once.
    void setLoadingLayer(LoadingLayer* loading);
    void setAnimationManager(AnimationManager* manager);
    /// Shows the screen, clears its busy flag and plays "daojuchuxian".
    void startSelf();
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
