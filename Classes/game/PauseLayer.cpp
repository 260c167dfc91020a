#include "Classes/game/PauseLayer.h"

#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "Classes/shop/Shop.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Menu.h"

namespace qh {

PauseLayer::~PauseLayer() { Log::debug("PauseLayer::~PauseLayer"); }

MenuItem::Callback PauseLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnContinue") return [this](Ref* s) { onMenuItemContinueClicked(s); };
    if (name == "OnShop") return [this](Ref* s) { onMenuItemShopClicked(s); };
    if (name == "OnMenu") return [this](Ref* s) { onMenuItemMenuClicked(s); };
    if (name == "OnReplay") return [this](Ref* s) { onMenuItemReplayClicked(s); };
    if (name == "OnSet") return [this](Ref* s) { onMenuItemSetClicked(s); };
    if (name == "OnHelp") return [this](Ref* s) { onMenuItemHelpClicked(s); };
    return {};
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
    keepAnimationManagerAndListen(manager);
    if (!manager) return;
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
void PauseLayer::onMenuItemMenuClicked(Ref*) { choose(kMenu); }
void PauseLayer::onMenuItemReplayClicked(Ref*) { choose(kReplay); }
void PauseLayer::onMenuItemSetClicked(Ref*) { choose(kSet); }
void PauseLayer::onMenuItemHelpClicked(Ref*) { choose(kHelp); }

void PauseLayer::doXiaoShiAnimation() {
    setIsDoAction(true);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi");
}

bool PauseLayer::reBack() {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("chuxian");
    setIsDoAction(true);
    return true;
}

bool PauseLayer::reBackWithVisiable() {
    setVisible(true);
    reBack();
    return true;
}

bool PauseLayer::reBack2(bool confirmed) {
    if (!confirmed) {
        reBack();
        return true;
    }
    if (pendingAction_ != kMenu && pendingAction_ != kReplay) return true;
    Player* player = Player::getInstance();
    if (MusicControl* music = player->getMusicControl()) music->stopLoopEffect();
    player->setGameLayer(nullptr);
    player->setGameLayerIsPause(true);
    Global* global = Global::getInstance();
    GameControl* game = game_.get();
    const bool tutorial = game && game->getType() == GameControl::kTutorialGame;
    const bool challenge = global->getChallengeLevel() != 0;
    int type = ScreenType::Shop;
    if (pendingAction_ == kMenu) type = tutorial || challenge ? ScreenType::Main : ScreenType::SimleLevel;
    else if (challenge) type = ScreenType::SelectChallenge;
    const bool moved = changeScreenThroughLoading(type, [type](QuarryhookScene& holder, LoadingLayer* loading) -> Layer* {
        switch (type) {
        case ScreenType::Main: return holder.getMainLayer(loading);
        case ScreenType::SimleLevel: return holder.getSimleLevelMenu(loading);
        case ScreenType::SelectChallenge: return holder.getSelectChallengeMenu(loading);
        default: return holder.getShopLayer(loading, nullptr, ScreenType::None);
        }
    });
    if (!moved) return true;
    if (tutorial) global->setCurrGuideId(-1);
    if (challenge) global->setChallengeLevel(0);
    return true;
}

void PauseLayer::askOrReplay() {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    GameControl* game = game_.get();
    const bool tutorial = game && game->getType() == GameControl::kTutorialGame;
    const bool challenge = Global::getInstance()->getChallengeLevel() != 0;
    if (pendingAction_ == kReplay && tutorial) {
        // A tutorial stage starts again at once, without a question or a loading screen.
        if (GuideLayer* again = holder->getGuideLayer(Global::getInstance()->getCurrGuideId(), nullptr))
            holder->replaceScene(again);
        else
            reBack();
        return;
    }
    PromptLayer* prompt = holder->getPromptLayer(this, ScreenType::PauseQuestion);
    if (!prompt) {
        reBack();
        return;
    }
    holder->addLayerToRunningScene(prompt);
    if (pendingAction_ == kMenu) challenge ? prompt->challengeGateOut() : prompt->isBack();
    else challenge ? prompt->challengeGateReplay() : prompt->isReplay();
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
    case kMenu:
    case kReplay: askOrReplay(); break;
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
