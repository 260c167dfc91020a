#include "Classes/challenge/SelectChallenge.h"

#include "Classes/screens/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SelectChallenge::SelectChallenge()
    : ScreenLayer({.enter = EnterRule::ReportOrStart,
                   .hide = HideRule::UntilStartedBehindLoading,
                   .showWithoutLoading = true}) {}

SelectChallenge::~SelectChallenge() { Log::debug("SelectChallenge::~SelectChallenge"); }

void SelectChallenge::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    hideNodeByTags({999, 89});
}

void SelectChallenge::startSelf() {
    showAsStarted();
    busy_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
}

bool SelectChallenge::reBackBackClicked(bool leave) {
    setBackGround(false);
    if (!leave) return true;
    changeScreenThroughLoading(ScreenType::Main);
    return true;
}

} // namespace qh
