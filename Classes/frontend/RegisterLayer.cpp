#include "Classes/frontend/RegisterLayer.h"

#include <new>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

RegisterLayer* RegisterLayer::create() {
    auto* layer = new (std::nothrow) RegisterLayer();
    if (layer) layer->autorelease();
    return layer;
}

RegisterLayer::~RegisterLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("RegisterLayer::~RegisterLayer");
}

bool RegisterLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

bool RegisterLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return false;
    tempPromptReBack();
    return true;
}

void RegisterLayer::setForwardLayer(MainLayer* owner) {
    owner_ = owner;
    setKeypadEnabled(true);
}

void RegisterLayer::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void RegisterLayer::tempPromptReBack() {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi1");
}

void RegisterLayer::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() != "xiaoshi1") return;
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
