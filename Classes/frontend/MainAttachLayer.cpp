#include "Classes/frontend/MainAttachLayer.h"

#include <new>

#include "Classes/frontend/MainLayer.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

MainAttachLayer* MainAttachLayer::create() {
    auto* layer = new (std::nothrow) MainAttachLayer();
    if (layer) layer->autorelease();
    return layer;
}

MainAttachLayer::~MainAttachLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("MainAttachLayer::~MainAttachLayer");
}

bool MainAttachLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void MainAttachLayer::setAnimationManager(AnimationManager* manager, MainLayer* owner) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    owner_ = owner;
    if (!dimLayer_) {
        dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        dimLayer_->setVisible(false);
        addChild(dimLayer_, 100);
    }
    if (manager) {
        manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
        manager->runAnimationsForSequenceNamed("dianjijixu");
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

void MainAttachLayer::setBlocked(bool blocked) {
    takingInput_ = !blocked;
    if (dimLayer_) dimLayer_->setVisible(blocked);
}

void MainAttachLayer::reBack() { setBlocked(false); }

} // namespace qh
