#include "Classes/game/PauseLayer.h"

#include <new>

#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Menu.h"

namespace qh {

PauseLayer* PauseLayer::create() {
    auto* layer = new (std::nothrow) PauseLayer();
    if (layer) layer->autorelease();
    return layer;
}

PauseLayer::~PauseLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("PauseLayer::~PauseLayer");
}

MenuItem::Callback PauseLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnContinue") return [this](Ref* s) { onMenuItemContinueClicked(s); };
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    if (name == "OnSet") return [this](Ref* s) { onMenuItemSetClicked(s); };
    if (name == "OnHelp") return [this](Ref* s) { onMenuItemHelpClicked(s); };
    return {};
}

bool PauseLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

bool PauseLayer::onKeyReleased(KeyCode) {
    onMenuItemContinueClicked(nullptr);
    return true;
}

GameControl* PauseLayer::getGame() const { return game_.get(); }

void PauseLayer::setForwardLayer(GameControl* game) {
    game_ = game;
    setKeypadEnabled(true);
}

void PauseLayer::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (!manager) return;
    manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
    manager->runAnimationsForSequenceNamed("chuxian");
    setIsDoAction(true);
}

void PauseLayer::setIsDoAction(bool busy) {
    busy_ = busy;
    if (auto* menu = dynamic_cast<Menu*>(getChildByTag(kMenuTag))) menu->setEnabled(!busy);
}

void PauseLayer::choose(Action action) {
    if (busy_) return;
    MusicControl* music = Player::getInstance()->getMusicControl();
    if (action == kContinue && music) music->recoverLoopEffect();
    if (music) music->playEffect(3);
    pendingAction_ = action;
    doXiaoShiAnimation();
}

void PauseLayer::onMenuItemContinueClicked(Ref*) { choose(kContinue); }
void PauseLayer::onMenuItemShopClicked(Ref*) { choose(kShop); }
void PauseLayer::onMenuItemSetClicked(Ref*) { choose(kSet); }
void PauseLayer::onMenuItemHelpClicked(Ref*) { choose(kHelp); }

void PauseLayer::doXiaoShiAnimation() {
    setIsDoAction(true);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
}

void PauseLayer::reBack() {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
    setIsDoAction(true);
}

void PauseLayer::reBackWithVisiable() {
    setVisible(true);
    reBack();
}

void PauseLayer::reBack2(bool confirmed) {
    if (!confirmed) {
        reBack();
        return;
    }
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->stopLoopEffect();
    if (pendingAction_ == kMenu || pendingAction_ == kReplay) {
        Player::getInstance()->setGameLayer(nullptr);
        Player::getInstance()->setGameLayerIsPause(true);
    }
    LoadingLayer* loading = nullptr;
    if (pendingAction_ == kMenu) {
        loading = holder->getLoadingLayer();
        MainLayer* main = loading ? holder->getMainLayer(loading) : nullptr;
        if (!main) return;
        loading->addLoadingLayer(0, main);
        loading->setNextLayer(ScreenType::Main, main);
    } else if (pendingAction_ == kReplay) {
        loading = holder->getLoadingLayer();
        Shop* shop = loading ? holder->getShopLayer(loading, nullptr, ScreenType::None) : nullptr;
        if (!shop) return;
        loading->addLoadingLayer(0, shop);
        loading->setNextLayer(ScreenType::Shop, shop);
    }
    if (loading) holder->replaceScene(loading);
}

void PauseLayer::doAnimationCompleted() {
    setIsDoAction(false);
    if (!animationManager_ || animationManager_->getLastCompletedSequenceName() != "xiaoshi") return;
    setIsDoAction(true);
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    switch (pendingAction_) {
    case kContinue:
        Player::getInstance()->setGameLayerIsPause(false);
        if (GameControl* game = game_.get()) game->setBackGround(false);
        holder->removeLayerToRunningScene(this);
        break;
    case kShop:
        if (Shop* shop = holder->getShopLayer(nullptr, this, ScreenType::Pause)) {
            setVisible(false);
            holder->addLayerToRunningScene(shop);
        } else {
            reBack();
        }
        break;
    case kSet:
        if (SettingMenu* settings = holder->getSettingMenu(this, ScreenType::Pause))
            holder->addLayerToRunningScene(settings);
        else
            reBack();
        break;
    case kHelp:
        if (HalpLayer* help = holder->getHalpLayer(this, ScreenType::Pause)) holder->addLayerToRunningScene(help);
        else reBack();
        break;
    default: break;
    }
}

} // namespace qh
