#include "Classes/frontend/BigLevelMenu.h"

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

BigLevelMenu::BigLevelMenu() : ScreenLayer({.enter = EnterRule::ReportOrStart, .builtBlocked = true}) {
    setVisible(false);
}

BigLevelMenu::~BigLevelMenu() { Log::debug("BigLevelMenu::~BigLevelMenu"); }

void BigLevelMenu::onEnterTransitionDidFinish() {
    Player::getInstance()->initPropNumFromDateStore();
    ScreenLayer::onEnterTransitionDidFinish();
}

void BigLevelMenu::setLoadingLayer(LoadingLayer* loading) {
    Log::debug("BigLevelMenu::setLoadingLayer   %d", loading != nullptr);
    ScreenLayer::setLoadingLayer(loading);
}

void BigLevelMenu::setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }

void BigLevelMenu::startSelf() {
    showAsStarted();
    blockInput(false);
    busy_ = true;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

void BigLevelMenu::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() == "zc") busy_ = false;
}

bool BigLevelMenu::reBackBackClicked(bool leave) {
    setBackGround(false);
    if (!leave) return true;
    const bool moved = changeScreenThroughLoading(
        ScreenType::Main, [](QuarryhookScene& holder, LoadingLayer* loading) { return holder.getMainLayer(loading); });
    // The map leaves the running scene at once; the rest goes with the switch.
    if (moved) QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
    return true;
}

} // namespace qh
