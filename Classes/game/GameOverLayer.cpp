#include "Classes/game/GameOverLayer.h"

#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

GameOverLayer::~GameOverLayer() { Log::debug("GameOverLayer::~GameOverLayer"); }

MenuItem::Callback GameOverLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnMenu") return [this](Ref* s) { onMenuItemMenuClicked(s); };
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    return {};
}

void GameOverLayer::setAnimationManager(AnimationManager* manager, GameControl* game, bool won) {
    keepAnimationManager(manager);
    if (won) game_ = game;
    result_ = won ? 1 : 0;
    if (manager) manager->runAnimationsForSequenceNamed(won ? "win" : "fail");
}

bool GameOverLayer::reBackWithVisiable() {
    setVisible(true);
    blockInput(false);
    return true;
}

void GameOverLayer::onMenuItemMenuClicked(Ref*) {
    if (isBlocked() || result_ == -1) return;
    changeScreenThroughLoading(ScreenType::SimleLevel, [](QuarryhookScene& holder, LoadingLayer* loading) {
        return holder.getSimleLevelMenu(loading);
    });
}

void GameOverLayer::onMenuItemShopClicked(Ref*) {
    if (isBlocked() || result_ == -1) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    Shop* shop = holder->getShopLayer(nullptr, this, ScreenType::GameOver);
    if (!shop) return;
    setVisible(false);
    blockInput(true);
    holder->addLayerToRunningScene(shop);
}

} // namespace qh
