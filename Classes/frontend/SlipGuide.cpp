#include "Classes/frontend/SlipGuide.h"

#include <new>

#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

SlipGuide* SlipGuide::create() {
    auto* layer = new (std::nothrow) SlipGuide();
    if (layer) layer->autorelease();
    return layer;
}

SlipGuide::~SlipGuide() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("SlipGuide::~SlipGuide");
}

bool SlipGuide::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void SlipGuide::onTouchEnded(Touch&) { QuarryhookScene::getInstance()->removeLayerToRunningScene(this); }

void SlipGuide::setForwardLayer(Layer* owner, int type) {
    owner_ = owner;
    ownerType_ = type;
}

void SlipGuide::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) {
        manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
        manager->runAnimationsForSequenceNamed("xiangyou");
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

} // namespace qh
