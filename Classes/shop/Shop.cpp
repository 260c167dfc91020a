#include "Classes/shop/Shop.h"

#include <initializer_list>
#include <new>

#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {
// Hides the node at the end of a path of tags from the root, when the layout has it.
void hideByTags(Node* node, std::initializer_list<int> tags) {
    for (int tag : tags) {
        if (!node) return;
        node = node->getChildByTag(tag);
    }
    if (node) node->setVisible(false);
}
} // namespace

Shop* Shop::create() {
    auto* layer = new (std::nothrow) Shop();
    if (layer) layer->autorelease();
    return layer;
}

Shop::~Shop() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("Shop::~Shop");
}

MenuItem::Callback Shop::resolveMenuSelector(const std::string& name) {
    if (name == "OnBack") return [this](Ref* s) { onMenuItemBackClicked(s); };
    return {};
}

bool Shop::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void Shop::onEnter() {
    Layer::onEnter();
    if (!started_ && loadingLayer_) setVisible(false);
}

void Shop::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (LoadingLayer* loading = loadingLayer_.get()) loading->appendFinishLayerNum(1);
    else startSelf();
}

void Shop::setLoadingLayer(LoadingLayer* loading) {
    loadingLayer_ = loading;
    if (!loading) {
        setVisible(true);
        hideByTags(this, {1, 999, 1});
    }
}

void Shop::setForwardLayer(Layer* owner, int type) {
    owner_ = owner;
    ownerType_ = type;
}

void Shop::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    hideByTags(this, {2, 998, 89});
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void Shop::startSelf() {
    started_ = true;
    setVisible(true);
    busy_ = true;
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
}

void Shop::doAnimationCompleted() {
    if (animationManager_->getLastCompletedSequenceName() == "chuxian") busy_ = false;
}

void Shop::reBackBackClicked(bool leave) {
    blocked_ = false;
    if (!leave) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    LoadingLayer* loading = holder->getLoadingLayer();
    SimleLevelMenu* list = loading ? holder->getSimleLevelMenu(loading) : nullptr;
    if (!list) return;
    loading->addLoadingLayer(0, list);
    loading->setNextLayer(ScreenType::SimleLevel, list);
    holder->replaceScene(loading);
}

void Shop::clearPropInformation() {
    blocked_ = false;
    blocked2_ = false;
}

void Shop::setBackGround2(bool on) { blocked2_ = on; }

void Shop::onMenuItemBackClicked(Ref*) {
    if (blocked_ || busy_) return;
    Layer* owner = owner_.get();
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (ownerType_ == ScreenType::Pause) {
        if (auto* pause = dynamic_cast<PauseLayer*>(owner)) pause->reBackWithVisiable();
    } else if (ownerType_ == ScreenType::GameOver) {
        if (auto* results = dynamic_cast<GameOverLayer*>(owner)) results->reBackWithVisiable();
    } else if (loadingLayer_ || ownerType_ == ScreenType::None) {
        reBackBackClicked(true);
        return;
    } else {
        Log::error("Shop::onMenuItemBackClicked  owner type = %d  has no return", ownerType_);
    }
    holder->removeLayerToRunningScene(this);
}

} // namespace qh
