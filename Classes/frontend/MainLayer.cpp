#include "Classes/frontend/MainLayer.h"

#include "Classes/frontend/ExitLayer.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

// The main screen always arrives through a loading screen: it reports and never starts itself.
MainLayer::MainLayer() : ScreenLayer({.enter = EnterRule::Report, .hide = HideRule::UntilStarted}) {}

MainLayer::~MainLayer() { Log::debug("MainLayer ~MainLayer"); }

// Entering plays the menu music, which also brings the profile in at start-up.
void MainLayer::onEnter() {
    Log::debug("MainLayer::onEnter");
    ScreenLayer::onEnter();
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playOtherBackGround();
    Global::getInstance()->setChallengeLevel(0);
    setKeypadEnabled(true);
    Bridge::shared().send(BridgeMessage::kHome, Value());
}

void MainLayer::setIsFrist(bool first) {
    isFirst_ = first;
    giftHandled_ = !first;
    giftPending_ = false;
}

void MainLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    if (!dimNode_) dimNode_ = addHiddenDimNode();
}

void MainLayer::startSelf() {
    showAsStarted();
    const char* intro = isFirst_ ? "cx" : "cx3";
    if (isFirst_) listenToTouches(true);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(intro);
    Log::debug("MainLayer::startSelf  %s", intro);
}

void MainLayer::onTouchEnded(Touch&) {
    if (!giftPending_ || giftHandled_) return;
    RegisterLayer* gift = gift_.get();
    if (MainAttachLayer* panel = panel_.get()) panel->setVisible(false);
    if (gift) gift->startSelf();
    giftPending_ = false;
}

MainAttachLayer* MainLayer::getMainAttachLayer() const { return panel_.get(); }

void MainLayer::setIsBackGround(bool dim) {
    if (dimNode_) dimNode_->setVisible(dim);
}

void MainLayer::exitInit() {
    // Without the question the screen stays as it was.
    ScreenLayer* question = ScreenNavigator::build(ScreenType::Exit, {.owner = this});
    if (!question) return;
    if (RegisterLayer* gift = gift_.get()) gift->setBackGround(true);
    if (MainAttachLayer* panel = panel_.get()) panel->setBackGround(true);
    listenToTouches(false);
    exitOpen_ = true;
    ScreenNavigator::addLayerToRunningScene(question);
}

bool MainLayer::registerReBack(bool afterGift) {
    if (afterGift) {
        gift_ = nullptr;
        if (MainAttachLayer* panel = panel_.get()) {
            panel->startSelf();
            panel->setVisible(true);
        }
    }
    giftHandled_ = true;
    return true;
}

bool MainLayer::exitReBack(bool) {
    if (RegisterLayer* gift = gift_.get()) gift->setBackGround(false);
    if (MainAttachLayer* panel = panel_.get()) panel->setBackGround(false);
    // Only the screen of the first showing listens to touches (for the gift); later ones never did.
    if (isFirst_) listenToTouches(true);
    exitOpen_ = false;
    return true;
}

void MainLayer::doAnimationCompleted() {
    const std::string name = animationManager_->getLastCompletedSequenceName();
    if (name == "cx2") {
        animationManager_->runAnimationsForSequenceNamed("cx2");
    } else if (name == "cx") {
        addPanel();
        if (!giftHandled_) {
            // The gift decides while it is built whether one is due, and may settle the question at once.
            RegisterLayer* gift = ScreenNavigator::buildAs<RegisterLayer>(ScreenType::Register, {.owner = this});
            if (gift && !giftHandled_) {
                gift_ = gift;
                ScreenNavigator::addLayerToRunningScene(gift);
                giftPending_ = true;
            }
        }
        animationManager_->runAnimationsForSequenceNamed("cx2");
    } else if (name == "cx3") {
        if (addPanel()) panel_.get()->startSelf();
        animationManager_->runAnimationsForSequenceNamed("cx2");
    }
}

bool MainLayer::addPanel() {
    MainAttachLayer* panel = ScreenNavigator::buildAs<MainAttachLayer>(ScreenType::MainAttach, {.owner = this});
    if (!panel) return false;
    panel_ = panel;
    ScreenNavigator::addLayerToRunningScene(panel);
    return true;
}

void MainLayer::listenToTouches(bool on) {
    setTouchMode(TouchMode::OneByOne);
    // The screen only watches for the first touch: it must not hide the panel's buttons from it.
    setSwallowsTouches(false);
    setTouchEnabled(on);
}

} // namespace qh
