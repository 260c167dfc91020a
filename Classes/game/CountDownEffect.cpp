#include "Classes/game/CountDownEffect.h"

#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

CountDownEffect::~CountDownEffect() { Log::debug("CountDownEffect::~CountDownEffect"); }

// The button and the four callbacks of the layout are bound and do nothing.
MenuItem::Callback CountDownEffect::resolveMenuSelector(const std::string& name) {
    if (name == "OnShop") return [](Ref*) {};
    return {};
}

std::function<void()> CountDownEffect::resolveCallback(const std::string& name) {
    if (name == "calThree" || name == "calTwo" || name == "calOne" || name == "calStart") return [] {};
    return {};
}

void CountDownEffect::setForwardLayer(GameControl* game) { game_ = game; }

void CountDownEffect::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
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
