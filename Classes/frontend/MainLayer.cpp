#include "Classes/frontend/MainLayer.h"

#include "Classes/shell/Global.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

// The main screen always arrives through a loading screen: it reports and never starts itself.
MainLayer::MainLayer() : ScreenLayer({.enter = EnterRule::Report, .hide = HideRule::UntilStarted}) {}

MainLayer::~MainLayer() { Log::debug("MainLayer::~MainLayer"); }

void MainLayer::onEnter() {
    ScreenLayer::onEnter();
    Global::getInstance()->setChallengeLevel(0);
}

void MainLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!dimNode_) dimNode_ = addHiddenDimNode();
}

void MainLayer::startSelf() {
    showAsStarted();
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(isFirst_ ? "cx" : "cx3");
}

} // namespace qh
