/*
 * Runs one play of a stage: it builds the gate, the role and the HUD, steps them on every
 * unblocked frame, and turns taps, keys and menu items into hook throws, props, skills and pauses.
 * setGameControl has to come first, since the tick works on what it creates. doAction then goes in
 * a fixed order: openers, coin rain, collisions, role and gate, effects, end check, clock, props.
 * isBackGround_ is the shared switch that halts the tick and the input while an overlay is up. The
 * end takes two steps: endGame marks it and starts a delay, and once that has passed tickEnd hands
 * over to the settlement.
 */
#include "Classes/game/GameControl.h"

#include <algorithm>
#include <string>

#include "Classes/game/BuddhaReward.h"
#include "Classes/game/CountDownEffect.h"
#include "Classes/game/EffectList.h"
#include "Classes/game/Explosive.h"
#include "Classes/game/Explode.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GameHud.h"
#include "Classes/game/GameSettlement.h"
#include "Classes/game/Gate.h"
#include "Classes/game/LastTimeCountEffect.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/game/PowerBuff.h"
#include "Classes/game/RoleSkillEffect.h"
#include "Classes/game/PropTimers.h"
#include "Classes/game/ScoreAppendEffect.h"
#include "Classes/hook/HitBox.h"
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
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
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
// PayId of the gem skill; PromptKind of the hourglass refusal.
constexpr int kGemSkillPay = 7;
// The hourglass is refused while more seconds than this are left.
constexpr int kHourglassLimit = 60;
// From 5 down to 1 each new second plays a sound and the clock pulses; 0 ends the game.
constexpr int kLastSeconds = 5;
// Marks timeCount_ as not seeded. setLeaveTime tests for a value under -9999, so this has to stay
// below that limit.
constexpr float kUnsetClock = -10000;
// Depth of the explosions and of the coin fly-ins.
constexpr int kEffectZ = 1000;
constexpr int kFlyInZ = 1998;

} // namespace

// A game reports to its loading screen at the end of its set-up, not when it enters.
GameControl::GameControl()
    : ScreenLayer({.showWithoutLoading = true}), settlement_(std::make_unique<GameSettlement>(*this)),
      hud_(std::make_unique<GameHud>(*this)), props_(std::make_unique<PropTimers>(*this)),
      gems_(std::make_unique<GemMode>(*this)) {
    // The ratio lives in the shared Global, so a value set by an earlier game would carry over. 1
    // stands for a frame of 1/60 second, see setTimeRatio.
    Global::getInstance()->setTimeRatio(1.0f);
}

// Not in the constructor: a game is built a frame before its scene shows, and a pause menu opened
// in that frame would go with the scene it was opened on.
void GameControl::onEnter() {
    ScreenLayer::onEnter();
    Player* player = Player::getInstance();
    player->setGameLayer(this);
    // openPauseMenu sets this flag on the shared Player, which outlives the game that was paused.
    player->setGameLayerIsPause(false);
}

void GameControl::onExit() {
    Player::gameLayerLeft(this);
    ScreenLayer::onExit();
}

GameControl::~GameControl() {
    // The grey layer hangs on the running scene, not under this layer, so it does not go away with
    // the game's own children and is taken out here.
    if (greyLayer_ && greyLayer_->getParent()) greyLayer_->removeFromParent();
    Log::debug("GameControl::~GameControl");
}

// -- layout binding

MenuItem::Callback GameControl::resolveMenuSelector(const std::string& name) {
    using Handler = void (GameControl::*)(Ref*);
    // Stays null for a name that is not in the list, and the caller then gets an empty callback.
    Handler handler = nullptr;
    if (name == "OnProp1") handler = &GameControl::onMenuItemProp1Clicked;
    if (name == "OnProp2") handler = &GameControl::onMenuItemProp2Clicked;
    if (name == "OnProp3") handler = &GameControl::onMenuItemProp3Clicked;
    if (name == "OnSkill") handler = &GameControl::onMenuItemSkillClicked;
    if (name == "OnPause") handler = &GameControl::onMenuItemPauseClicked;
    if (name == "OnGem") handler = &GameControl::onMenuItemGemClicked;
    if (!handler) return {};
    // The callback keeps a plain pointer to the game, so it may be called only while the game
    // lives.
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

// -- set-up

void GameControl::setGameControl(int gateId, int roleId) {
    gateId_ = gateId;
    roleId_ = roleId;
    setVisible(true);
    Global* global = Global::getInstance();
    // The tutorial names its stage before it sets its game up.
    if (type_ != kTutorialGame) global->setCurrGuideId(-1);
    props_->reset();
    isTiming_ = true;
    countDownShown_ = false;
    // -1 means that no coin count has been seen yet. The first scoreAppend then draws the figure
    // without flying in the whole amount as if it had just been earned.
    lastCoin_ = -1;
    isBackGround_ = false;
    // With the clock unset, the next setLeaveTime seeds the counter; without this it would run on
    // from the old value.
    timeCount_ = kUnsetClock;
    explodes_.clear();
    gems_->reset();
    global->initContinuesCount();
    // Read after the reset above, so checkContinueCount does not take the starting value for a new
    // combo.
    shownCombo_ = global->getContinuesCount();
    global->initValueTimes();
    global->initPropAwardGet();
    global->initPetElementGet();
    global->initCurrGameLayerLoadDynamicTarget();
    gate_ = Gate::getInstance(gateId, this);
    if (!greyLayer_) greyLayer_ = createDimLayer();
    if (gate_) {
        // The tutorial's role stands a little higher.
        const bool tutorial = type_ == kTutorialGame;
        role_ = Role::getInstance(roleId, this, 325, tutorial ? 380 : 383, 400, tutorial ? 350 : 356, 0.8);
        // Needs role_ to be set already, because the aim line is switched on there.
        bindHud();
    } else {
        // Only noted here; the first tick leaves for the gate list. doAction tests the flag before
        // anything uses the null gate_.
        gateMissing_ = true;
        Log::error("GameControl::setGameControl  gate %d cannot be played: back to the gate list", gateId);
    }
    // The skill's pictures show only once it starts: decoded behind the loading screen, or during play.
    RoleSkillEffect::putPicturesAhead(this);
    if (role_) role_->putSkillPicturesAhead();
    if (getLoadingLayer()) {
        // Holds the tick and the input back while the loading screen is up; startSelf lifts this
        // block.
        setBackGroundWithOutGreyLayer(true);
        reportToLoadingLayer();
    } else {
        startSelf();
    }
    // Without a gate bindHud has not run, so neither the talk nor the pet is added to the HUD.
    if (gate_ && type_ != kTutorialGame) {
        addStartTalk();
        hud_->addCheeringPet(Player::getInstance()->getSelectPet(), type_ == kChallengeGame);
    }
    schedule([this](float dt) { doAction(dt); }, "GameControl::doAction");
    // A schedule of its own, because doAction returns early while the game is blocked and pictures
    // can still be prepared then.
    schedule([this](float) { preparePicturesAhead(); }, "GameControl::preparePicturesAhead");
    // The layer's own listeners are the only ones: each tap and each key release reaches the game once.
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    roleSkillEffectUp_ = false;
    setKeypadEnabled(true);
}

// Not behind the loading screen, whose own budget applies, nor while the opening slides the HUD in:
// those are the frames that draw the most.
void GameControl::preparePicturesAhead() {
    if (!isStarted() || (animationManager_ && !animationManager_->getRunningSequenceName().empty())) return;
    PicturePreloader::prepareWithin(kPlayPixelBudget);
}

void GameControl::bindHud() {
    Player* player = Player::getInstance();
    if (role_) {
        // The tutorial always aims, for free.
        const bool free = type_ == kTutorialGame;
        const bool aimLine = free || player->getPropNum(kAimLineProp) == 1;
        role_->setIsHaveAlignment(aimLine);
        if (aimLine && !free) {
            // The aim line is paid for at the start of the game: the count goes from 1 to 0 and is
            // saved at once, so it serves this one game.
            player->appendPropNum(kAimLineProp, -1);
            player->savePropNum(kAimLineProp);
        }
    }
    hud_->bind(gems_->heldGems());
    // One glow per prop button, hidden until setLiuGuangVisiable shows it. The index is the prop
    // kind less one, so doSkills(3) works on highlight 2, the hourglass button.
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

// Takes the game from set-up to play: called at the end of setGameControl when there is no loading
// screen. Unblocking lets the tick run while the opening sequence still plays;
// preparePicturesAhead waits until that sequence is over.
void GameControl::startSelf() {
    showAsStarted();
    setBackGroundWithOutGreyLayer(false);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("zc");
}

// -- blocking

bool GameControl::setBackGround(bool blocked) {
    if (blocked) {
        // The parent test makes repeated calls harmless: a grey layer that is already up is not
        // added a second time, and one that is down is not removed again.
        if (greyLayer_ && !greyLayer_->getParent()) ScreenNavigator::addLayerToRunningScene(greyLayer_.get());
    } else {
        // Key releases count again from here on, as the role skill's picture is no longer up.
        roleSkillEffectUp_ = false;
        if (greyLayer_ && greyLayer_->getParent()) ScreenNavigator::removeLayerToRunningScene(greyLayer_.get());
    }
    // Runs on the first call after a pause, whichever way that call goes, which is why
    // openPauseMenu sets the flag after its own call.
    if (resumedAfterPause_) {
        resumedAfterPause_ = false;
        hud_->redrawPropCounts();
    }
    setLiZiTeXiaoVisible(!blocked);
    isBackGround_ = blocked;
    return true;
}

// Leaves the grey layer, the role skill flag and the pause flag as they are. A block made with
// setBackGround therefore has to be lifted with setBackGround, or the grey layer stays on the
// scene.
void GameControl::setBackGroundWithOutGreyLayer(bool blocked) {
    setLiZiTeXiaoVisible(!blocked);
    isBackGround_ = blocked;
}

// Hides what flies or floats over the game during a block, namely the gem and coin fly-ins and the
// combo, and holds the coin fly-ins where they stand.
void GameControl::setLiZiTeXiaoVisible(bool visible) {
    gems_->setFlyInsVisible(visible);
    for (const RefPtr<ScoreAppendEffect>& effect : scoreAppendEffects_) effect->setVisible(visible);
    hud_->setComboVisible(visible);
    scoreFlyFrozen_ = !visible;
}

// -- the tick

void GameControl::doAction(float dt) {
    // Tested before the block, because a game behind a loading screen is blocked and would
    // otherwise never get to leave.
    if (gateMissing_) {
        goBackToGateList();
        return;
    }
    if (isBackGround_) return;
    setTimeRatio(dt);
    if (!firstTickDone_ && runOpeners()) return;
    // While the coin rain claims the tick, collisions, role, gate, clock and props all stand
    // still, so the rain costs no playing time.
    if (tickCoinRain(dt)) return;
    intersectCheck();
    tickRoleAndGate(dt);
    tickRest(dt);
}

// Expresses the frame in units of 1/60 second, at most 2: a dt of 1/60 gives 1, and a slow frame
// of 0.05 would give 3 but is cut to 2. The cap applies to this ratio alone; the clock and the
// effects get the full dt.
void GameControl::setTimeRatio(float dt) { Global::getInstance()->setTimeRatio(std::min(dt * 60, 2.0f)); }

bool GameControl::tickCoinRain(float dt) { return gems_->tickCoinRain(dt); }

void GameControl::tickRoleAndGate(float dt) {
    if (role_) role_->doAction(dt, this);
    // gate_ needs no test, since doAction has already returned when the gate is missing.
    gate_->doAction(dt, this);
}

void GameControl::tickRest(float dt) {
    checkContinueCount(dt);
    scoreAppend(dt);
    doExplode(dt);
    doLiuGuang(dt);
    gems_->tick(dt);
    // Comes after scoreAppend, so coins won in the last frame are counted before the settlement
    // starts. When it returns true the clock and the props are not touched any more.
    if (tickEnd(dt)) return;
    tickClock(dt);
    props_->tick(dt);
    // Ends the openers and lets taps through, see onTouchesEnded.
    firstTickDone_ = true;
}

// The tip (when due), the count-down and the Buddha reward open one per frame; true ends the tick.
bool GameControl::runOpeners() {
    if (openTip()) return true;
    if (!countDownShown_) {
        // Set before the layer is built, so a count-down that cannot be built is not tried again
        // on every frame; the game then starts one frame later without it.
        countDownShown_ = true;
        if (CountDownEffect* countDown = ScreenNavigator::buildAs<CountDownEffect>(ScreenType::CountDown,
                                                                                   {.owner = this})) {
            setBackGroundWithOutGreyLayer(true);
            ScreenNavigator::addLayerToRunningScene(countDown);
            countDown->doCountDownEffect(0);
        }
        return true;
    }
    if (buddhaPending_) {
        // Unlike the tip and the count-down, the reward does not end the tick: the rest of this
        // frame still runs, and the block takes hold from the next one.
        buddhaPending_ = false;
        if (BuddhaReward* reward = ScreenNavigator::buildAs<BuddhaReward>(ScreenType::Buddha, {.owner = this})) {
            setBackGround(true);
            ScreenNavigator::addLayerToRunningScene(reward);
        }
    }
    return false;
}

void GameControl::intersectCheck() {
    const std::vector<RefPtr<Target>>& targets = gate_->getTargets();
    if (targets.empty()) return;
    for (const RefPtr<DynamicTarget>& mover : gate_->getDynamicTargets()) {
        const int status = mover->getStatus();
        // Movers in another state are passed over, so they cannot hit anything.
        if (status != DynamicTarget::kMoving && status != DynamicTarget::kOnCloud) continue;
        const Node* figure = mover->getArmature();
        // The box follows the armature where there is one, and the mover itself otherwise, but its
        // size comes from the mover in both cases.
        const Rect box = HitBox::inParent(figure ? *figure : *mover, mover->getWidth(), mover->getHeight());
        for (const RefPtr<Target>& target : targets) {
            if (!mover->isIntersectById(target->getId())) continue;
            if (target->getStatus() != Target::kIdle && target->getStatus() != Target::kOnCloud) continue;
            if (box.intersectsRect(HitBox::inParent(*target))) {
                mover->intersectWithTarget(target->getId(), target.get(), this);
                // A mover hits at most one target per frame, the first match in the gate's order.
                break;
            }
        }
    }
}

void GameControl::doExplode(float dt) {
    EffectList::step(explodes_, dt);
    props_->stepPowerBuff(dt);
}

void GameControl::tickPropHighlights(float dt) {
    for (const RefPtr<Sensitization>& highlight : highlights_) {
        if (highlight && highlight->isVisible()) highlight->doAction(dt);
    }
}

void GameControl::doLiuGuang(float dt) {
    tickPropHighlights(dt);
    // tickClock lights the hourglass button at 5 seconds or less. This puts it out again when the
    // clock has been set back above that.
    if (leaveTime_ > kLastSeconds) setLiuGuangVisiable(2, false);
    if (Global::getInstance()->getHangerStatus() != 1) {
        setLiuGuangVisiable(0, false);
        setLiuGuangVisiable(1, false);
    }
    if (clockPulse_ && clockPulse_->isVisible()) clockPulse_->doAction(dt);
    props_->stepTimeEffects(dt);
}

// True when gameOver has been entered and the tick ends there.
bool GameControl::tickEnd(float dt) {
    // After endGame timeCount_ no longer counts down the clock but counts up the delay from 0. The
    // tick goes on meanwhile, so effects and fly-ins can play out.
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
    // Keeps a second call from setting the delay back to 0 and ending the skill twice.
    if (isGameOver_) return;
    isGameOver_ = true;
    timeCount_ = 0;
    if (role_) role_->endSkill(this);
    gems_->end();
}

// At most one second goes per frame, and each second starts when the counter falls below it.
void GameControl::tickClock(float dt) {
    if (isGameOver_ || !isTiming_) return;
    timeCount_ -= dt;
    // Worked through: setLeaveTime(60) seeds the counter with 61. At 60.5 the whole part is 60 and
    // nothing happens; at 59.9 it is 59, below 60, and the clock shows 59. So 60 stands for a full
    // second, and 0 comes after 60 seconds.
    if (static_cast<int>(timeCount_) >= leaveTime_) return;
    setLeaveTime(leaveTime_ - 1);
    if (leaveTime_ <= 0) {
        SoundEffect::play(SoundEffect::kTimeUp);
        endGame();
        clockPulse_->setVisible(false);
    } else if (leaveTime_ <= kLastSeconds) {
        SoundEffect::play(SoundEffect::kLastSeconds);
        setLiuGuangVisiable(2, true);
        clockPulse_->setVisible(true);
    } else {
        clockPulse_->setVisible(false);
    }
}

bool GameControl::openTip() {
    Player* player = Player::getInstance();
    // A tipId_ of 0 means that no tip is due; a tip already marked as seen in the profile is not
    // shown either.
    if (tipId_ == 0 || !player->getTip(tipId_)) return false;
    if (PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                    {.owner = this, .ownerType = ScreenType::Game})) {
        setBackGround(true);
        ScreenNavigator::addLayerToRunningScene(prompt);
        prompt->doGamingTip(tipId_);
    }
    // Marked as seen even if the prompt could not be built, so the openers move on instead of
    // trying it on every frame.
    player->setTip(tipId_, false);
    tipId_ = 0;
    return true;
}

// -- input

void GameControl::onTouchesEnded(const std::vector<Touch*>&) {
    // firstTickDone_ keeps taps from throwing the hook before the openers are through.
    if (isGameOver_ || !firstTickDone_ || isBackGround_) return;
    handleTap();
}

void GameControl::handleTap() {
    // Gem mode gets the tap first; a tap it takes does not throw the hook as well.
    if (gems_->tap()) return;
    if (role_) role_->throwHanger(this);
}

bool GameControl::onKeyReleased(KeyCode) {
    // With the skill's picture up the key is reported as not handled; otherwise any key asks for
    // the pause menu.
    if (roleSkillEffectUp_) return false;
    onMenuItemPauseClicked(nullptr);
    return true;
}

void GameControl::onMenuItemProp1Clicked(Ref*) {
    if (isGameOver_ || isBackGround_ || !role_) return;
    // One explosive at a time: while props_ still holds one, the button does nothing and no prop
    // is spent.
    if (!role_->canDoExplosive() || props_->explosive()) return;
    SoundEffect::play(SoundEffect::kClick);
    if (Player::getInstance()->getPropNum(kBombProp) <= 0) return;
    spendProp(kBombProp);
    // Kinds count from 1 and prop ids from 2, so the bomb is prop 2 but kind 1. The two numbers
    // must not be swapped.
    doSkills(1);
}

void GameControl::onMenuItemProp2Clicked(Ref*) {
    if (isGameOver_ || isBackGround_ || props_->strengthActive()) return;
    SoundEffect::play(SoundEffect::kClick);
    if (Player::getInstance()->getPropNum(kStrengthProp) <= 0) return;
    spendProp(kStrengthProp);
    doSkills(2);
}

// With more than a minute left the hourglass is refused, with a prompt once per run.
void GameControl::onMenuItemProp3Clicked(Ref*) {
    if (isGameOver_ || isBackGround_) return;
    Player* player = Player::getInstance();
    // The limit itself is allowed: at 61 seconds the hourglass is refused, at 60 it works.
    if (leaveTime_ > kHourglassLimit) {
        if (player->getMoonLightTipCount() <= 0) return;
        SoundEffect::play(SoundEffect::kClick);
        // Goes down before the prompt is built, so it counts the refusals and not the prompts
        // seen.
        player->setMoonLightTipCount(player->getMoonLightTipCount() - 1);
        if (PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(
                ScreenType::Prompt, {.owner = this, .ownerType = ScreenType::Game})) {
            setBackGround(true);
            ScreenNavigator::addLayerToRunningScene(prompt);
            prompt->moonLightInformation();
        }
        return;
    }
    SoundEffect::play(SoundEffect::kClick);
    if (player->getPropNum(kHourglassProp) <= 0) return;
    spendProp(kHourglassProp);
    doSkills(3);
}

void GameControl::onMenuItemSkillClicked(Ref*) {
    if (isGameOver_ || isBackGround_ || !role_) return;
    if (role_->getSkillStatus() != Role::kSkillReady || gems_->isOn()) return;
    RoleSkillEffect* effect = ScreenNavigator::buildAs<RoleSkillEffect>(ScreenType::RoleSkill, {.owner = this});
    if (!effect) return;
    // Makes onKeyReleased ignore keys until setBackGround(false) clears it. The skill itself
    // starts later, in finishRoleSkillEffect.
    roleSkillEffectUp_ = true;
    SoundEffect::play(SoundEffect::kClick);
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(effect);
    SoundEffect::play(SoundEffect::kSkillStarts);
    effect->doSkillEffect(role_->getType());
}

void GameControl::onMenuItemGemClicked(Ref*) {
    if (isGameOver_ || isBackGround_ || gems_->isOn()) return;
    // The game is blocked only if the pay layer did open. Both callbacks lift the block, so either
    // answer brings the game back.
    if (PayInfoLayer::openFor(this, ScreenType::Game, kGemSkillPay, &GameControl::payJewelSuccess,
                              &GameControl::payJewelFailed))
        setBackGroundWithOutGreyLayer(true);
}

void GameControl::payJewelSuccess() {
    setBackGroundWithOutGreyLayer(false);
    // Has to be set before doJewelSkill, which reads it to choose the kind.
    gems_->setBought(true);
    doJewelSkill();
}

void GameControl::payJewelFailed() { setBackGroundWithOutGreyLayer(false); }

// Takes one prop and saves the profile at once, then redraws its count. It does not test the
// count, so callers check that at least one is left.
void GameControl::spendProp(int propId) {
    SoundEffect::play(SoundEffect::kPropUsed);
    Player* player = Player::getInstance();
    player->appendPropNum(propId, -1);
    player->savePropNum(propId);
    hud_->redrawPropCount(propId);
}

// -- props

void GameControl::doSkills(int kind) {
    if (props_->start(kind)) setLiuGuangVisiable(kind - 1, false);
}

void GameControl::releaseSkills(int kind) {
    if (props_->release(kind)) setLiuGuangVisiable(kind - 1, false);
}

void GameControl::addExplosive(Hanger* hook) { props_->keepExplosive(Explosive::create(hook)); }

bool GameControl::getStrengthActive() const { return props_->strengthActive(); }
bool GameControl::getHourglassActive() const { return props_->hourglassActive(); }
Explosive* GameControl::getExplosive() const { return props_->explosive(); }

// Sets lastCoin_ along with the other figures, so scoreAppend flies nothing in for coins that are
// already part of it; buddhaUsed_ decides whether setLeastCoin may spend another Buddha prop.
void GameControl::setEndFigures(int lastCoin, int leastCoin, bool buddhaUsed) {
    lastCoin_ = lastCoin;
    leastCoin_ = leastCoin;
    buddhaUsed_ = buddhaUsed;
}

void GameControl::reopenWithClock(int seconds) {
    isGameOver_ = false;
    restartClock(seconds);
}

void GameControl::restartClock(int seconds) {
    // Without this the old counter would stay. With 2.5 left in it and 30 seconds on the clock,
    // tickClock would find 2 below 30 and take off a second on every frame.
    timeCount_ = kUnsetClock;
    setLeaveTime(seconds);
}

void GameControl::addExplode(int type, double x, double y) {
    Explode* blast = Explode::create(type);
    blast->setPosition(static_cast<float>(x), static_cast<float>(y));
    explodes_.emplace_back(blast);
    addChild(blast, kEffectZ);
}

// -- gems

void GameControl::doJewelSkill() {
    int kind = Random::shared().next() % 4;
    // The random kind is dropped in favour of kDrop when no target is left, when 2 seconds or less
    // remain, or when the skill was bought.
    if (gate_->getTargetTotalNum() == 0 || leaveTime_ <= 2 || gems_->bought()) kind = JewelSkillSprite::kDrop;
    startJewelSkill(kind);
}

void GameControl::startJewelSkill(int kind) {
    SoundEffect::play(SoundEffect::kSkillStarts);
    gems_->start(kind);
    GameAttach* announcement = ScreenNavigator::buildAs<GameAttach>(ScreenType::GameAttach, {.owner = this});
    if (!announcement) {
        // With no announcement to call it later, the gems are spent right here, and the game is
        // never blocked.
        finishJewelSkillEffect();
        return;
    }
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(announcement);
    announcement->doJewelSkillEffect(kind);
}

void GameControl::finishJewelSkillEffect() {
    // The HUD's gems are hidden only when spendGems reports true.
    if (gems_->spendGems()) hud_->hideGems();
}

void GameControl::setIsJewel(bool on) { gems_->setOn(on); }

int GameControl::getHeldGem(int gemId) const { return gems_->heldGem(gemId); }

int GameControl::getJewelSkillStatus() const { return gems_->skillStatus(); }

int GameControl::getMinUnhavingJewelId() const { return gems_->minUnheld(); }

// -- pause

bool GameControl::pauseForBackground() {
    if (type_ != 1 && type_ != 2 && type_ != 3) return false;
    onMenuItemPauseClicked(nullptr);
    // Tells that this type of game handles the call, not that a menu opened: a blocked or ended
    // game ignores the request and still gives true.
    return true;
}

void GameControl::onMenuItemPauseClicked(Ref*) {
    if (isGameOver_ || isBackGround_) return;
    if (openPauseMenu()) Bridge::shared().send(BridgeMessage::kPause, Value());
}

bool GameControl::openPauseMenu() {
    PauseLayer* pause = ScreenNavigator::buildAs<PauseLayer>(ScreenType::Pause, {.owner = this});
    if (!pause) return false; // no menu to unpause from: the game plays on
    Player* player = Player::getInstance();
    if (MusicControl* music = player->getMusicControl()) {
        music->pauseLoopEffect();
        SoundEffect::play(SoundEffect::kClick);
    }
    setBackGround(true);
    // Must follow setBackGround(true), which would otherwise use the flag up at once and leave the
    // prop counts undrawn after the pause.
    resumedAfterPause_ = true;
    // The gems picked so far go into the profile now, so leaving from the pause menu keeps them
    // and the end of the game does not add them twice.
    if (type_ != kTutorialGame) {
        Global* global = Global::getInstance();
        for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
            // With 3 gems of a kind picked, the profile gains 3 and the counter goes back to 0, so
            // after the pause only newly picked gems are added.
            const int counter = global->getPropAwardNumById(gem);
            player->appendPropNum(gem, counter);
            player->savePropNum(gem);
            global->appendPropAwardGet(gem, -counter);
        }
    }
    player->setGameLayerIsPause(true);
    ScreenNavigator::addLayerToRunningScene(pause);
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
    // Seeds the counter only while it is unset. The extra second lets the first figure stand for a
    // full second; later calls from tickClock leave the running counter alone.
    if (timeCount_ < -9999) timeCount_ = static_cast<float>(seconds + 1);
    leaveTime_ = seconds;
    hud_->drawClock(seconds);
}

void GameControl::setLeastCoin(int coins) {
    Player* player = Player::getInstance();
    if (type_ == kNormalGame && !buddhaUsed_ && player->getPropNum(kBuddhaProp) > 0) {
        buddhaUsed_ = true;
        // The prop is spent now, but the reward waits for runOpeners, which shows it after the tip
        // and the count-down.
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
    if (!scoreFlyFrozen_) EffectList::step(scoreAppendEffects_, dt);
    const int coins = Global::getInstance()->getPropAwardNumById(0);
    if (coins == lastCoin_) return;
    // A change from 100 to 150 flies in 50; a fall gives a negative amount. The first count after
    // set-up is drawn without a fly-in.
    if (lastCoin_ != -1) {
        ScoreAppendEffect* flyIn = ScoreAppendEffect::create(this, coins - lastCoin_);
        scoreAppendEffects_.emplace_back(flyIn);
        addChild(flyIn, kFlyInZ);
    }
    lastCoin_ = coins;
    // Draws from lastCoin_, so it has to come after the new count is stored.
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
        // A combo that goes from 2 to 3 while the hook is out stays at 2 on screen until the
        // hook's status is 0 again.
        if (combo != shownCombo_ && swinging) {
            setContinueCount(combo);
            shownCombo_ = combo;
        }
        return;
    }
    if (shownCombo_ == 0 || !swinging) return;
    hud_->showComboBroken();
    // Makes the broken picture a single event: on the next frame both numbers are 0 and the method
    // returns early.
    shownCombo_ = 0;
}

void GameControl::setContinueCount(int count) { hud_->showCombo(count); }

bool GameControl::doWordsById(int wordsId) { return hud_->talk(wordsId); }

// -- what the hook, the targets and the roles call

const std::vector<RefPtr<Target>>& GameControl::getTargets() const {
    // A static empty list, so the returned reference stays valid when there is no gate.
    static const std::vector<RefPtr<Target>> none;
    return gate_ ? gate_->getTargets() : none;
}

const std::vector<RefPtr<DynamicTarget>>& GameControl::getDynamicTargets() const {
    static const std::vector<RefPtr<DynamicTarget>> none;
    return gate_ ? gate_->getDynamicTargets() : none;
}

// Does not check the index: i must be below the size of getDynamicTargets, and without a gate no
// index is valid.
Catch* GameControl::getCatchAt(size_t i) const { return getDynamicTargets()[i].get(); }

void GameControl::setLiuGuangVisiable(int button, bool visible) {
    // Ignores unknown buttons and also calls made before bindHud has created the glows.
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

// Without a gate nothing is hidden and the caller gets false.
bool GameControl::addHideTarget(Target* target) { return gate_ && gate_->addHideTarget(target); }

bool GameControl::addHideDynamicTarget(DynamicTarget* mover) { return gate_ && gate_->addHideDynamicTarget(mover); }

void GameControl::setValueTimes(int targetType, int times) { Global::getInstance()->setValueTimes(targetType, times); }

// -- small helpers

// Straight to the gate list, which starts itself: a game that never ran has nothing to hand over.
void GameControl::goBackToGateList() {
    if (goneBack_) return;
    // doAction calls this on each frame until the scene is gone, and the flag keeps the
    // replacement to one.
    goneBack_ = true;
    ScreenNavigator::replace(ScreenType::SimleLevel, {});
}

} // namespace qh
