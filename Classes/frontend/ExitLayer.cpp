#include "Classes/frontend/ExitLayer.h"

#include <new>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

ExitLayer* ExitLayer::create() {
    auto* layer = new (std::nothrow) ExitLayer();
    if (layer) layer->autorelease();
    return layer;
}

ExitLayer::~ExitLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("ExitLayer::~ExitLayer");
}

bool ExitLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

bool ExitLayer::onKeyReleased(KeyCode) {
    if (!busy_) QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
    return true;
}

void ExitLayer::setForwardLayer(MainLayer* owner) {
    owner_ = owner;
    setKeypadEnabled(true);
}

void ExitLayer::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (!manager) return;
    manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
    busy_ = true;
    manager->runAnimationsForSequenceNamed("chuxian");
}

} // namespace qh
