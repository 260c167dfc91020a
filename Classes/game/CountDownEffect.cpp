#include "Classes/game/CountDownEffect.h"

#include <new>

#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

CountDownEffect* CountDownEffect::create() {
    auto* layer = new (std::nothrow) CountDownEffect();
    if (layer) layer->autorelease();
    return layer;
}

CountDownEffect::~CountDownEffect() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("CountDownEffect::~CountDownEffect");
}

// The button and the four callbacks of the layout are bound and do nothing.
MenuItem::Callback CountDownEffect::resolveMenuSelector(const std::string& name) {
    if (name == "OnShop") return [](Ref*) {};
    return {};
}

std::function<void()> CountDownEffect::resolveCallback(const std::string& name) {
    if (name == "calThree" || name == "calTwo" || name == "calOne" || name == "calStart") return [] {};
    return {};
}

bool CountDownEffect::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void CountDownEffect::setForwardLayer(GameControl* game) { game_ = game; }

void CountDownEffect::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void CountDownEffect::doCountDownEffect(int) {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("daojishi");
}

void CountDownEffect::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() != "daojishi") return;
    setVisible(false);
    if (GameControl* game = game_.get()) game->setBackGroundWithOutGreyLayer(false);
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
