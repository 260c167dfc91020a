#include "Classes/pets/PetParkLayer.h"

#include <new>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

PetParkLayer* PetParkLayer::create() {
    auto* layer = new (std::nothrow) PetParkLayer();
    if (layer) layer->autorelease();
    return layer;
}

PetParkLayer::~PetParkLayer() {
    Log::debug("PetParkLayer::~PetParkLayer");
}

bool PetParkLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void PetParkLayer::onEnter() {
    Layer::onEnter();
    if (!started_) setVisible(false);
}

void PetParkLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (LoadingLayer* loading = loadingLayer_.get()) loading->appendFinishLayerNum(1);
}

void PetParkLayer::setLoadingLayer(LoadingLayer* loading) { loadingLayer_ = loading; }

void PetParkLayer::setAnimationManager(AnimationManager* manager) {
    animationManager_ = manager;
    if (Node* menu = getChildByTag(999)) {
        if (Node* node = menu->getChildByTag(88)) node->setVisible(false);
    }
}

void PetParkLayer::startSelf() {
    started_ = true;
    setVisible(true);
    blocked_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
}

void PetParkLayer::setBackGround(bool dim, int, bool) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (dim) {
        if (!dimLayer_) dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        if (!dimLayer_->getParent()) holder->addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        holder->removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

void PetParkLayer::reBackBackClicked(bool leave) {
    setBackGround(false, 0, false);
    if (!leave) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    LoadingLayer* loading = holder->getLoadingLayer();
    MainLayer* main = loading ? holder->getMainLayer(loading) : nullptr;
    if (!main) return;
    loading->addLoadingLayer(0, main);
    loading->setNextLayer(ScreenType::Main, main);
    holder->replaceScene(loading);
}

} // namespace qh
