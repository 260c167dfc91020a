#include "Classes/game/GameControl.h"

#include <algorithm>
#include <string>

#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/BuddhaReward.h"
#include "Classes/game/CountDownEffect.h"
#include "Classes/game/Explode.h"
#include "Classes/game/Explosive.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GameHud.h"
#include "Classes/game/GameSettlement.h"
#include "Classes/game/Gate.h"
#include "Classes/game/JewelAttachEffect.h"
#include "Classes/game/LastTimeCountEffect.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/game/PowerBuff.h"
#include "Classes/game/RoleSkillEffect.h"
#include "Classes/game/ScoreAppendEffect.h"
#include "Classes/game/TimeAttachEffect.h"
#include "Classes/hook/Role.h"
#include "Classes/hook/Sensitization.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/screens/QuarryhookScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"

namespace qh {

namespace {

// PropId.
constexpr int kBombProp = 2;
constexpr int kStrengthProp = 3;
constexpr int kHourglassProp = 4;
constexpr int kAimLineProp = 5;
constexpr int kBuddhaProp = 6;
// SoundEffectId.
constexpr int kClickSound = 3;
constexpr int kSkillSound = 12;
constexpr int kPropSound = 13;
constexpr int kTimeUpSound = 21;
constexpr int kLastSecondsSound = 22;
// PayId of the gem skill; PromptKind of the hourglass refusal.
constexpr int kGemSkillPay = 7;
// The hourglass is refused while more seconds than this are left.
constexpr int kHourglassLimit = 60;
constexpr int kHourglassSeconds = 15;
constexpr int kLastSeconds = 5;
constexpr int kStrengthSpeed = 30;
constexpr float kUnsetClock = -10000;
// DynamicTargetStatus of the moving targets that can touch a static target.
constexpr int kMoverMoving = 1;
constexpr int kMoverOnCloud = 9;
// Depth of the HUD's buttons and effects, of the explosions, of the bomb and of the coin fly-ins.
constexpr int kHudZ = 999;
constexpr int kEffectZ = 1000;
constexpr int kBombZ = 998;
constexpr int kFlyInZ = 1998;

template <typename T> void removeFromLayer(RefPtr<T>& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

// Steps every effect, then takes the finished ones off the layer and out of the list, the last first.
template <typename T> void stepAndCollect(std::vector<RefPtr<T>>& effects, float dt) {
    std::vector<size_t> finished;
    for (size_t i = 0; i < effects.size(); ++i) {
        if (effects[i]->doAction(dt)) finished.push_back(i);
    }
    for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
        effects[*it]->removeFromParent();
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

} // namespace

// A game registers itself as the running game, so that going to the background can pause it. It
// reports to its loading screen at the end of its set-up, not when it enters.
GameControl::GameControl()
    : ScreenLayer({.showWithoutLoading = true}), settlement_(std::make_unique<GameSettlement>(*this)),
      hud_(std::make_unique<GameHud>(*this)) {
    Player* player = Player::getInstance();
    player->setGameLayer(this);
    player->setGameLayerIsPause(false);
    Global::getInstance()->setTimeRatio(1.0f);
}

GameControl::~GameControl() {
    if (greyLayer_ && greyLayer_->getParent()) greyLayer_->removeFromParent();
    Log::debug("GameControl::~GameControl");
}

// -- layout binding

MenuItem::Callback GameControl::resolveMenuSelector(const std::string& name) {
    using Handler = void (GameControl::*)(Ref*);
    Handler handler = nullptr;
    if (name == "OnProp1") handler = &GameControl::onMenuItemProp1Clicked;
    if (name == "OnProp2") handler = &GameControl::onMenuItemProp2Clicked;
    if (name == "OnProp3") handler = &GameControl::onMenuItemProp3Clicked;
    if (name == "OnSkill") handler = &GameControl::onMenuItemSkillClicked;
    if (name == "OnPause") handler = &GameControl::onMenuItemPauseClicked;
    if (name == "OnGem") handler = &GameControl::onMenuItemGemClicked;
    if (!handler) return {};
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

// -- set-up

void GameControl::setGameControl(int gateId, int roleId) {
    gateId_ = gateId;
    roleId_ = roleId;
    const int place = gateId % Global::kGatesPerMap;
    hiddenGateCheckPending_ = place >= 9 && place <= 11;
    setVisible(true);
    Global* global = Global::getInstance();
    // The tutorial names its stage before it sets its game up.
    if (type_ != kTutorialGame) global->setCurrGuideId(-1);
    strengthActive_ = false;
    strengthTime_ = 0;
    hourglassActive_ = false;
    hourglassTime_ = 0;
    isJewel_ = false;
    isTiming_ = true;
    countDownShown_ = false;
    lastCoin_ = -1;
    jewelWaitingTap_ = false;
    isBackGround_ = false;
    timeCount_ = kUnsetClock;
    explodes_.clear();
    Player* player = Player::getInstance();
    heldGems_[0] = 0;
    for (int i = 1; i < kPropCount; ++i) heldGems_[i] = player->getPropNum(i);
    global->initContinuesCount();
    shownCombo_ = global->getContinuesCount();
    global->initValueTimes();
    global->initPropAwardGet();
    global->initPetElementGet();
    global->initCurrGameLayerLoadDynamicTarget();
    gate_ = Gate::getInstance(gateId, this);
    jewelSkillType_ = -1;
    if (!greyLayer_) greyLayer_ = createDimLayer();
    if (gate_) {
        role_ = Role::getInstance(roleId, this, 325, 383, 400, 356, 0.8);
        bindHud();
    } else {
        gateMissing_ = true;
        Log::error("GameControl::setGameControl  gate %d cannot be played: back to the gate list", gateId);
    }
    if (getLoadingLayer()) {
        setBackGroundWithOutGreyLayer(true);
        reportToLoadingLayer();
    } else {
        startSelf();
    }
    if (gate_) {
        addStartTalk();
        hud_->addCheeringPet(Player::getInstance()->getSelectPet(), type_ == kChallengeGame);
    }
    schedule([this](float dt) { doAction(dt); }, "GameControl::doAction");
    // The layer's own listeners are the only ones: each tap and each key release reaches the game once.
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    roleSkillEffectUp_ = false;
    setKeypadEnabled(true);
}

void GameControl::bindHud() {
    Player* player = Player::getInstance();
    if (role_) {
        const bool aimLine = player->getPropNum(kAimLineProp) == 1;
        role_->setIsHaveAlignment(aimLine);
        if (aimLine) {
            player->appendPropNum(kAimLineProp, -1);
            player->savePropNum(kAimLineProp);
        }
    }
    hud_->bind(heldGems_);
    for (int i = 0; i < GameHud::kPropButtons; ++i) {
        highlights_[i] = Sensitization::create(Sensitization::kButtonGlow);
        highlights_[i]->setPosition(GameHud::propButtonAt(i));
        highlights_[i]->setVisible(false);
        addChild(highlights_[i].get(), kHudZ);
    }
    const Vec2 clock = hud_->positionOfTag(kClockTag);
    clockPulse_ = LastTimeCountEffect::create(0);
    clockPulse_->setPosition(clock.x - 3.5f, clock.y - 2);
    clockPulse_->setVisible(false);
    addChild(clockPulse_.get(), kHudZ);
}

// The talk plays when the role differs from the one that last finished a game on this map.
void GameControl::addStartTalk() {
    if (type_ != kNormalGame) return;
    Global* global = Global::getInstance();
    const int map = Global::getMapIdByGateId(global->getSelectGateId());
    if (Player::getInstance()->getMapLastRoleId(map) == global->getSelectRoleId()) return;
    doWordsById(Global::getWordsIdByMapIdAndRoleId(map, roleId_));
}

void GameControl::startSelf() {
    showAsStarted();
    setBackGroundWithOutGreyLayer(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

// -- blocking

bool GameControl::setBackGround(bool blocked) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (blocked) {
        if (greyLayer_ && !greyLayer_->getParent()) holder->addLayerToRunningScene(greyLayer_.get());
    } else {
        roleSkillEffectUp_ = false;
        if (greyLayer_ && greyLayer_->getParent()) holder->removeLayerToRunningScene(greyLayer_.get());
    }
    if (resumedAfterPause_) {
        resumedAfterPause_ = false;
        hud_->redrawPropCounts();
    }
    setLiZiTeXiaoVisible(!blocked);
    isBackGround_ = blocked;
    return true;
}

void GameControl::setBackGroundWithOutGreyLayer(bool blocked) {
    setLiZiTeXiaoVisible(!blocked);
    isBackGround_ = blocked;
}

void GameControl::setLiZiTeXiaoVisible(bool visible) {
    for (const RefPtr<JewelAttachEffect>& effect : jewelAttachEffects_) effect->setVisible(visible);
    for (const RefPtr<ScoreAppendEffect>& effect : scoreAppendEffects_) effect->setVisible(visible);
    hud_->setComboVisible(visible);
    jewelFlyFrozen_ = !visible;
    scoreFlyFrozen_ = !visible;
}

// -- the tick

void GameControl::doAction(float dt) {
    if (gateMissing_) {
        goBackToGateList();
        return;
    }
    if (isBackGround_) return;
    Global::getInstance()->setTimeRatio(std::min(dt * 60, 2.0f));
    if (!firstTickDone_ && runOpeners()) return;
    // While the coin rain runs nothing else moves.
    if (jewelSkillType_ == JewelSkillSprite::kDrop) {
        jewelSkill_.update(dt, this);
        return;
    }
    intersectCheck();
    if (role_) role_->doAction(dt, this);
    gate_->doAction(dt, this);
    checkContinueCount(dt);
    scoreAppend(dt);
    doExplode(dt);
    doLiuGuang(dt);
    tickGems(dt);
    if (tickEnd(dt)) return;
    tickClock(dt);
    tickProps(dt);
    firstTickDone_ = true;
}

// The tip (when due), the count-down and the Buddha reward open one per frame; true ends the tick.
bool GameControl::runOpeners() {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    Player* player = Player::getInstance();
    if (tipId_ != 0 && player->getTip(tipId_)) {
        if (PromptLayer* prompt = holder->getPromptLayer(this, ScreenType::Game)) {
            setBackGround(true);
            holder->addLayerToRunningScene(prompt);
            prompt->doGamingTip(tipId_);
        }
        player->setTip(tipId_, false);
        tipId_ = 0;
        return true;
    }
    if (!countDownShown_) {
        countDownShown_ = true;
        if (CountDownEffect* countDown = holder->getCountDownEffect(this)) {
            setBackGroundWithOutGreyLayer(true);
            holder->addLayerToRunningScene(countDown);
            countDown->doCountDownEffect(0);
        }
        return true;
    }
    if (buddhaPending_) {
        buddhaPending_ = false;
        if (BuddhaReward* reward = holder->getBuddhaLayer(this)) {
            setBackGround(true);
            holder->addLayerToRunningScene(reward);
        }
    }
    return false;
}

void GameControl::intersectCheck() {
    const std::vector<RefPtr<Target>>& targets = gate_->getTargets();
    if (targets.empty()) return;
    for (const RefPtr<DynamicTarget>& mover : gate_->getDynamicTargets()) {
        const int status = mover->getStatus();
        if (status != kMoverMoving && status != kMoverOnCloud) continue;
        Node* figure = mover->getArmature();
        const Vec2 at = figure ? figure->getPosition() : mover->getPosition();
        const Rect box(at.x - (mover->getWidth() - 8) / 2, at.y - (mover->getHeight() - 8) / 2,
                       mover->getWidth() - 8, mover->getHeight() - 8);
        for (const RefPtr<Target>& target : targets) {
            if (!mover->isIntersectById(target->getId())) continue;
            if (target->getStatus() != Target::kIdle && target->getStatus() != Target::kOnCloud) continue;
            const Size size = target->getContentSize();
            const Vec2 p = target->getPosition();
            const Rect other(p.x - (size.width - 8) / 2, p.y - (size.height - 8) / 2, size.width - 8,
                             size.height - 8);
            if (box.intersectsRect(other)) {
                mover->intersectWithTarget(target->getId(), target.get(), this);
                break;
            }
        }
    }
}

void GameControl::doExplode(float dt) {
    stepAndCollect(explodes_, dt);
    if (powerBuff_) powerBuff_->doAction(dt);
}

void GameControl::doLiuGuang(float dt) {
    for (const RefPtr<Sensitization>& highlight : highlights_) {
        if (highlight && highlight->isVisible()) highlight->doAction(dt);
    }
    if (leaveTime_ > kLastSeconds) setLiuGuangVisiable(2, false);
    if (Global::getInstance()->getHangerStatus() != 1) {
        setLiuGuangVisiable(0, false);
        setLiuGuangVisiable(1, false);
    }
    if (clockPulse_ && clockPulse_->isVisible()) clockPulse_->doAction(dt);
    stepAndCollect(timeAttachEffects_, dt);
}

void GameControl::tickGems(float dt) {
    if (!isJewel_) {
        checkJewelSkill(dt);
        return;
    }
    if (jewelSkillType_ != JewelSkillSprite::kNone) {
        jewelSkill_.update(dt, this);
        return;
    }
    if (jewelAttachEffects_.empty()) {
        if (!jewelWaitingTap_) doJewelSkill();
    } else {
        updateJewelSkill(dt);
    }
}

// True when gameOver has been entered and the tick ends there.
bool GameControl::tickEnd(float dt) {
    if (isGameOver_) {
        if (timeCount_ >= kEndDelay) {
            gameOver();
            return true;
        }
        timeCount_ += dt;
        return false;
    }
    if (gate_->getTargetTotalNum() == 0) endGame();
    return false;
}

void GameControl::endGame() {
    if (isGameOver_) return;
    isGameOver_ = true;
    timeCount_ = 0;
    if (role_) role_->endSkill(this);
    jewelSkill_.end(this);
}

// At most one second goes per frame, and each second starts when the counter falls below it.
void GameControl::tickClock(float dt) {
    if (isGameOver_ || !isTiming_) return;
    timeCount_ -= dt;
    if (static_cast<int>(timeCount_) >= leaveTime_) return;
    setLeaveTime(leaveTime_ - 1);
    if (leaveTime_ <= 0) {
        playEffect(kTimeUpSound);
        endGame();
        clockPulse_->setVisible(false);
    } else if (leaveTime_ <= kLastSeconds) {
        playEffect(kLastSecondsSound);
        setLiuGuangVisiable(2, true);
        clockPulse_->setVisible(true);
    } else {
        clockPulse_->setVisible(false);
    }
}

void GameControl::tickProps(float dt) {
    if (strengthActive_) {
        strengthTime_ += dt;
        if (strengthTime_ >= kPropTime) releaseSkills(2);
    }
    if (hourglassActive_) {
        hourglassTime_ += dt;
        if (hourglassTime_ >= kPropTime) releaseSkills(3);
    }
    if (explosive_ && explosive_->doAction(dt)) releaseSkills(1);
}

// -- input

void GameControl::onTouchesEnded(const std::vector<Touch*>&) {
    if (isGameOver_ || !firstTickDone_ || isBackGround_) return;
    if (isJewel_) {
        if (jewelWaitingTap_ && jewelSkill_.tap(this)) jewelWaitingTap_ = false;
        return;
    }
    if (role_) role_->throwHanger(this);
}

bool GameControl::onKeyReleased(KeyCode) {
    if (roleSkillEffectUp_) return false;
    onMenuItemPauseClicked(nullptr);
    return true;
}

void GameControl::onMenuItemProp1Clicked(Ref*) {
    if (isGameOver_ || isBackGround_ || !role_) return;
    if (!role_->canDoExplosive() || explosive_) return;
    playEffect(kClickSound);
    if (Player::getInstance()->getPropNum(kBombProp) <= 0) return;
    spendProp(kBombProp);
    doSkills(1);
}

void GameControl::onMenuItemProp2Clicked(Ref*) {
    if (isGameOver_ || isBackGround_ || strengthActive_) return;
    playEffect(kClickSound);
    if (Player::getInstance()->getPropNum(kStrengthProp) <= 0) return;
    spendProp(kStrengthProp);
    doSkills(2);
}

// With more than a minute left the hourglass is refused, with a prompt once per run.
void GameControl::onMenuItemProp3Clicked(Ref*) {
    if (isGameOver_ || isBackGround_) return;
    Player* player = Player::getInstance();
    if (leaveTime_ > kHourglassLimit) {
        if (player->getMoonLightTipCount() <= 0) return;
        playEffect(kClickSound);
        player->setMoonLightTipCount(player->getMoonLightTipCount() - 1);
        QuarryhookScene* holder = QuarryhookScene::getInstance();
        if (PromptLayer* prompt = holder->getPromptLayer(this, ScreenType::Game)) {
            setBackGround(true);
            holder->addLayerToRunningScene(prompt);
            prompt->moonLightInformation();
        }
        return;
    }
    playEffect(kClickSound);
    if (player->getPropNum(kHourglassProp) <= 0) return;
    spendProp(kHourglassProp);
    doSkills(3);
}

void GameControl::onMenuItemSkillClicked(Ref*) {
    if (isGameOver_ || isBackGround_ || !role_) return;
    if (role_->getSkillStatus() != Role::kSkillReady || isJewel_) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    RoleSkillEffect* effect = holder->getRoleSkillEffect(this);
    if (!effect) return;
    roleSkillEffectUp_ = true;
    playEffect(kClickSound);
    setBackGround(true);
    holder->addLayerToRunningScene(effect);
    playEffect(kSkillSound);
    effect->doSkillEffect(role_->getType());
}

void GameControl::onMenuItemGemClicked(Ref*) {
    if (isGameOver_ || isBackGround_ || isJewel_) return;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    PayInfoLayer* pay = holder->getPayInfoLayer(this, ScreenType::Game);
    if (!pay) return;
    setBackGroundWithOutGreyLayer(true);
    WeakRef<GameControl> self(this);
    pay->costById(kGemSkillPay, CallFunc::create([self] {
                      if (GameControl* game = self.get()) game->payJewelSuccess();
                  }),
                  CallFunc::create([self] {
                      if (GameControl* game = self.get()) game->payJewelFailed();
                  }));
    holder->addLayerToRunningScene(pay);
}

void GameControl::payJewelSuccess() {
    setBackGroundWithOutGreyLayer(false);
    jewelSkillBought_ = true;
    doJewelSkill();
}

void GameControl::payJewelFailed() { setBackGroundWithOutGreyLayer(false); }

void GameControl::spendProp(int propId) {
    playEffect(kPropSound);
    Player* player = Player::getInstance();
    player->appendPropNum(propId, -1);
    player->savePropNum(propId);
    hud_->redrawPropCount(propId);
}

// -- props

void GameControl::doSkills(int kind) {
    switch (kind) {
    case 1:
        if (role_) role_->doExplosive(this);
        break;
    case 2:
        strengthActive_ = true;
        strengthTime_ = 0;
        if (role_) role_->appendHangerSpeed(kStrengthSpeed);
        powerBuff_ = PowerBuff::create(this);
        break;
    case 3: {
        hourglassActive_ = true;
        hourglassTime_ = 0;
        TimeAttachEffect* effect = TimeAttachEffect::create(this);
        timeAttachEffects_.emplace_back(effect);
        addChild(effect, kHudZ);
        timeCount_ = kUnsetClock;
        setLeaveTime(leaveTime_ + kHourglassSeconds);
        break;
    }
    default: Log::error("GameControl::doSkills  unknown prop kind %d", kind); return;
    }
    setLiuGuangVisiable(kind - 1, false);
}

void GameControl::releaseSkills(int kind) {
    switch (kind) {
    case 1:
        if (explosive_) addExplode(kFireExplode, explosive_->getPositionX(), explosive_->getPositionY());
        if (role_) role_->releaseExplosive(this);
        removeFromLayer(explosive_);
        break;
    case 2:
        if (powerBuff_) powerBuff_->removeSelf(this);
        powerBuff_ = nullptr;
        strengthActive_ = false;
        strengthTime_ = 0;
        if (role_) role_->appendHangerSpeed(-kStrengthSpeed);
        break;
    case 3:
        hourglassActive_ = false;
        hourglassTime_ = 0;
        break;
    default: Log::error("GameControl::releaseSkills  unknown prop kind %d", kind); return;
    }
    setLiuGuangVisiable(kind - 1, false);
}

void GameControl::addExplosive(Hanger* hook) {
    Explosive* bomb = Explosive::create(hook);
    removeFromLayer(explosive_);
    explosive_ = bomb;
    addChild(bomb, kBombZ);
}

void GameControl::addExplode(int type, double x, double y) {
    Explode* blast = Explode::create(type);
    blast->setPosition(static_cast<float>(x), static_cast<float>(y));
    explodes_.emplace_back(blast);
    addChild(blast, kEffectZ);
}

// -- gems

void GameControl::checkJewelSkill(float dt) {
    updateJewelSkill(dt);
    Player* player = Player::getInstance();
    Global* global = Global::getInstance();
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
        const int profile = player->getPropNum(gem);
        const int counter = global->getPropAwardNumById(gem);
        const int held = heldGems_[gem];
        if (held >= profile + counter) continue;
        if (held != 0) {
            global->appendPropAwardGet(gem, held - profile - counter);
            continue;
        }
        heldGems_[gem] = 1;
        JewelAttachEffect* flyIn = JewelAttachEffect::create(this, gem);
        jewelAttachEffects_.emplace_back(flyIn);
        addChild(flyIn);
    }
    const bool allHeld = std::all_of(heldGems_ + kFirstGem, heldGems_ + kLastGem + 1, [](int n) { return n != 0; });
    if (allHeld) isJewel_ = true;
}

void GameControl::updateJewelSkill(float dt) {
    if (jewelFlyFrozen_) return;
    std::vector<size_t> arrived;
    for (size_t i = 0; i < jewelAttachEffects_.size(); ++i) {
        if (jewelAttachEffects_[i]->doAction(dt)) arrived.push_back(i);
    }
    for (auto it = arrived.rbegin(); it != arrived.rend(); ++it) {
        RefPtr<JewelAttachEffect> flyIn = jewelAttachEffects_[*it];
        flyIn->removeFromParent();
        addJewelBomb(flyIn->getAddNewJewelType());
        jewelAttachEffects_.erase(jewelAttachEffects_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

void GameControl::doJewelSkill() {
    playEffect(kSkillSound);
    int kind = Random::shared().next() % 4;
    if (gate_->getTargetTotalNum() == 0 || leaveTime_ <= 2 || jewelSkillBought_) kind = JewelSkillSprite::kDrop;
    jewelSkillType_ = kind;
    if (!jewelSkill_.start(kind, this)) {
        jewelSkillType_ = JewelSkillSprite::kNone;
        setIsJewel(false);
    }
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    GameAttach* announcement = holder->getGameAttachLayer(this);
    if (!announcement) {
        finishJewelSkillEffect();
        return;
    }
    setBackGround(true);
    holder->addLayerToRunningScene(announcement);
    announcement->doJewelSkillEffect(kind);
}

void GameControl::finishJewelSkillEffect() {
    if (!jewelSkillBought_) {
        Player* player = Player::getInstance();
        Global* global = Global::getInstance();
        for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
            heldGems_[gem] = 0;
            global->appendPropAwardGet(gem, 0 - player->getPropNum(gem) - global->getPropAwardNumById(gem));
        }
        hud_->hideGems();
    }
    jewelSkillBought_ = false;
}

void GameControl::setIsJewel(bool on) {
    isJewel_ = on;
    jewelWaitingTap_ = on;
}

int GameControl::getHeldGem(int gemId) const {
    return gemId >= kFirstGem && gemId <= kLastGem ? heldGems_[gemId] : 0;
}

int GameControl::getMinUnhavingJewelId() const {
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
        if (heldGems_[gem] == 0) return gem;
    }
    return kFirstGem;
}

// -- pause

bool GameControl::pauseForBackground() {
    if (type_ != 1 && type_ != 2 && type_ != 3) return false;
    onMenuItemPauseClicked(nullptr);
    return true;
}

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
        music->playEffect(kClickSound);
    }
    setBackGround(true);
    resumedAfterPause_ = true;
    // The gems picked so far go into the profile now, so leaving from the pause menu keeps them
    // and the end of the game does not add them twice.
    if (type_ != kTutorialGame) {
        Global* global = Global::getInstance();
        for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
            const int counter = global->getPropAwardNumById(gem);
            player->appendPropNum(gem, counter);
            player->savePropNum(gem);
            global->appendPropAwardGet(gem, -counter);
        }
    }
    player->setGameLayerIsPause(true);
    holder->addLayerToRunningScene(pause);
    return true;
}

// -- the other operations of the eight

void GameControl::finishRoleSkillEffect() {
    ++roleSkillCount_;
    if (role_) role_->doSkill(this);
}

void GameControl::gameOver() { settlement_->gameOver(); }

void GameControl::finishDraw() { settlement_->finishDraw(); }

int GameControl::getCoinNum() const { return settlement_->getCoinNum(); }
int GameControl::getIngotNum() const { return settlement_->getIngotNum(); }
int GameControl::getStarNum() const { return settlement_->getStarNum(); }

// -- HUD

void GameControl::setLeaveTime(int seconds) {
    if (timeCount_ < -9999) timeCount_ = static_cast<float>(seconds + 1);
    leaveTime_ = seconds;
    hud_->drawClock(seconds);
}

void GameControl::setLeastCoin(int coins) {
    Player* player = Player::getInstance();
    if (type_ == kNormalGame && !buddhaUsed_ && player->getPropNum(kBuddhaProp) > 0) {
        buddhaUsed_ = true;
        buddhaPending_ = true;
        player->appendPropNum(kBuddhaProp, -1);
        player->savePropNum(kBuddhaProp);
    }
    leastCoin_ = coins;
    hud_->drawTarget(coins);
}

void GameControl::setGetCoinLabel() { hud_->drawCoins(lastCoin_, leastCoin_); }

Vec2 GameControl::getGetCoinLabelPosition() const { return hud_->coinLabelPosition(); }

void GameControl::scoreAppend(float dt) {
    if (!scoreFlyFrozen_) stepAndCollect(scoreAppendEffects_, dt);
    const int coins = Global::getInstance()->getPropAwardNumById(0);
    if (coins == lastCoin_) return;
    if (lastCoin_ != -1) {
        ScoreAppendEffect* flyIn = ScoreAppendEffect::create(this, coins - lastCoin_);
        scoreAppendEffects_.emplace_back(flyIn);
        addChild(flyIn, kFlyInZ);
    }
    lastCoin_ = coins;
    setGetCoinLabel();
}

LabelAtlas* GameControl::getPropNumLable(int propId) const { return GameHud::propCountLabel(propId); }

void GameControl::setCurrMapId(int mapId) {
    hud_->drawMapNumber(mapId);
    currMapId_ = mapId;
}

void GameControl::setCurrSceneId(int sceneId) {
    currSceneId_ = sceneId;
    hud_->drawSceneNumber(sceneId);
}

void GameControl::addJewelBomb(int gemId) { hud_->showGem(gemId); }

// A new combo shows once the hook swings again; a broken one flies its picture in once.
void GameControl::checkContinueCount(float) {
    Global* global = Global::getInstance();
    const int combo = global->getContinuesCount();
    const bool swinging = global->getHangerStatus() == 0;
    if (combo != 0) {
        if (combo != shownCombo_ && swinging) {
            setContinueCount(combo);
            shownCombo_ = combo;
        }
        return;
    }
    if (shownCombo_ == 0 || !swinging) return;
    hud_->showComboBroken();
    shownCombo_ = 0;
}

void GameControl::setContinueCount(int count) { hud_->showCombo(count); }

bool GameControl::doWordsById(int wordsId) { return hud_->talk(wordsId); }

// -- what the hook, the targets and the roles call

const std::vector<RefPtr<Target>>& GameControl::getTargets() const {
    static const std::vector<RefPtr<Target>> none;
    return gate_ ? gate_->getTargets() : none;
}

const std::vector<RefPtr<DynamicTarget>>& GameControl::getDynamicTargets() const {
    static const std::vector<RefPtr<DynamicTarget>> none;
    return gate_ ? gate_->getDynamicTargets() : none;
}

void GameControl::setLiuGuangVisiable(int button, bool visible) {
    if (button < 0 || button >= static_cast<int>(std::size(highlights_)) || !highlights_[button]) return;
    highlights_[button]->setVisible(visible);
}

void GameControl::setRoleStatus(int status) {
    if (role_) role_->setStatus(status);
}

bool GameControl::hasFrames() const { return gate_ && !gate_->getFrames().empty(); }

void GameControl::setIsFrameMoving(bool moving) {
    if (gate_) gate_->setIsFrameMoving(moving);
}

void GameControl::setIsDynamicTargetMoving(bool moving) {
    if (gate_) gate_->setIsDynamicTargetMoving(moving);
}

bool GameControl::addHideTarget(Target* target) { return gate_ && gate_->addHideTarget(target); }

bool GameControl::addHideDynamicTarget(DynamicTarget* mover) { return gate_ && gate_->addHideDynamicTarget(mover); }

void GameControl::setValueTimes(int targetType, int times) { Global::getInstance()->setValueTimes(targetType, times); }

// -- small helpers

// Straight to the gate list, which starts itself: a game that never ran has nothing to hand over.
void GameControl::goBackToGateList() {
    if (goneBack_) return;
    goneBack_ = true;
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    holder->replaceScene(holder->getSimleLevelMenu(nullptr));
}

void GameControl::playEffect(int soundId) const {
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->playEffect(soundId);
}

} // namespace qh
