// The world map in the least form the shell and the dialogs rely on: built
// hidden and blocked, it reports to its loading screen when it has entered (or
// starts itself without one), starts with "zc", dims and blocks itself while
// an overlay is up, and leaves for the main screen when asked. The maps and
// gates come with the front-end subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class LoadingLayer;

class BigLevelMenu : public Layer, public LayoutOwner {
public:
    static BigLevelMenu* create();
    BigLevelMenu();
    ~BigLevelMenu() override;
    const char* className() const override { return "BigLevelMenu"; }

    bool assignMember(const std::string& name, Ref* object) override;
    void onEnterTransitionDidFinish() override;

    void setLoadingLayer(LoadingLayer* loading);
    void setAnimationManager(AnimationManager* manager);
    /// Shows the map, unblocks it and plays "zc"; busy until that ends.
    void startSelf();
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the buttons.
    void setBackGround(bool dim);
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    void reBackBackClicked(bool leave);
    void doAnimationCompleted();

    bool isBlocked() const { return blocked_; }
    bool isBusy() const { return busy_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<LoadingLayer> loadingLayer_;
    RefPtr<LayerColor> dimLayer_;
    bool blocked_ = true;
    bool busy_ = false;
};

} // namespace qh
