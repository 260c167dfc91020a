// The gate list of one map in the least form the shell and the dialogs rely
// on: it hides itself when it enters, reports to its loading screen (or shows
// itself without one), starts with "zc", and dims and blocks itself while an
// overlay is up. The gates come with the front-end subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class LoadingLayer;

class SimleLevelMenu : public Layer, public LayoutOwner {
public:
    static SimleLevelMenu* create();
    ~SimleLevelMenu() override;
    const char* className() const override { return "SimleLevelMenu"; }

    bool assignMember(const std::string& name, Ref* object) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void setLoadingLayer(LoadingLayer* loading);
    void setAnimationManager(AnimationManager* manager);
    /// Shows the list, unblocks it and plays "zc".
    void startSelf();
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the buttons.
    void setBackGround(bool dim);

    bool isBlocked() const { return blocked_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<LoadingLayer> loadingLayer_;
    RefPtr<LayerColor> dimLayer_;
    bool blocked_ = true;
    bool started_ = false;
};

} // namespace qh
