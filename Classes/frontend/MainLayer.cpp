#include "Classes/frontend/MainLayer.h"

#include <new>

#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

MainLayer* MainLayer::create() {
    auto* layer = new (std::nothrow) MainLayer();
    if (layer) layer->autorelease();
    return layer;
}

MainLayer::~MainLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("MainLayer::~MainLayer");
}

bool MainLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void MainLayer::onEnter() {
    Layer::onEnter();
    if (!started_) setVisible(false);
    Global::getInstance()->setChallengeLevel(0);
}

void MainLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (LoadingLayer* loading = loadingLayer_.get()) loading->appendFinishLayerNum(1);
    else Log::error("MainLayer::onEnterTransitionDidFinish  no loading screen to report to");
}

void MainLayer::setLoadingLayer(LoadingLayer* loading) { loadingLayer_ = loading; }

void MainLayer::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (!dimLayer_) {
        dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        dimLayer_->setVisible(false);
        addChild(dimLayer_, 100);
    }
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void MainLayer::startSelf() {
    started_ = true;
    setVisible(true);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(isFirst_ ? "cx" : "cx3");
}

} // namespace qh
