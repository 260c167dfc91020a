#include "Classes/pets/PetParkLayer.h"

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

// Only ever reached through the loading screen, the park never starts itself.
PetParkLayer::PetParkLayer()
    : ScreenLayer({.enter = EnterRule::ReportIfAny, .hide = HideRule::UntilStarted, .builtBlocked = true}) {}

PetParkLayer::~PetParkLayer() { Log::debug("PetParkLayer::~PetParkLayer"); }

void PetParkLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManager(manager);
    hideNodeByTags({999, 88});
}

void PetParkLayer::startSelf() {
    showAsStarted();
    blockInput(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
}

bool PetParkLayer::reBackBackClicked(bool leave) {
    setBackGround(false, 0, false);
    if (!leave) return true;
    changeScreenThroughLoading(ScreenType::Main,
                               [](QuarryhookScene& holder, LoadingLayer* loading) { return holder.getMainLayer(loading); });
    return true;
}

} // namespace qh
