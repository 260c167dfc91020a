// The story screen in the least form the shell relies on: it keeps its
// episode, reports to its loading screen (or starts itself without one) and
// plays the episode's timeline. The touches between pages and the return from
// the closing episode come with the front-end subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LoadingLayer;

class Story : public Layer, public LayoutOwner {
public:
    static Story* create();
    ~Story() override;
    const char* className() const override { return "Story"; }

    /// The timeline of an episode: "cartoon1" for -999, "cartoon2".."cartoon6" for 1..5,
    /// "cartoon7" for 999; "" for any other id.
    static std::string sequenceOfEpisode(int storyId);

    bool assignMember(const std::string& name, Ref* object) override;
    void onEnterTransitionDidFinish() override;

    /// The episode: -999, 1..5 or 999.
    void setId(int storyId);
    void setLoadingLayer(LoadingLayer* loading);
    void setAnimationManager(AnimationManager* manager);
    /// The ScreenType and the layer to return to after the episode.
    void setNextLayer(int type, Layer* layer);
    /// Shows the screen and runs the episode's timeline (an unknown episode is logged).
    void startSelf();
    void doAnimationCompleted() {}

    int getId() const { return storyId_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<LoadingLayer> loadingLayer_;
    WeakRef<Layer> nextLayer_;
    int nextLayerType_ = -1;
    int storyId_ = 0;
};

} // namespace qh
