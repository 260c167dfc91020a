#include "Classes/game/GameControl.h"

#include "Classes/game/GameSettlement.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

// A game registers itself as the running game, so that going to the background can pause it. It
// reports to its loading screen at the end of its set-up, not when it enters.
GameControl::GameControl()
    : ScreenLayer({.showWithoutLoading = true}), settlement_(std::make_unique<GameSettlement>(*this)) {
    Player* player = Player::getInstance();
    player->setGameLayer(this);
    player->setGameLayerIsPause(false);
    Global::getInstance()->setTimeRatio(1.0f);
}

GameControl::~GameControl() {
    Log::debug("GameControl::~GameControl");
}

MenuItem::Callback GameControl::resolveMenuSelector(const std::string& name) {
    if (name == "OnPause") return [this](Ref* sender) { onMenuItemPauseClicked(sender); };
    return {};
}

bool GameControl::onKeyReleased(KeyCode) {
    if (roleSkillEffectUp_) return false;
    onMenuItemPauseClicked(nullptr);
    return true;
}

void GameControl::setGameControl(int gateId, int roleId) {
    gateId_ = gateId;
    roleId_ = roleId;
    setVisible(true);
    isGameOver_ = false;
    isBackGround_ = false;
    if (!greyLayer_) greyLayer_ = createDimLayer();
    setKeypadEnabled(true);
    if (getLoadingLayer()) {
        setBackGroundWithOutGreyLayer(true);
        reportToLoadingLayer();
    } else {
        startSelf();
    }
}

void GameControl::startSelf() {
    showAsStarted();
    setBackGroundWithOutGreyLayer(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

bool GameControl::setBackGround(bool blocked) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (blocked) {
        if (greyLayer_ && !greyLayer_->getParent()) holder->addLayerToRunningScene(greyLayer_.get());
    } else {
        roleSkillEffectUp_ = false;
        if (greyLayer_ && greyLayer_->getParent()) holder->removeLayerToRunningScene(greyLayer_.get());
    }
    resumedAfterPause_ = false;
    isBackGround_ = blocked;
    return true;
}

void GameControl::setBackGroundWithOutGreyLayer(bool blocked) { isBackGround_ = blocked; }

void GameControl::onMenuItemPauseClicked(Ref*) {
    if (isGameOver_ || isBackGround_) return;
    if (openPauseMenu()) Bridge::shared().send(BridgeMessage::kPause, Value());
}

bool GameControl::openPauseMenu() {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    PauseLayer* pause = holder->getPauseLayer(this);
    if (!pause) return false; // no menu to unpause from: the game plays on
    Player* player = Player::getInstance();
    if (MusicControl* music = player->getMusicControl()) {
        music->pauseLoopEffect();
        music->playEffect(3);
    }
    setBackGround(true);
    resumedAfterPause_ = true;
    player->setGameLayerIsPause(true);
    holder->addLayerToRunningScene(pause);
    return true;
}

void GameControl::finishRoleSkillEffect() { ++roleSkillCount_; }

void GameControl::finishJewelSkillEffect() {}

void GameControl::finishDraw() { settlement_->finishDraw(); }

void GameControl::gameOver() { settlement_->gameOver(); }

int GameControl::getCoinNum() const { return settlement_->getCoinNum(); }

int GameControl::getIngotNum() const { return settlement_->getIngotNum(); }

int GameControl::getStarNum() const { return settlement_->getStarNum(); }

void GameControl::payJewelSuccess() { setBackGroundWithOutGreyLayer(false); }

void GameControl::payJewelFailed() { setBackGroundWithOutGreyLayer(false); }

} // namespace qh
