/*
 * Runs the lottery as a chain of steps held in step_, driven by layout sequences, a clock and
 * touches. After "tanchu" the boxes open and close, are shuffled under "dong", and the player
 * picks. The first pick opens straight away; a later one goes through the cost prompt first. An
 * opened box is paid for and granted together, and confirming the popup returns to picking until
 * the five draws are done. An index into boxes_ is also the number of the slot where that box
 * lies, and picked_ relies on it.
 */
#include "Classes/frontend/DrawLayer.h"

#include <string>
#include <utility>

#include "Classes/game/GameControl.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/SaveBatch.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr int kSlotsTag = 1;
constexpr int kCostTag = 6;
constexpr int kPicksLeftTag = 7;
constexpr int kPrizePopupTag = 2;
// The same number as the slots' tag, but looked up among the popup's children, so the two do not
// clash.
constexpr int kPrizeHolderTag = 1;
// Fixed per box, so a lottery holds two boxes of grade 1, two of grade 2 and one of grade 3; the
// shuffle decides where they lie.
constexpr int kGrades[DrawLayer::kBoxCount] = {1, 1, 2, 2, 3};
// Indexed by the draws already done: the first is free, the second costs 10, and all five come to
// 180.
constexpr int kCosts[DrawLayer::kBoxCount] = {0, 10, 20, 50, 100};
constexpr int kShufflePasses = 5;
constexpr int kIngots = 1;
constexpr int kTooFewIngotsNotice = 2;
constexpr int kParticleZ = 10086;
constexpr const char* kCostDigits = asset::picture<"choujiang/shuzi.png">();
constexpr int kCostDigitWidth = 18;
constexpr int kCostDigitHeight = 25;

/// The steps of the lottery.
enum Step { kShowAll = 1, kCloseAll, kShuffle, kPicking, kOpening, kPrizeShown, kCostPrompt };

} // namespace

DrawLayer::~DrawLayer() {
    // The listener's callbacks hold this layer, so it must go before the layer does.
    if (listener_) Director::getInstance().eventDispatcher().removeListener(listener_);
    Log::debug("DrawLayer::~DrawLayer");
}

MenuItem::Callback DrawLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnOff") return [this](Ref* sender) { onMenuItemOffClicked(sender); };
    if (name == "OnConfirm") return [this](Ref* sender) { onMenuItemConfirmClicked(sender); };
    return {};
}

void DrawLayer::setForwardLayer(GameControl* game) { game_ = game; }

int DrawLayer::costOf(int drawsDone) { return drawsDone >= 0 && drawsDone < kBoxCount ? kCosts[drawsDone] : 0; }

Node* DrawLayer::slotPicture(int slot) const {
    Node* slots = getChildByTag(kSlotsTag);
    // Slots count from 0 and their tags from 1: slot 4 has tag 5, just below the cost node's 6.
    return slots ? slots->getChildByTag(slot + 1) : nullptr;
}

Node* DrawLayer::costNode() const {
    Node* slots = getChildByTag(kSlotsTag);
    return slots ? slots->getChildByTag(kCostTag) : nullptr;
}

Vec2 DrawLayer::slotPosition(int slot) const {
    Node* picture = slotPicture(slot);
    if (!picture) return {};
    // The boxes are children of this layer and the slot pictures are not, so the position goes
    // through world space.
    return convertToNodeSpace(picture->getParent()->convertToWorldSpace(picture->getPosition()));
}

Rect DrawLayer::slotRect(int slot) const {
    const Vec2 at = convertToWorldSpace(slotPosition(slot));
    // The offsets are about half of the 112 x 93 box, which centres the rectangle on the slot: at
    // world (300, 200) it spans x 244 to 356 and y 154 to 247.
    return Rect(at.x - 56, at.y - 46, DrawBox::kSize.width, DrawBox::kSize.height);
}

void DrawLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    // The later steps use these nodes untested. Returning here skips "tanchu", whose end would
    // start the clock and the touches.
    if (!getChildByTag(kSlotsTag) || !costNode() || !getChildByTag(kPrizePopupTag)) {
        Log::error("DrawLayer::setAnimationManager  the layout lacks the slots (tag 1), its cost node (6) or the "
                   "prize popup (tag 2)");
        return;
    }
    Sprite* hint = Sprite::create(asset::picture<"choujiang/tishi.png">());
    hint->setPosition({-15, -30});
    costNode()->addChild(hint);
    initBoxs();
    upDateCost();
    Node* popup = getChildByTag(kPrizePopupTag);
    popup->setLocalZOrder(999);
    dimLayer_ = createDimLayer();
    dimLayer_->setVisible(false);
    // Full screen behind the popup wherever the layout puts the popup.
    dimLayer_->setPosition(popup->convertToNodeSpace(convertToWorldSpace({0, 0})));
    popup->addChild(dimLayer_.get(), -1);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("tanchu");
}

void DrawLayer::initBoxs() {
    for (int grade : kGrades) {
        // Each kind is drawn on its own, so two boxes may hold the same prop. The remainder, 0 to
        // 4, fits the five kinds of DrawBox.
        DrawBox* box = DrawBox::create(grade, Random::shared().next() % kBoxCount);
        box->setVisible(false);
        addChild(box, 1);
        boxes_.emplace_back(box);
    }
}

// Expects drawsDone_ to be raised already. While there is a label only the label is removed, so
// the ingot icon made at 1 lives on: at 1 the free sign gives way to the icon and "10", at 2 just
// the number changes to "20", and at 5 both go.
void DrawLayer::upDateCost() {
    Node* cost = costNode();
    if (costLabel_) {
        cost->removeChild(costLabel_);
        costLabel_ = nullptr;
    } else if (costIcon_) {
        cost->removeChild(costIcon_);
        costIcon_ = nullptr;
    }
    if (drawsDone_ >= kBoxCount) {
        if (Node* left = getChildByTag(kSlotsTag)->getChildByTag(kPicksLeftTag)) left->setVisible(false);
        if (costIcon_) cost->removeChild(costIcon_);
        costIcon_ = nullptr;
        return;
    }
    if (drawsDone_ == 0) {
        costIcon_ = Sprite::create(asset::picture<"choujiang/mianfei.png">());
        cost->addChild(costIcon_);
        return;
    }
    if (drawsDone_ == 1) {
        costIcon_ = Sprite::create(asset::picture<"bi/b_yuanbao.png">());
        costIcon_->setPosition({65, 0});
        cost->addChild(costIcon_);
    }
    costLabel_ = LabelAtlas::create(std::to_string(costOf(drawsDone_)), kCostDigits, kCostDigitWidth, kCostDigitHeight,
                                    '0');
    costLabel_->setPosition({-20, -15});
    cost->addChild(costLabel_);
}

void DrawLayer::doAnimationCompleted() {
    const std::string& done = animationManager_->getLastCompletedSequenceName();
    // Tested before closing_, which is normally set by now: this is the one end that must still
    // get through while closing.
    if (done == "xiaoshi") {
        if (handedBack_) return;
        handedBack_ = true;
        if (GameControl* game = game_.get()) game->finishDraw();
        ScreenNavigator::removeLayerToRunningScene(this);
        return;
    }
    // Once the layer is closing, the end of an earlier sequence must not start another step.
    if (closing_) return;
    if (done == "tanchu") {
        schedule([this](float dt) { doAction(dt); }, "DrawLayer::doAction");
        listenForTouches();
        setStep(kShowAll);
    } else if (done == "dong") {
        setStep(kPicking);
    } else if (done == "xiaoshi2") {
        dimLayer_->setVisible(false);
        upDateCost();
        // After the last draw the step stays at kPrizeShown, where touches do nothing and only
        // closing is left.
        if (drawsDone_ < kBoxCount) setStep(kPicking);
    }
}

void DrawLayer::doAction(float dt) {
    // Only timed steps advance here; the others wait for a sequence, a touch or an answer.
    if (!timed_) return;
    stepTime_ += dt;
    for (const RefPtr<DrawBox>& box : boxes_) box->doAction(dt);
    // Relies on the order of Step: kShowAll leads to kCloseAll and that to kShuffle, while
    // kOpening leads to kPrizeShown.
    if (stepTime_ > stepDuration_) setStep(step_ + 1);
}

void DrawLayer::setStep(int step) {
    step_ = step;
    stepTime_ = 0;
    timed_ = false;
    switch (step) {
    case kShowAll:
        timed_ = true;
        stepDuration_ = kShowAllSeconds;
        for (int i = 0; i < kBoxCount; ++i) {
            boxes_[i]->setPosition(slotPosition(i));
            boxes_[i]->setVisible(true);
            boxes_[i]->openBox();
            // The box now stands where the slot picture was, so the picture makes way for it.
            if (Node* slot = slotPicture(i)) slot->setVisible(false);
        }
        break;
    case kCloseAll:
        timed_ = true;
        stepDuration_ = kBoxMoveSeconds;
        for (const RefPtr<DrawBox>& box : boxes_) box->closeBox();
        break;
    case kShuffle:
        if (animationManager_) animationManager_->runAnimationsForSequenceNamed("dong");
        shuffleBoxes();
        break;
    // Forgets the last pick, so a release whose touch began before this step picks nothing.
    case kPicking: picked_ = -1; break;
    case kOpening: openPickedBox(); break;
    case kPrizeShown: grantPickedBox(); break;
    default: break;
    }
}

void DrawLayer::shuffleBoxes() {
    // 25 swaps in all. They only reorder the array; the loop below then lays box j on slot j,
    // which keeps index and slot the same.
    for (int pass = 0; pass < kShufflePasses; ++pass)
        for (int k = 0; k < kBoxCount; ++k) std::swap(boxes_[k], boxes_[Random::shared().next() % kBoxCount]);
    for (int j = 0; j < kBoxCount; ++j) {
        boxes_[j]->setPosition(slotPosition(j));
        // From here the slot pictures stand in for the boxes until one is opened.
        boxes_[j]->setVisible(false);
        if (Node* slot = slotPicture(j)) slot->setVisible(true);
    }
}

void DrawLayer::openPickedBox() {
    timed_ = true;
    stepDuration_ = kBoxMoveSeconds;
    DrawBox* box = boxes_[picked_].get();
    box->setVisible(true);
    box->openBox();
    if (particle_) removeChild(particle_);
    particle_ = ParticleSystem::create(asset::particle<"particle/xiangzi2/xiangzi2.plist">());
    // The particles are only decoration: if they cannot be created, the box opens all the same.
    if (particle_) {
        particle_->setPosition(box->getPosition());
        addChild(particle_, kParticleZ);
    }
    if (Node* slot = slotPicture(picked_)) slot->setVisible(false);
}

void DrawLayer::grantPickedBox() {
    // Read before the count goes up: at the third draw drawsDone_ is 2 and the cost 20, not 50.
    const int cost = costOf(drawsDone_);
    ++drawsDone_;
    Node* holder = getChildByTag(kPrizePopupTag)->getChildByTag(kPrizeHolderTag);
    if (prizePicture_ && holder) holder->removeChild(prizePicture_);
    prizePicture_ = nullptr;
    {
        // The cost is taken with the prize it buys: a box closed while opening costs nothing.
        SaveBatch batch("a lottery draw");
        if (cost > 0) {
            // The cost goes first, so when the prize is ingots too, getAward measures the room
            // under the cap after the payment.
            Player::getInstance()->appendPropNum(kIngots, -cost);
            Player::getInstance()->savePropNum(kIngots);
        }
        Sprite* prize = boxes_[picked_]->getAward();
        // The prize is already granted here; without a holder just its picture is left out.
        if (holder) {
            holder->addChild(prize, 1);
            prizePicture_ = prize;
        }
    }
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("tanchu2");
    dimLayer_->setVisible(true);
    prizePopupUp_ = true;
}

void DrawLayer::listenForTouches() {
    if (listener_) return;
    AllAtOnceTouchListener listener;
    listener.onTouchesBegan = [this](const std::vector<Touch*>& touches) { touchesBegan(touches); };
    listener.onTouchesMoved = [this](const std::vector<Touch*>&) { moved_ = true; };
    listener.onTouchesEnded = [this](const std::vector<Touch*>& touches) { touchesEnded(touches); };
    listener_ = Director::getInstance().eventDispatcher().addListener(std::move(listener), this);
}

void DrawLayer::touchesBegan(const std::vector<Touch*>& touches) {
    if (step_ != kPicking || closing_ || touches.empty()) return;
    touchDown_ = touches.front()->getLocation();
    picked_ = -1;
    for (int i = 0; i < kBoxCount; ++i) {
        // A taken box cannot be picked again: a touch on it leaves picked_ at -1.
        if (boxes_[i]->getIsGetAward()) continue;
        const Rect rect = slotRect(i);
        Log::debug("DrawLayer  box %d  touch (%.1f, %.1f)  rect (%.1f, %.1f, %.1f, %.1f)", i, touchDown_.x,
                   touchDown_.y, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        if (Global::isInRect(rect, touchDown_.x, touchDown_.y)) {
            picked_ = i;
            break;
        }
    }
    moved_ = false;
}

void DrawLayer::touchesEnded(const std::vector<Touch*>& touches) {
    if (step_ != kPicking || closing_ || touches.empty()) return;
    touchUp_ = touches.front()->getLocation();
    if (picked_ < 0) return;
    // Only sideways travel makes a swipe; a touch that slides up or down is dropped only if it
    // ends outside the box.
    if (moved_ && std::abs(touchUp_.x - touchDown_.x) > kSwipeDistance) {
        Log::debug("end meijizhong");
        moved_ = false;
        return;
    }
    moved_ = false;
    if (!Global::isInRect(slotRect(picked_), touchUp_.x, touchUp_.y)) return;
    if (drawsDone_ == 0) {
        setStep(kOpening);
        return;
    }
    // Set before the prompt is built, so that touches and the close button are already off.
    // picked_ survives this step, and kOpening uses it after the answer.
    setStep(kCostPrompt);
    PromptLayer* prompt = ScreenNavigator::buildAs<PromptLayer>(ScreenType::Prompt,
                                                                {.owner = this, .ownerType = ScreenType::Draw});
    if (!prompt) {
        setStep(kPicking);
        return;
    }
    ScreenNavigator::addLayerToRunningScene(prompt);
    prompt->drawOpenCost(costLabel_ ? costLabel_->getString() : std::to_string(costOf(drawsDone_)));
}

bool DrawLayer::promptFinish(bool confirmed) {
    // A late or repeated answer finds another step and changes nothing.
    if (step_ != kCostPrompt || closing_) return true;
    if (!confirmed) {
        setStep(kPicking);
        return true;
    }
    // Only a check, which holding exactly the cost passes; the ingots are taken in grantPickedBox.
    if (Player::getInstance()->getPropNum(kIngots) >= costOf(drawsDone_)) {
        setStep(kOpening);
        return true;
    }
    // Too few ingots: nothing opens; picking goes on once the notice has played.
    SoundEffect::play(SoundEffect::kRefused);
    InterimPromptLayer* notice = ScreenNavigator::buildAs<InterimPromptLayer>(
        ScreenType::TempPrompt, {.owner = this, .ownerType = ScreenType::Draw});
    if (!notice) {
        setStep(kPicking);
        return true;
    }
    notice->doPromptByType(kTooFewIngotsNotice);
    ScreenNavigator::addLayerToRunningScene(notice);
    return true;
}

bool DrawLayer::tempPromptReBack() {
    // The step has stayed at kCostPrompt while the notice was up, which kept picking and closing
    // off until now.
    if (step_ == kCostPrompt && !closing_) setStep(kPicking);
    return true;
}

void DrawLayer::onMenuItemConfirmClicked(Ref*) {
    if (step_ != kPrizeShown || !prizePopupUp_ || closing_) return;
    // Dropped on the first tap, so a second one during "xiaoshi2" cannot start the sequence again.
    prizePopupUp_ = false;
    SoundEffect::play(SoundEffect::kClick);
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed("xiaoshi2");
}

void DrawLayer::onMenuItemOffClicked(Ref*) {
    // An open prompt or notice still has to report back to this layer, so closing is refused until
    // it has.
    if (step_ == kCostPrompt || closing_) return;
    closing_ = true;
    timed_ = false;
    // Without the clock, kOpening can no longer reach kPrizeShown, where the cost and the prize
    // are booked.
    unschedule("DrawLayer::doAction");
    SoundEffect::play(SoundEffect::kClick);
    // boxes_ is empty when setAnimationManager turned the layout down, hence the second bound.
    for (int i = 0; i < kBoxCount && i < int(boxes_.size()); ++i) {
        boxes_[i]->setVisible(false);
        if (Node* slot = slotPicture(i)) slot->setVisible(true);
    }
    if (animationManager_) {
        animationManager_->runAnimationsForSequenceNamed("xiaoshi");
        return;
    }
    // With no manager there is no sequence end to wait for, so the hand-back is done here.
    handedBack_ = true;
    if (GameControl* game = game_.get()) game->finishDraw();
    ScreenNavigator::removeLayerToRunningScene(this);
}

} // namespace qh
