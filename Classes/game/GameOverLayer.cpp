#include "Classes/game/GameOverLayer.h"

#include <new>

#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

GameOverLayer* GameOverLayer::create() {
    auto* layer = new (std::nothrow) GameOverLayer();
    if (layer) layer->autorelease();
    return layer;
}

GameOverLayer::~GameOverLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("GameOverLayer::~GameOverLayer");
}

MenuItem::Callback GameOverLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnMenu") return [this](Ref* s) { onMenuItemMenuClicked(s); };
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    return {};
}

bool GameOverLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void GameOverLayer::setAnimationManager(AnimationManager* manager, GameControl* game, bool won) {
    animationManager_ = manager;
    if (won) game_ = game;
    result_ = won ? 1 : 0;
    if (manager) manager->runAnimationsForSequenceNamed(won ? "win" : "fail");
}

void GameOverLayer::reBackWithVisiable() {
    setVisible(true);
    blocked_ = false;
}

void GameOverLayer::onMenuItemMenuClicked(Ref*) {
    if (blocked_ || result_ == -1) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    LoadingLayer* loading = holder->getLoadingLayer();
    SimleLevelMenu* list = loading ? holder->getSimleLevelMenu(loading) : nullptr;
    if (!list) return;
    loading->addLoadingLayer(0, list);
    loading->setNextLayer(ScreenType::SimleLevel, list);
    holder->replaceScene(loading);
}

void GameOverLayer::onMenuItemShopClicked(Ref*) {
    if (blocked_ || result_ == -1) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    Shop* shop = holder->getShopLayer(nullptr, this, ScreenType::GameOver);
    if (!shop) return;
    setVisible(false);
    blocked_ = true;
    holder->addLayerToRunningScene(shop);
}

} // namespace qh
