#include "Classes/frontend/BigLevelMenu.h"

#include <new>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

BigLevelMenu* BigLevelMenu::create() {
    auto* layer = new (std::nothrow) BigLevelMenu();
    if (layer) layer->autorelease();
    return layer;
}

BigLevelMenu::BigLevelMenu() { setVisible(false); }

BigLevelMenu::~BigLevelMenu() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("BigLevelMenu::~BigLevelMenu");
}

bool BigLevelMenu::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void BigLevelMenu::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    Player::getInstance()->initPropNumFromDateStore();
    if (LoadingLayer* loading = loadingLayer_.get()) loading->appendFinishLayerNum(1);
    else startSelf();
}

void BigLevelMenu::setLoadingLayer(LoadingLayer* loading) {
    Log::debug("BigLevelMenu::setLoadingLayer   %d", loading != nullptr);
    loadingLayer_ = loading;
}

void BigLevelMenu::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void BigLevelMenu::startSelf() {
    setVisible(true);
    blocked_ = false;
    busy_ = true;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

void BigLevelMenu::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() == "zc") busy_ = false;
}

void BigLevelMenu::setBackGround(bool dim) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (dim) {
        if (!dimLayer_) dimLayer_ = LayerColor::create(Color4B{0, 0, 0, 200});
        if (!dimLayer_->getParent()) holder->addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        holder->removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

void BigLevelMenu::reBackBackClicked(bool leave) {
    setBackGround(false);
    if (!leave) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    LoadingLayer* loading = holder->getLoadingLayer();
    MainLayer* main = loading ? holder->getMainLayer(loading) : nullptr;
    if (!main) return;
    holder->removeLayerToRunningScene(this);
    loading->addLoadingLayer(0, main);
    loading->setNextLayer(ScreenType::Main, main);
    holder->replaceScene(loading);
}

} // namespace qh
