// The pet park in the least form the shell and the dialogs rely on: reached
// only through a loading screen, it hides itself when it enters, reports but
// never starts itself, starts with "chuxian", dims and blocks itself while an
// overlay is up, and leaves for the main screen when asked. The pets come
// with the pets subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class LoadingLayer;

class PetParkLayer : public Layer, public LayoutOwner {
public:
    static PetParkLayer* create();
    ~PetParkLayer() override;
    const char* className() const override { return "PetParkLayer"; }

    bool assignMember(const std::string& name, Ref* object) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void setLoadingLayer(LoadingLayer* loading);
    /// Keeps the manager and hides node 88 of its menu (tag 999).
    void setAnimationManager(AnimationManager* manager);
    /// Shows the park and plays "chuxian".
    void startSelf();
    /// Dims and blocks (true) or lifts both; mark and confirmed carry a prompt's answer.
    void setBackGround(bool dim, int mark, bool confirmed);
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    void reBackBackClicked(bool leave);

    bool isBlocked() const { return blocked_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<LoadingLayer> loadingLayer_;
    RefPtr<LayerColor> dimLayer_;
    bool blocked_ = true;
    bool started_ = false;
};

} // namespace qh
