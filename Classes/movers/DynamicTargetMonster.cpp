/*
 * Drives a walking monster as a status machine. setStatus filters a request, runs its entry
 * actions and stores it; doAction then steps the stored status each tick and moves the speech
 * bubble along. Catching leads through kHooked or kDrawn to kCollected, whose countdown pays the
 * awards and ends in kGone, while kDestroyed counts down the same way without pay. countdown_ is
 * shared by the ending and eating statuses, so each sets it on entry.
 */
#include "Classes/movers/DynamicTargetMonster.h"

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DizzySpecialEffect.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

/// A drawn target whose remaining share of the way falls below this is collected.
constexpr double kDrawnCollected = 0.1;
/// The dizzy clouds stand this far above the top of the collision box.
constexpr float kDizzyAbove = 8;

} // namespace

// The level gives a corner, but the monster works from its centre: a 47 by 74 box at (100, 200)
// gets (123.5, 237). The kind is held by reference and must outlive the monster.
DynamicTargetMonster::DynamicTargetMonster(int id, int type, double x, double y, const MonsterKind& kind)
    : DynamicTarget(id, type, x, y), kind_(kind) {
    width_ = kind.width;
    height_ = kind.height;
    currX_ += width_ / 2;
    currY_ += height_ / 2;
}

// Defined here because the header only forward-declares the types that the two RefPtr members
// release.
DynamicTargetMonster::~DynamicTargetMonster() = default;

// The skeleton must exist before setStatus plays the walk on it.
void DynamicTargetMonster::setUp() {
    setArmatureByTypeAndStatus(type_);
    setStatus(status_, nullptr);
}

void DynamicTargetMonster::setArmatureByTypeAndStatus(int type) {
    buildArmature(kind_.skeleton, kind_.armature);
    hangOffset_ = kind_.hangOffset;
    status_ = lastStatus_ = kMoving;
    moveSpeed_ = moveSpeedOf(type);
}

DizzySpecialEffect* DynamicTargetMonster::getDizzyEffect() const { return dizzyEffect_.get(); }

Sprite* DynamicTargetMonster::getBubble() const { return bubble_.get(); }

// type_ is read on each call, so a changed type shows its animations from the next status entry
// on.
const MonsterAnimations& DynamicTargetMonster::animationsOfType() const {
    for (const MonsterAnimations& row : kind_.animations)
        if (row.type == type_) return row;
    return kind_.fallback;
}

// -- statuses

void DynamicTargetMonster::setStatus(int status, Hanger* hook) {
    // Refused before anything else, so the -1 of a kind that cannot eat is never played as an
    // animation.
    if (status == kSkill && kind_.eatAnimation < 0) return;
    if (!isKnownStatus(status)) Log::error("DynamicTarget %d: unknown status %d", id_, status);
    // Once collected or destroyed, a monster only goes.
    if (hasEnded() && status != kGone) {
        Log::debug("moving target %d has ended (status %d); status %d ignored", id_, status_, status);
        return;
    }
    // Each accepted status hides the clouds; entering kDizzy shows them again if they are already
    // built.
    if (dizzyEffect_) dizzyEffect_->setVisible(false);
    enterStatus(status, hook);
    storeStatus(status);
}

// Runs before storeStatus, so status_ still holds the status being left.
void DynamicTargetMonster::enterStatus(int status, Hanger* hook) {
    const MonsterAnimations& plays = animationsOfType();
    switch (status) {
    case kStill:
    case kMoving:
    case kOnCloud:
        playAnimation(plays.walk);
        canCarried_ = true;
        break;
    case kHooked:
        playAnimation(plays.hooked);
        // The holder is read from hanger_, not from the hook argument, and without one the turn is
        // skipped. A hook at 270 leaves the figure upright; at 240 it turns by 30.
        if (Hanger* holder = hanger_.get()) getArmature()->setRotation(static_cast<float>(270 - holder->getAngle()));
        getArmature()->setLocalZOrder(kHookedZ);
        SoundEffect::play(kind_.hookedSound);
        canCarried_ = false;
        break;
    case kCollected:
    case kDestroyed:
        playAnimation(plays.end);
        countdown_ = kEndTicks;
        canCarried_ = false;
        break;
    case kGone:
        getArmature()->setVisible(false);
        canCarried_ = false;
        break;
    case kDrawn:
        // Without a hook the offsets from an earlier measurement stay in place.
        if (hook) measureDrawOffset(*hook, hangOffset_);
        playAnimation(plays.hooked);
        canCarried_ = false;
        break;
    case kDizzy:
        playAnimation(plays.hooked);
        if (dizzyEffect_) dizzyEffect_->setVisible(true);
        canCarried_ = true;
        break;
    case kSkill:
        playAnimation(kind_.eatAnimation);
        countdown_ = kSkillTicks;
        canCarried_ = true;
        break;
    default: break;
    }
}

// -- the tick

void DynamicTargetMonster::doAction(float dt, HookGame* game) {
    stepStatus(dt, game);
    // A gone monster's bubble has been taken off; building it again would leave it behind.
    if (status_ != kGone) stepBubble(game);
}

void DynamicTargetMonster::stepStatus(float dt, HookGame* game) {
    switch (status_) {
    case kMoving:
        // A monster with no path points stands where it is. A true result from actionMove asks for
        // the bubble.
        if (pointCount_ != 0 && actionMove()) showBubble_ = true;
        break;
    case kHooked: stepHooked(); break;
    case kCollected: stepEnd(true); break;
    case kDestroyed: stepEnd(false); break;
    case kDrawn: stepDrawn(); break;
    case kDizzy: stepDizzy(dt, game); break;
    case kSkill:
        // A monster that ate on a cloud rides on; one that ate on the ground walks on.
        if (--countdown_ <= 0) setStatus(lastStatus_ == kOnCloud ? kOnCloud : kMoving, nullptr);
        break;
    default: break;
    }
}

// Follows the hook while it is out; a missing or swinging hook means the trip is over. The hook is
// released only if this monster is still its catch.
void DynamicTargetMonster::stepHooked() {
    Hanger* hook = hanger_.get();
    if (hook && hook->getStatus() != Hanger::kSwinging) {
        double x = 0, y = 0;
        hangPoint(*hook, hangOffset_, x, y);
        placeFigure(x, y);
        return;
    }
    setStatus(kCollected, nullptr);
    if (hook && hook->getGrabbedCatch() == this) hook->letGo();
}

// With countdown_ at 3, the first two ticks return and the third acts. Awards are paid once, since
// kGone has no step that leads back here.
void DynamicTargetMonster::stepEnd(bool paid) {
    if (--countdown_ > 0) return;
    if (paid) getAwards();
    removeBubble();
    setStatus(kGone, nullptr);
}

void DynamicTargetMonster::stepDrawn() {
    // A skill that measured no reach at all has its targets at the hook already.
    const float reach = Global::getInstance()->getJewelSkillDistance();
    // f is the share of the way left: distance_ 50 of reach 100 at scale 1 gives 0.5 and puts the
    // figure halfway along the offset. Below 0.1 it counts as collected.
    const double f = reach > 0 ? distance_ / reach * Global::getInstance()->getJewelSkillScale() : 0;
    if (f < kDrawnCollected) setStatus(kCollected, nullptr);
    placeFigure(currX_ + drawOffsetX_ * (1 - f), currY_ + drawOffsetY_ * (1 - f));
}

// The clouds are built on the first dizzy tick and kept for later ones. For a height of 74 they
// sit 37 + 8 = 45 above the figure, and the x offset changes sign with the facing.
void DynamicTargetMonster::stepDizzy(float dt, HookGame* game) {
    if (!dizzyEffect_) {
        dizzyEffect_ = DizzySpecialEffect::create();
        if (Node* layer = game ? game->getGameLayer() : nullptr) layer->addChild(dizzyEffect_.get());
    }
    const Node* figure = getArmature();
    const float y = figure->getPositionY() + static_cast<float>(height_ / 2) + kDizzyAbove;
    const bool facingLeft = figure->getScaleX() > 0;
    dizzyEffect_->setPosition(figure->getPositionX() + (facingLeft ? kind_.dizzyOffset : -kind_.dizzyOffset), y);
    dizzyEffect_->setScaleX(facingLeft ? 1 : -1);
    dizzyEffect_->doAction(dt);
}

void DynamicTargetMonster::stepBubble(HookGame* game) {
    if (!kind_.bubble) return;
    // A new monster asks for its bubble on its first tick and shows it on its second.
    if (!showBubble_) {
        if (!bubble_) showBubble_ = true;
    } else {
        if (!bubble_) {
            Node* layer = game ? game->getGameLayer() : nullptr;
            // Returning here leaves showBubble_ set, so the request waits for a tick that has a
            // layer.
            if (!layer) return;
            bubble_ = Sprite::create(kind_.bubble);
            layer->addChild(bubble_.get(), kBubbleZ);
        }
        // The bubble shows for 0.2 + 1.5 + 0.1 = 1.8 in total; the middle fade to full opacity
        // only holds it. The faded sprite is kept and reused at the next turn.
        bubble_->runAction(Sequence::create(FadeIn::create(0.2f), FadeTo::create(1.5f, 255), FadeOut::create(0.1f)));
        showBubble_ = false;
    }
    if (bubble_) {
        const Node* figure = getArmature();
        const Size size = figure->getContentSize();
        bubble_->setPosition(figure->getPositionX() + size.width / 2, figure->getPositionY() + size.height / 2);
    }
}

// Clearing the pointer makes a second call harmless and getBubble return null.
void DynamicTargetMonster::removeBubble() {
    if (!bubble_) return;
    bubble_->removeFromParentAndCleanup(true);
    bubble_ = nullptr;
}

// -- touches

void DynamicTargetMonster::intersectWithTarget(int targetId, Target* target, HookGame* game) {
    DynamicTarget::intersectWithTarget(targetId, target, game);
    // A monster the base reaction destroyed (a bomb carrier's own blast) stays destroyed.
    if (status_ == kDestroyed || status_ == kGone) return;
    reactToTouch(targetId, target, game);
}

// Eating again during a meal restarts the countdown at kSkillTicks. A null target only starts the
// animation.
void DynamicTargetMonster::eat(Target* target) {
    setStatus(kSkill, nullptr);
    if (target) target->setStatus(Target::kDestroyed, nullptr);
}

} // namespace qh
