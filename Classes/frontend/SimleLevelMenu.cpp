#include "Classes/frontend/SimleLevelMenu.h"

#include <new>

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

SimleLevelMenu* SimleLevelMenu::create() {
    auto* layer = new (std::nothrow) SimleLevelMenu();
    if (layer) layer->autorelease();
    return layer;
}

SimleLevelMenu::~SimleLevelMenu() {
    Log::debug("SimleLevelMenu::~SimleLevelMenu");
}

bool SimleLevelMenu::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void SimleLevelMenu::onEnter() {
    Layer::onEnter();
    if (!started_) setVisible(false);
}

void SimleLevelMenu::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (LoadingLayer* loading = loadingLayer_.get()) loading->appendFinishLayerNum(1);
    else startSelf();
}

void SimleLevelMenu::setLoadingLayer(LoadingLayer* loading) { loadingLayer_ = loading; }

void SimleLevelMenu::setAnimationManager(AnimationManager* manager) { animationManager_ = manager; }

void SimleLevelMenu::startSelf() {
    started_ = true;
    setVisible(true);
    blocked_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

void SimleLevelMenu::setBackGround(bool dim) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (dim) {
        if (!dimLayer_) dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        if (!dimLayer_->getParent()) holder->addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        holder->removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

} // namespace qh
