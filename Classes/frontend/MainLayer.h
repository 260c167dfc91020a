// The main screen in the least form the shell relies on: it always arrives
// through a loading screen, hides itself when it enters, reports to that
// loading screen once its entrance has finished, and starts with "cx" on the
// first showing after launch or "cx3" otherwise. Its button panel and the
// daily gift come with the front-end subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class LoadingLayer;

class MainLayer : public Layer, public LayoutOwner {
public:
    static MainLayer* create();
    ~MainLayer() override;
    const char* className() const override { return "MainLayer"; }

    bool assignMember(const std::string& name, Ref* object) override;
    void onEnter() override;
    /// Reports to the loading screen.
    void onEnterTransitionDidFinish() override;

    /// Whether this is the first showing since launch.
    void setIsFrist(bool first) { isFirst_ = first; }
    bool getIsFrist() const { return isFirst_; }
    void setLoadingLayer(LoadingLayer* loading);
    /// Keeps the manager, adds a hidden dim layer and listens for the ends of sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Shows the screen and plays "cx" (first showing) or "cx3".
    void startSelf();
    void doAnimationCompleted() {}

    /// True once startSelf has run.
    bool isStarted() const { return started_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<LoadingLayer> loadingLayer_;
    LayerColor* dimLayer_ = nullptr; // a child: the tree keeps it
    bool isFirst_ = false;
    bool started_ = false;
};

} // namespace qh
