#include "Classes/challenge/SelectChallenge.h"

#include <new>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

SelectChallenge* SelectChallenge::create() {
    auto* layer = new (std::nothrow) SelectChallenge();
    if (layer) layer->autorelease();
    return layer;
}

SelectChallenge::~SelectChallenge() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("SelectChallenge::~SelectChallenge");
}

bool SelectChallenge::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void SelectChallenge::onEnter() {
    Layer::onEnter();
    if (!started_ && loadingLayer_) setVisible(false);
}

void SelectChallenge::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (LoadingLayer* loading = loadingLayer_.get()) loading->appendFinishLayerNum(1);
    else startSelf();
}

void SelectChallenge::setLoadingLayer(LoadingLayer* loading) {
    loadingLayer_ = loading;
    if (!loading) setVisible(true);
}

void SelectChallenge::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (Node* menu = getChildByTag(999)) {
        if (Node* node = menu->getChildByTag(89)) node->setVisible(false);
    }
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void SelectChallenge::startSelf() {
    started_ = true;
    setVisible(true);
    busy_ = false;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("daojuchuxian");
}

void SelectChallenge::setBackGround(bool dim) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (dim) {
        if (!dimLayer_) dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        if (!dimLayer_->getParent()) holder->addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        holder->removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

void SelectChallenge::reBackBackClicked(bool leave) {
    setBackGround(false);
    if (!leave) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    LoadingLayer* loading = holder->getLoadingLayer();
    MainLayer* main = loading ? holder->getMainLayer(loading) : nullptr;
    if (!main) return;
    loading->addLoadingLayer(0, main);
    loading->setNextLayer(ScreenType::Main, main);
    holder->replaceScene(loading);
}

void SelectChallenge::reBack(int, bool) { setBackGround(false); }

} // namespace qh
