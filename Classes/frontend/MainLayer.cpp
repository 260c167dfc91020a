#include "Classes/frontend/MainLayer.h"

#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

// The main screen always arrives through a loading screen: it reports and never starts itself.
MainLayer::MainLayer() : ScreenLayer({.enter = EnterRule::Report, .hide = HideRule::UntilStarted}) {}

MainLayer::~MainLayer() { Log::debug("MainLayer::~MainLayer"); }

// Entering plays the menu music, which also brings the profile in at start-up.
void MainLayer::onEnter() {
    ScreenLayer::onEnter();
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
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

void MainLayer::registerReBack(bool taken) {
    ++registerAnswers_;
    Log::debug("MainLayer::registerReBack(%s)", taken ? "true" : "false");
}

} // namespace qh
