/*
 * Plays the seven tutorial stages on top of the normal game loop. setGuideLayer resets the step
 * state and loads the gate, which hands over the step targets; doAction then watches the hook, and
 * when it points at the last target of the list, or a button is due, it blocks the game and shows
 * a finger. The touch and button handlers lift that block, and the next swing of the hook gives
 * the award and moves checkStep_ on. guideStage_ is the lesson being taught, which in stage 5
 * differs from the stage id kept in Global. setGuideLayer has to run before the first tick,
 * because it creates the finger.
 */
#include "Classes/game/GuideLayer.h"

#include "Classes/game/Finger.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GameHud.h"
#include "Classes/game/Gate.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/JewelSkillSprite.h"
#include "Classes/hook/Role.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenType.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/SpotLightLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

// PropId.
constexpr int kIngots = 1;
constexpr int kBombProp = 2;
constexpr int kStrengthProp = 3;
constexpr int kHourglassProp = 4;
// What a stage hides at its set-up.
constexpr int kHideStrength = 1;
// Each constant is a bit of its own, so a table row joins several with | and hideByStage tests
// them one by one: strength and bomb together are 1 | 2 = 3.
constexpr int kHideBomb = 2;
constexpr int kHideHourglass = 4;
constexpr int kHideSkill = 8;
constexpr int kHideGems = 16;
constexpr int kHideAll = kHideStrength | kHideBomb | kHideHourglass | kHideSkill | kHideGems;
// The stage that teaches each prop's button.
constexpr int kStrengthLesson = 2;
// Lesson numbers and PropIds cross over: the bomb is prop 2 but lesson 3, strength is prop 3 but
// lesson 2. Use propOfLesson to get from one to the other.
constexpr int kBombLesson = 3;
constexpr int kHourglassLesson = 4;
constexpr int kMixedStage = 5;
constexpr int kSkillStage = 6;
constexpr int kGemStage = 7;
// Stage 4's clock drops to this before its button step.
constexpr int kHourglassLessonSeconds = 3;
// Menu 999 sits at a different depth than the HUD; gem icons wait hidden at the HUD's.
constexpr int kSpotlitItemZ = 1998;
// Half the side of the square around a step target, and half the aim's angle, in degrees.
constexpr float kAimHalfSide = 10;
constexpr double kAimHalfAngle = 0.5;
// The places of the steps: the finger of a tap, then per button its finger and the spotlight hole.
constexpr Vec2 kTapFinger = {500, 230};
struct ButtonPlace {
    Vec2 finger;
    Vec2 hole;
    float holeScale;
};
// 0 bomb, 1 strength, 2 hourglass, 3 skill.
constexpr ButtonPlace kButtonPlaces[] = {
    {{58, 281}, {65, 280}, 0.25f},
    {{58, 191}, {65, 190}, 0.25f},
    {{58, 96}, {65, 95}, 0.25f},
    {{734, 105}, {730, 100}, 0.3f},
};
constexpr int kSkillPlace = 3;
constexpr const char* kHolePicture = asset::picture<"text/i_yuan.png">();

// A prop's button: its layout node (and item of menu 999), picture tag, place index.
struct PropSet {
    int propId;
    int menuTag;
    int iconTag;
    int place;
};
constexpr PropSet kPropSets[] = {
    {kBombProp, GameControl::kBombMenuTag, GameHud::kBombIconTag, 0},
    {kStrengthProp, GameControl::kStrengthMenuTag, GameHud::kStrengthIconTag, 1},
    {kHourglassProp, GameControl::kHourglassMenuTag, GameHud::kHourglassIconTag, 2},
};

// Null for a prop without a button, such as the ingots; getAward relies on that to skip the
// redraw.
const PropSet* propSetOf(int propId) {
    for (const PropSet& set : kPropSets) {
        if (set.propId == propId) return &set;
    }
    return nullptr;
}

// The prop a lesson stage teaches (0 none).
int propOfLesson(int stage) {
    switch (stage) {
    case kStrengthLesson: return kStrengthProp;
    case kBombLesson: return kBombProp;
    case kHourglassLesson: return kHourglassProp;
    default: return 0;
    }
}

// Stage 5's steps: the stage each teaches and what it sets.
struct MixedStep {
    int taught;
    // Copied to stepExplained_; true means that no part 1 dialog opens for the step.
    bool explained;
    int aim;    // -1 unchanged
    int button; // -1 unchanged
    // A freeStage of 0 leaves the free uses alone; otherwise free is written to the flag of that
    // stage.
    int freeStage, free;
};
// Step n uses row n - 1. Step 3, for example, makes guideStage_ 3, turns the aim check on, marks
// the button as not pressed and gives one free bomb. Step 5 keeps the button marked as it was, so
// a lesson already pressed does not open its button step again.
constexpr MixedStep kMixedSteps[] = {
    {1, false, -1, -1, 0, 0},
    {kStrengthLesson, false, 1, 0, kStrengthLesson, 1},
    {kBombLesson, false, 1, 0, kBombLesson, 1},
    {kHourglassLesson, false, 1, 0, kHourglassLesson, 1},
    {kBombLesson, true, 0, -1, kBombLesson, 0},
};

// Guards the arrays that are indexed by stage - 1.
bool inStages(int stage) { return stage >= GuideLayer::kFirstStage && stage <= GuideLayer::kLastStage; }

// Stage 7's gems in memory are those of the last stage 7 set up; only it puts the saved ones back.
const GuideLayer* gemsChangedBy = nullptr;

void restoreSavedGems() {
    Player* player = Player::getInstance();
    for (int gem = GameControl::kFirstGem; gem <= GameControl::kLastGem; ++gem)
        player->initPropNumFromDateStoreByType(gem);
}

} // namespace

// gate, role, hidden at set-up, award (PropId and count)
struct GuideLayer::Stage {
    int gate;
    int role;
    int hidden;
    int awardProp;
    int awardCount;
};

const GuideLayer::Stage& GuideLayer::stageOf(int stage) {
    // A stage hides what it has yet to teach: stage 3 hides 2 | 4 | 8 | 16 = 30, so strength stays
    // visible and the bomb appears with its button step. A number outside 1..7 gets the row of
    // stage 1.
    static constexpr Stage kStages[kLastStage] = {
        {994, Role::kTangseng, kHideAll, kIngots, 100},
        {995, Role::kTangseng, kHideAll, kStrengthProp, 5},
        {996, Role::kTangseng, kHideBomb | kHideHourglass | kHideSkill | kHideGems, kBombProp, 5},
        {997, Role::kTangseng, kHideHourglass | kHideSkill | kHideGems, kHourglassProp, 5},
        {997, Role::kTangseng, 0, kIngots, 100},
        {998, Role::kSunwukong, kHideSkill | kHideGems, kIngots, 100},
        {999, Role::kZhubajie, kHideGems, kIngots, 200},
    };
    return kStages[inStages(stage) ? stage - 1 : 0];
}

GuideLayer::GuideLayer() { setGameLayerType(kTutorialGame); }

GuideLayer::~GuideLayer() {
    // Another layer may have set up stage 7 since; the pointer then names that one, and restoring
    // here would undo its gems.
    if (gemsChangedBy == this) {
        gemsChangedBy = nullptr;
        restoreSavedGems();
    }
    Log::debug("GuideLayer::~GuideLayer");
}

// Sends the menu's presses to this class's handlers, which check the lesson first; other names go
// to the base. The callback keeps a plain pointer to this layer, so it must not be called after
// the layer is gone.
MenuItem::Callback GuideLayer::resolveMenuSelector(const std::string& name) {
    using Handler = void (GuideLayer::*)(Ref*);
    Handler handler = nullptr;
    if (name == "OnProp1") handler = &GuideLayer::onMenuItemProp1Clicked;
    if (name == "OnProp2") handler = &GuideLayer::onMenuItemProp2Clicked;
    if (name == "OnProp3") handler = &GuideLayer::onMenuItemProp3Clicked;
    if (name == "OnSkill") handler = &GuideLayer::onMenuItemSkillClicked;
    if (name == "OnPause") handler = &GuideLayer::onMenuItemPauseClicked;
    if (!handler) return GameControl::resolveMenuSelector(name);
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

// -- set-up

void GuideLayer::setGuideLayer(int stage) {
    stage_ = stage;
    stepNum_ = 0;
    checkStep_ = -1;
    awardPending_ = false;
    // Cleared before setGameControl, because loading the gate fills the list and raises stepNum_;
    // a later reset would throw the steps away.
    stepTargets_.clear();
    // setCheckStep and myGameOver read the stage from here, since guideStage_ changes during stage
    // 5.
    Global::getInstance()->setCurrGuideId(stage);
    // The profile keeps only stages 1..7 as the last one; another number plays without being kept.
    if (inStages(stage)) Player::getInstance()->setGuideLastIndex(stage);
    guideStage_ = stage;
    for (bool& free : freePropUse_) free = false;
    // In stages 2 to 4 the stage number is also the lesson number, so the first use of the taught
    // prop costs nothing. Stage 5 sets its flags step by step in setCheckStep.
    setFreePropUse(stage, true);
    // Before the base set-up, as GemMode::reset takes the gems held from the profile's counts.
    if (stage == kGemStage) changeStageGems();
    fingerState_ = kNoFinger;
    finger_ = Finger::create();
    finger_->setVisible(false);
    addChild(finger_.get(), kStepZ);
    aimCheckOn_ = true;
    stepExplained_ = false;
    dialogOpen_ = false;
    ignoreNextTap_ = false;
    putStepPicturesAhead();
    const Stage& row = stageOf(stage);
    // The base set-up loads the gate, which hands over the step targets, and starts or reports.
    setGameControl(row.gate, row.role);
    if (!getGate()) return;
    // With no step target checkStep_ stays -1, and stage 5 then applies no row of its table.
    if (stepNum_ > 0 && !stepTargets_.empty()) setCheckStep(1);
    // After the base set-up and after setCheckStep: the nodes are looked up by tag and a missing
    // one is skipped silently. In stage 5 guideStage_ is 1 by now if steps exist, so the row of
    // stage 1 applies and everything is hidden until its lesson comes.
    hideByStage();
    targetsAtStart_ = getGate()->getTargetTotalNum();
    // In the other stages taps count from the moment the first dialog has been read.
    tapsAccepted_ = guideStage_ == kSkillStage || guideStage_ == kGemStage;
    winPending_ = true;
}

// A step's dialog and spotlight open in the middle of play: their pictures are decoded before that.
void GuideLayer::putStepPicturesAhead() const {
    auto putLesson = [](int lesson) {
        GameAttach::putDialogPicturesAhead(lesson);
        if (propOfLesson(lesson) || lesson == kSkillStage) TextureCache::shared().addImage(kHolePicture);
    };
    // Relies on being called before setCheckStep(1), which turns guideStage_ from 5 into 1.
    if (guideStage_ != kMixedStage) {
        putLesson(guideStage_);
        return;
    }
    for (const MixedStep& step : kMixedSteps) putLesson(step.taught);
}

// Nothing is saved: the end of the stage, or leaving it, brings the saved counts back.
void GuideLayer::changeStageGems() {
    Player* player = Player::getInstance();
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) {
        const int held = player->getPropNum(gem);
        // Leaves gem 12 as the one that is missing: counts of 0, 2, 0, 3, 1 for gems 9..13 become
        // 1, 2, 1, 0, 1, so picking up a 12 completes the five.
        if (gem == kFirstGem + 3) player->appendPropNum(gem, -held);
        else if (held == 0) player->appendPropNum(gem, 1);
    }
    gemsChangedBy = this;
}

void GuideLayer::hideByStage() {
    const int hidden = stageOf(guideStage_).hidden;
    if (hidden & kHideStrength) setPropSetVisible(kStrengthProp, false);
    if (hidden & kHideBomb) setPropSetVisible(kBombProp, false);
    if (hidden & kHideHourglass) setPropSetVisible(kHourglassProp, false);
    if (hidden & kHideSkill) setSkillVisible(false);
    if (hidden & kHideGems) {
        hud().hideGems();
        setGemButtonVisible(false);
    }
}

// A prop shows in up to three places: its button with the count, its item in the gem menu and its
// icon. They are switched together, and a node that does not exist is passed over.
void GuideLayer::setPropSetVisible(int propId, bool visible) {
    const PropSet* set = propSetOf(propId);
    if (!set) return;
    if (Node* button = getChildByTag(set->menuTag)) {
        button->setVisible(visible);
        if (Node* count = button->getChildByTag(kPropCountTag)) count->setVisible(visible);
    }
    if (Node* menu = getChildByTag(kGemMenuTag)) {
        if (Node* item = menu->getChildByTag(set->menuTag)) item->setVisible(visible);
    }
    if (Node* icon = getChildByTag(set->iconTag)) icon->setVisible(visible);
}

void GuideLayer::setSkillVisible(bool visible) {
    if (getRole()) getRole()->setSkillVisible(visible);
    if (Node* menu = getChildByTag(kGemMenuTag)) {
        if (Node* item = menu->getChildByTag(kSkillItemTag)) item->setVisible(visible);
    }
}

void GuideLayer::setGemButtonVisible(bool visible) {
    if (Node* menu = getChildByTag(kGemMenuTag)) {
        if (Node* item = menu->getChildByTag(kGemItemTag)) item->setVisible(visible);
    }
}

void GuideLayer::setFreePropUse(int stage, bool free) {
    if (inStages(stage)) freePropUse_[stage - 1] = free;
}

bool GuideLayer::getFreePropUse(int stage) const { return inStages(stage) && freePropUse_[stage - 1]; }

void GuideLayer::setStepNum(int step) {
    if (step > stepNum_) stepNum_ = step;
}

void GuideLayer::addStepTarget(Target* target) {
    // The list holds a reference, so the position of a step target can still be read after the
    // gate has dropped it.
    if (target) stepTargets_.emplace_back(target);
}

// Stage 5 runs the lessons of stages 1 to 4 in turn, then the bomb's again without its free bomb.
void GuideLayer::setCheckStep(int step) {
    checkStep_ = step;
    // In the other stages the step is just a counter that the handlers compare with.
    if (Global::getInstance()->getCurrGuideId() != kMixedStage) return;
    // A step past the table leaves the settings of the last row in force.
    if (step < 1 || step > static_cast<int>(std::size(kMixedSteps))) return;
    const MixedStep& row = kMixedSteps[step - 1];
    guideStage_ = row.taught;
    stepExplained_ = row.explained;
    if (row.aim != -1) aimCheckOn_ = row.aim != 0;
    if (row.button != -1) buttonDone_ = row.button != 0;
    if (row.freeStage) setFreePropUse(row.freeStage, row.free != 0);
}

// -- the overrides

bool GuideLayer::setBackGround(bool blocked) { return GameControl::setBackGround(blocked); }

void GuideLayer::setCurrMapId(int mapId) {
    hud().drawTrialCaption();
    keepMapId(mapId);
}

void GuideLayer::setCurrSceneId(int sceneId) {
    keepSceneId(sceneId);
    hud().drawSceneNumber(sceneId, 0);
}

// The magnet is fixed here because stage 7's second step waits for exactly this skill.
void GuideLayer::doJewelSkill() { startJewelSkill(JewelSkillSprite::kMagnet); }

// -- the tick

void GuideLayer::doAction(float dt) {
    if (!getGate()) {
        GameControl::doAction(dt);
        return;
    }
    setTimeRatio(dt);
    // While blocked, only the finger of an open step and the prop highlights keep moving.
    if (isBackGround()) {
        if (fingerState_ != kNoFinger) {
            finger_->doAction(dt);
            tickPropHighlights(dt);
        }
        return;
    }
    if (openTip()) return;
    Global* global = Global::getInstance();
    // Set by stage 1's throw or by a button step. Swinging again means that the throw is over, so
    // the award does not interrupt a catch.
    if (awardPending_ && global->getHangerStatus() == Hanger::kSwinging) {
        if (awardOpen(guideStage_)) {
            openAwardPrompt();
            takeAward();
            aimCheckOn_ = false;
        }
        awardPending_ = false;
        // Comes after the award: in stage 5 it changes guideStage_, by which the award is looked
        // up, and its row may turn the aim check on again.
        setCheckStep(checkStep_ + 1);
        return;
    }
    // Stage 6 opens its first dialog further down, after a target is gone, and stage 7 has no part
    // 1 dialog.
    if (!stepExplained_ && guideStage_ != kSkillStage && guideStage_ != kGemStage) openDialog(1);
    if (stepExplained_) tapsAccepted_ = true;
    if (tickCoinRain(dt)) return;
    // Ends the frame before the role and the gate move, so the hook stays at the angle that met
    // the target.
    if (myIntersectCheck()) return;
    tickRoleAndGate(dt);
    // At least one gone, not exactly one: a barrel chain on the first catch takes several at once.
    if (guideStage_ == kSkillStage && !stepExplained_ && getGate()->getTargetTotalNum() < targetsAtStart_) {
        openDialog(1);
        return;
    }
    // Opens while the hook pulls something in, the moment at which the taught prop is of use. The
    // press sets buttonDone_, which keeps the step from opening twice.
    if (propOfLesson(guideStage_) && !buttonDone_ && !getIsGameOver() &&
        global->getHangerStatus() == Hanger::kPulling) {
        startButtonStep();
    }
    tickRest(dt);
}

int GuideLayer::myIntersectCheck() {
    // A finished game takes no tap or press: a step opened now would never end.
    if (!getIsGameOver() && fireStep()) return 1;
    intersectCheck();
    return 0;
}

// Opens the next step if its moment has come, and returns true when it did. Stages 1 to 4 wait for
// the dialog to be read and the target to be in aim; stages 6 and 7 run their own sequence on
// checkStep_.
bool GuideLayer::fireStep() {
    switch (guideStage_) {
    case kStrengthLesson:
    case kHourglassLesson: return aimCheckOn_ && stepExplained_ && targetInAim() && fireAimStep(kThrowTap);
    // Does not look at aimCheckOn_: step 5 of stage 5 turns that off, and a step target that is
    // left still gets its throw step.
    case kBombLesson: return stepExplained_ && targetInAim() && fireAimStep(kThrowTap);
    case kSkillStage:
        // First the guided throw, moving checkStep_ from 1 to 2; its catch opens the dialog, and
        // once that is read the skill button follows below.
        if (!stepExplained_) {
            if (!aimCheckOn_ || !targetInAim()) return false;
            fireAimStep(kThrowTap);
            setCheckStep(checkStep_ + 1);
            return true;
        }
        // Still on from the start, because the throw tap leaves it on in stage 6; startSkillStep
        // turns it off, so the button step opens once.
        if (!aimCheckOn_) return false;
        startSkillStep();
        return true;
    case kGemStage:
        // Only while the magnet waits for its tap: once fired it must not be fired again.
        if (getJewelSkillType() == JewelSkillSprite::kMagnet && getJewelSkillStatus() == JewelSkillSprite::kWaiting &&
            targetInAim()) {
            fireAimStep(kGemTap);
            setCheckStep(checkStep_ + 1);
            return true;
        }
        // The first step of stage 7, moving checkStep_ from 1 to 2. The tap then turns the aim
        // check off, so the next step target is left for the magnet step above.
        if (!aimCheckOn_ || !targetInAim()) return false;
        showGemStep();
        fireAimStep(kThrowTap);
        setCheckStep(checkStep_ + 1);
        return true;
    default:
        if (getGate()->getTargets().empty() || fingerState_ != kNoFinger || !aimCheckOn_ || !stepExplained_ ||
            !targetInAim()) {
            return false;
        }
        openInstruction();
        return fireAimStep(kThrowTap);
    }
}

bool GuideLayer::fireAimStep(int state) {
    setBackGroundWithOutGreyLayer(true);
    fingerState_ = state;
    showFinger(kTapFinger.x, kTapFinger.y);
    // Each step uses up one target. Callers must have had true from targetInAim, which also
    // ensures that the list is not empty.
    stepTargets_.pop_back();
    return true;
}

bool GuideLayer::targetInAim() const {
    if (stepTargets_.empty() || Global::getInstance()->getHangerStatus() != Hanger::kSwinging) return false;
    const Hanger* hook = getRole() ? getRole()->getHanger() : nullptr;
    if (!hook) return false;
    const Vec2 at = stepTargets_.back()->getPosition();
    return Global::intersectCCRectWithSector(at.x - kAimHalfSide, at.y - kAimHalfSide, at.x + kAimHalfSide,
                                             at.y + kAimHalfSide, hook->getCurrX(), hook->getCurrY(),
                                             hook->getAngle() - kAimHalfAngle, hook->getAngle() + kAimHalfAngle);
}

// To be called for a lesson that teaches a prop, as doAction checks; for another one propSetOf
// gives null and place could not be read.
void GuideLayer::startButtonStep() {
    const int propId = propOfLesson(guideStage_);
    openInstruction();
    setPropSetVisible(propId, true);
    if (guideStage_ == kHourglassLesson) {
        restartClock(kHourglassLessonSeconds);
        setLiuGuangVisiable(2, true);
    }
    const int place = propSetOf(propId)->place;
    openSpotLight(place);
    fingerState_ = kButtonPress;
    // The award waits for the next swing after the press, and the aim check stays off until then
    // so that no throw step comes between.
    awardPending_ = true;
    aimCheckOn_ = false;
    showFinger(kButtonPlaces[place].finger.x, kButtonPlaces[place].finger.y);
}

void GuideLayer::startSkillStep() {
    openInstruction();
    setSkillVisible(true);
    openSpotLight(kSkillPlace);
    if (Node* menu = getChildByTag(kGemMenuTag)) {
        if (Node* item = menu->getChildByTag(kSkillItemTag)) item->setLocalZOrder(kSpotlitItemZ);
    }
    fingerState_ = kButtonPress;
    showFinger(kButtonPlaces[kSkillPlace].finger.x, kButtonPlaces[kSkillPlace].finger.y);
    aimCheckOn_ = false;
}

// The HUD gets the gems in an array indexed by PropId, so it has the full prop size with 0 in the
// places outside 9..13.
void GuideLayer::showGemStep() {
    int held[kPropCount] = {};
    for (int gem = kFirstGem; gem <= kLastGem; ++gem) held[gem] = getHeldGem(gem);
    hud().setGemsVisible(held);
    setGemButtonVisible(true);
    openInstruction();
    setPropSetVisible(kBombProp, true);
}

// The game waits, blocked without the grey layer, until the dialog reports that it was closed.
void GuideLayer::openDialog(int part) {
    auto* dialog = ScreenNavigator::buildAs<GameAttach>(ScreenType::GameAttach, {.owner = this});
    if (!dialog) {
        // Without the dialog the step goes on as if it had been read and closed.
        if (part == 1) stepExplained_ = true;
        // No dialog will report that it was closed, so flags left on would go on swallowing taps
        // and presses.
        dialogOpen_ = ignoreNextTap_ = false;
        return;
    }
    setBackGroundWithOutGreyLayer(true);
    ScreenNavigator::addLayerToRunningScene(dialog);
    dialog->doGuideInformation(guideStage_, part);
}

// The flags are set before openDialog, because that clears them again when the dialog cannot be
// built.
void GuideLayer::openInstruction() {
    dialogOpen_ = true;
    ignoreNextTap_ = true;
    openDialog(2);
}

void GuideLayer::showFinger(float x, float y) {
    finger_->setPosition(x, y);
    finger_->setVisible(true);
}

void GuideLayer::hideFinger() { finger_->setVisible(false); }

void GuideLayer::openSpotLight(int place) {
    // Keeps to one spotlight at a time, as spotLight_ can hold and later remove just one.
    removeSpotLight();
    Sprite* hole = Sprite::create(kHolePicture);
    hole->setPosition(kButtonPlaces[place].hole);
    hole->setScale(kButtonPlaces[place].holeScale);
    spotLight_ = SpotLightLayer::create(hole, nullptr, nullptr);
    // Its touch only ends its wait: the darkening stays until the button is pressed.
    spotLight_->setActionFinishCallBackFunc(CallFunc::create([] {}));
    addChild(spotLight_.get(), kStepZ);
    spotLight_->startAction();
}

// Leaves the layer before the reference is dropped; harmless when no spotlight is open.
void GuideLayer::removeSpotLight() {
    if (spotLight_) spotLight_->removeFromParent();
    spotLight_ = nullptr;
}

// -- input

void GuideLayer::onTouchesEnded(const std::vector<Touch*>&) {
    if (getIsGameOver() || !tapsAccepted_) return;
    // Past the guided throws of stages 6 and 7 the player throws freely, without a finger on
    // screen. That starts at step 2 in stage 6, and at step 3 in stage 7, after the magnet's tap.
    const bool freePlay = (guideStage_ == kGemStage && checkStep_ > 2) ||
                          (guideStage_ == kSkillStage && checkStep_ > 1);
    if (fingerState_ == kNoFinger && !freePlay) return;
    if (!isBackGround()) {
        handleTap();
        return;
    }
    if (dialogOpen_) return;
    // The first tap after an instruction dialog is used up here, so it does not fire the step as
    // well.
    if (ignoreNextTap_) {
        ignoreNextTap_ = false;
        return;
    }
    if (fingerState_ == kThrowTap) {
        // Stage 6 still needs the aim check, as its skill step tests it after the catch.
        if (guideStage_ != kSkillStage) aimCheckOn_ = false;
        // Lesson 1 has no button step to set this, so the throw does.
        if (guideStage_ == 1) awardPending_ = true;
        fingerState_ = kNoFinger;
        hideFinger();
        setBackGroundWithOutGreyLayer(false);
        // The guided throw does not ask the role whether the hook may go.
        Hanger* hook = getRole() ? getRole()->getHanger() : nullptr;
        if (hook && Global::getInstance()->getHangerStatus() == Hanger::kSwinging) hook->setStatus(Hanger::kThrown);
    } else if (fingerState_ == kGemTap) {
        aimCheckOn_ = false;
        fingerState_ = kNoFinger;
        hideFinger();
        setBackGroundWithOutGreyLayer(false);
        // Passed on after the block is lifted, so that this same tap fires the waiting magnet.
        if (getJewelSkillType() != JewelSkillSprite::kNone) handleTap();
    }
}

bool GuideLayer::onKeyReleased(KeyCode) {
    if (isRoleSkillEffectUp()) return false;
    // Goes straight to the base handler, past this class's own one, which ignores the press while
    // a step blocks the game.
    GameControl::onMenuItemPauseClicked(nullptr);
    return true;
}

// True means that the press is used up and the caller must stop. False lets the caller go on:
// either the press has nothing to do with the lesson, or it was the awaited one and should now
// apply the prop.
bool GuideLayer::takeSpotlitPress(int lesson) {
    if (guideStage_ != lesson || !isBackGround()) return false;
    if (dialogOpen_) return true;
    if (ignoreNextTap_) {
        ignoreNextTap_ = false;
        return true;
    }
    if (fingerState_ != kButtonPress) return true;
    buttonDone_ = true;
    fingerState_ = kNoFinger;
    hideFinger();
    // Must happen before the return, because the callers test isBackGround next and would
    // otherwise drop the press.
    setBackGroundWithOutGreyLayer(false);
    removeSpotLight();
    return false;
}

// A free use applies the prop without spending one and clears the flag; false when none is free.
bool GuideLayer::useFreeProp(int stage, int kind) {
    if (!getFreePropUse(stage)) return false;
    // The kind is a third numbering, next to PropId and lesson: 1 bomb, 2 strength, 3 hourglass.
    doSkills(kind);
    setFreePropUse(stage, false);
    return true;
}

void GuideLayer::onMenuItemProp2Clicked(Ref* sender) {
    if (getIsGameOver() || takeSpotlitPress(kStrengthLesson)) return;
    if (isBackGround() || getStrengthActive()) return;
    if (!useFreeProp(kStrengthLesson, 2)) GameControl::onMenuItemProp2Clicked(sender);
}

void GuideLayer::onMenuItemProp1Clicked(Ref* sender) {
    if (getIsGameOver()) return;
    // The bomb stays out of reach until step 3, after stage 6's skill press or stage 7's magnet
    // tap.
    if ((guideStage_ == kSkillStage || guideStage_ == kGemStage) && checkStep_ <= 2) return;
    if (takeSpotlitPress(kBombLesson)) return;
    // Checked before the free bomb is touched, so a press that cannot be carried out does not use
    // it up.
    if (isBackGround() || !getRole() || !getRole()->canDoExplosive() || getExplosive()) return;
    if (getFreePropUse(kBombLesson)) {
        SoundEffect::play(SoundEffect::kClick);
        useFreeProp(kBombLesson, 1);
        return;
    }
    GameControl::onMenuItemProp1Clicked(sender);
}

// The hourglass works with any time left, but not on top of one running.
void GuideLayer::onMenuItemProp3Clicked(Ref*) {
    if (getIsGameOver() || takeSpotlitPress(kHourglassLesson)) return;
    if (isBackGround() || getHourglassActive()) return;
    if (useFreeProp(kHourglassLesson, 3)) return;
    SoundEffect::play(SoundEffect::kClick);
    // With none left the press just clicks.
    if (Player::getInstance()->getPropNum(kHourglassProp) <= 0) return;
    spendProp(kHourglassProp);
    doSkills(3);
}

void GuideLayer::onMenuItemSkillClicked(Ref* sender) {
    if (guideStage_ == kSkillStage && isBackGround() && !getIsGameOver()) {
        if (dialogOpen_) return;
        if (ignoreNextTap_) {
            ignoreNextTap_ = false;
            return;
        }
        if (fingerState_ == kButtonPress) {
            buttonDone_ = true;
            fingerState_ = kNoFinger;
            hideFinger();
            setBackGroundWithOutGreyLayer(false);
            // Moves stage 6 from step 2 to 3, which opens the bomb button. The press then runs on
            // into the base handler below and uses the skill.
            setCheckStep(checkStep_ + 1);
            removeSpotLight();
        }
    }
    GameControl::onMenuItemSkillClicked(sender);
}

void GuideLayer::onMenuItemPauseClicked(Ref*) {
    if (getIsGameOver() || isBackGround()) return;
    openPauseMenu();
}

// -- awards and the end

bool GuideLayer::awardOpen(int stage) const {
    return inStages(stage) && !Player::getInstance()->getIsGetAwardByGuideId(stage);
}

void GuideLayer::openAwardPrompt() {
    auto* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                         {.owner = this, .ownerType = ScreenType::Game});
    // The callers grant the award themselves, so without a prompt it is still given and the game
    // is not blocked.
    if (!prompt) return;
    setBackGround(true);
    ScreenNavigator::addLayerToRunningScene(prompt);
    prompt->doGuideAward(guideStage_);
}

// A kill between the grant and its mark would grant it again, or lose it.
void GuideLayer::takeAward() {
    SaveBatch batch("tutorial award");
    Player::getInstance()->setIsGetAwardByGuideId(guideStage_, true);
    getAward();
}

void GuideLayer::getAward() {
    const Stage& row = stageOf(inStages(guideStage_) ? guideStage_ : 1);
    Player* player = Player::getInstance();
    player->appendPropNum(row.awardProp, row.awardCount);
    // Saved at once, because gameOver reloads the counts from the store and an unsaved award would
    // be lost there.
    player->savePropNum(row.awardProp);
    if (propSetOf(row.awardProp)) hud().redrawPropCount(row.awardProp);
}

void GuideLayer::gameOver() {
    // The end goes in turns: the first call shows the win prompt, a later one gives an award that
    // is still open, and the next leaves. left_ makes calls after that do nothing.
    if (left_) return;
    Player* player = Player::getInstance();
    player->setGameLayer(nullptr);
    player->setGameLayerIsPause(true);
    if (winPending_) {
        // Also undoes stage 7's gems: nothing picked up in a tutorial is kept.
        player->initPropNumFromDateStore();
        // The reload has already put the gems back, so the destructor need not do it again.
        if (gemsChangedBy == this) gemsChangedBy = nullptr;
        // Cleared before the prompt is built; if that fails, the same call goes on to the award or
        // leaves.
        winPending_ = false;
        if (auto* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                 {.owner = this, .ownerType = ScreenType::Game})) {
            setBackGround(true);
            ScreenNavigator::addLayerToRunningScene(prompt);
            prompt->doGuideWin();
            return;
        }
    }
    if (awardOpen(guideStage_)) {
        openAwardPrompt();
        takeAward();
        aimCheckOn_ = false;
        return;
    }
    myGameOver();
}

void GuideLayer::myGameOver() {
    left_ = true;
    if (MusicControl* music = Player::getInstance()->getMusicControl()) music->stopLoopEffect();
    // Taken from the stage id and not from guideStage_, which holds a lesson in stage 5: ending
    // there on the bomb lesson, guideStage_ is 3, but the id 5 leads to stage 6.
    guideStage_ = Global::getInstance()->getCurrGuideId() + 1;
    if (guideStage_ <= kLastStage) {
        ScreenNavigator::replace(ScreenType::Guide, {.id = guideStage_});
        return;
    }
    // Reached after stage 7, where 7 + 1 = 8 is past the last stage.
    Player::getInstance()->setGuideIsFrist(false);
    if (!changeScreenThroughLoading(ScreenType::BigLevel)) Log::error("GuideLayer::myGameOver  no world map to open");
}

} // namespace qh
