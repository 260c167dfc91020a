#include "Classes/frontend/CustomAboutLayer.h"

#include <new>

#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

CustomAboutLayer* CustomAboutLayer::create() {
    auto* layer = new (std::nothrow) CustomAboutLayer();
    if (layer) layer->autorelease();
    return layer;
}

CustomAboutLayer::~CustomAboutLayer() { Log::debug("CustomAboutLayer::~CustomAboutLayer"); }

bool CustomAboutLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

bool CustomAboutLayer::onKeyReleased(KeyCode) {
    close();
    return true;
}

void CustomAboutLayer::setAnimationManager(AnimationManager* manager) {
    animationManager_ = manager;
    if (manager) manager->runAnimationsForSequenceNamed("chuxian");
}

void CustomAboutLayer::setForwardLayer(Layer* owner, int type) {
    owner_ = owner;
    ownerType_ = type;
    setKeypadEnabled(true);
}

void CustomAboutLayer::close() {
    if (closed_) return;
    closed_ = true;
    Layer* owner = owner_.get();
    if (ownerType_ == ScreenType::Pause) {
        if (auto* pause = dynamic_cast<PauseLayer*>(owner)) pause->reBack();
    } else if (ownerType_ == ScreenType::Main) {
        if (auto* panel = dynamic_cast<MainAttachLayer*>(owner)) panel->reBack();
    } else {
        Log::error("CustomAboutLayer::close  owner type = %d  has no return", ownerType_);
    }
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
