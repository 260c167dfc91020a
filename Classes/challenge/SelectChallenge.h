// The challenge selection in the least form the shell and the dialogs rely
// on: it hides itself when it enters, reports to its loading screen (or shows
// at once without one), starts with "daojuchuxian", dims and blocks itself
// while an overlay is up, and leaves for the main screen when asked. The
// challenge choices come with the challenge subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class LoadingLayer;

class SelectChallenge : public Layer, public LayoutOwner {
public:
    static SelectChallenge* create();
    ~SelectChallenge() override;
    const char* className() const override { return "SelectChallenge"; }

    bool assignMember(const std::string& name, Ref* object) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    /// With none the screen shows at once.
    void setLoadingLayer(LoadingLayer* loading);
    /// Keeps the manager and hides node 89 of its menu (tag 999).
    void setAnimationManager(AnimationManager* manager);
    /// Shows the screen, clears its busy flag and plays "daojuchuxian".
    void startSelf();
    /// True adds the dim layer (black, alpha 200) to the running scene and blocks the screen.
    void setBackGround(bool dim);
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    void reBackBackClicked(bool leave);
    /// Lifts the dimming; neither argument is read.
    void reBack(int unused, bool unusedToo);
    void doAnimationCompleted() {}

    bool isBlocked() const { return blocked_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<LoadingLayer> loadingLayer_;
    RefPtr<LayerColor> dimLayer_;
    bool blocked_ = false;
    bool busy_ = true;
    bool started_ = false;
};

} // namespace qh
