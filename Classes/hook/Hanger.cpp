/*
 * Runs a hook through swinging, being thrown, and then pulling or returning; doAction picks the
 * work for the current state. A throw follows the angle at which the swing stopped until the hook
 * leaves the field or intersectCheck finds something whose own reaction may turn the hook to
 * pulling. The sway point records where on the arc the flight began, and the way back ends there.
 * State changes go through setStatus, which keeps sounds, pause, rope picture and the copy in
 * Global in step. Pauses count down by dt, while movement is scaled by Global's time ratio.
 */
#include "Classes/hook/Hanger.h"

#include <algorithm>
#include <cmath>

#include "Classes/hook/HitBox.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Target.h"
#include "Classes/hook/Catch.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace qh {

namespace {

// Degrees, with 270 hanging straight down, so the swing reaches 80 degrees to either side.
constexpr double kLowestAngle = 190;
constexpr double kHighestAngle = 350;
// Pauses are counted in sixtieths of a second: 10 lasts about 0.17 seconds.
constexpr float kCatchPause = 10;
constexpr float kEmptyPause = 5;
constexpr float kReturnPause = 10;
constexpr float kLastRopeChange = 5;
constexpr float kLongestFrame = 2;

// Pets (PetElementId) that change a new hook.
constexpr int kSwingPet = 1;
constexpr int kSmallScenePet = 3;
constexpr int kBigScenePet = 5;

// Rope pictures.
constexpr int kRopeRest = 1;
constexpr int kRopeThrown = 2;
constexpr int kRopeCaught = 3;
constexpr int kRopeTurning = 4;

/// The frame's share of a sixtieth of a second; nothing that is not a number moves the hook.
double timeRatio() {
    // std::clamp would let NaN through, so the finite test is needed as well. A ratio of 3 counts
    // as 2, but an infinite one counts as 0 and holds the hook still for that frame.
    const double ratio = Global::getInstance()->getTimeRatio();
    return std::isfinite(ratio) ? std::clamp(ratio, 0.0, static_cast<double>(kLongestFrame)) : 0.0;
}

/// True when a count-down from pause + f to pause went past v.
bool passes(float pause, float f, float v) { return pause <= v && pause + f >= v; }

} // namespace

Hanger::Hanger(double distanceToCentre, double distanceToRope, double speedAngle, int speedSelf, int speedScene,
               int type, const std::string& picture)
    : speedAngle_(speedAngle), speedSelf_(speedSelf), speedScene_(speedScene), type_(type),
      distanceToCentre_(distanceToCentre), distanceToRope_(distanceToRope) {
    setTexture(picture);
    // A positive speed starts at the low end and any other at the high end, so the first swing
    // crosses the arc. The side comes from the argument, before a pet changes speedAngle_.
    const double startAngle = speedAngle > 0 ? kLowestAngle : kHighestAngle;
    setScale(0.8f);
    switch (Player::getInstance()->getSelectPet()) {
    case kSmallScenePet: speedScene_ += 5; break;
    case kBigScenePet: speedScene_ += 10; break;
    case kSwingPet: speedAngle_ += 1.0; break;
    default: break;
    }
    // Written directly because setStatus would change the picture of rope_, which is still null
    // here.
    Global::getInstance()->setHangerStatus(kSwinging);
    setAngle(startAngle);
    rope_ = Rope::create(*this);
}

// The new distances reach the hook's position at the next changeBitmap; a hook already in flight
// still comes back to its old sway point.
void Hanger::resetHangerBitmap(const char* file, double distanceToCentre, double distanceToRope, int functionType) {
    distanceToCentre_ = distanceToCentre;
    distanceToRope_ = distanceToRope;
    functionType_ = functionType;
    setTexture(file ? file : "");
}

void Hanger::setAngle(double angle) {
    angle_ = angle;
    changeBitmap();
}

void Hanger::setSpeedTarget(int weight, int speedType) {
    targetSpeed_ = weight;
    targetSpeedType_ = speedType;
}

// Reflects the overshoot at either end instead of stopping there. With speed 4 and ratio 1 a step
// is 2 degrees: from 349 it reaches 351, which becomes 700 - 351 = 349, and the speed turns to -4.
void Hanger::changeAngle() {
    const double a = angle_ + speedAngle_ / 2 * timeRatio();
    if (a > kHighestAngle) {
        angle_ = 2 * kHighestAngle - a;
        speedAngle_ = -speedAngle_;
    } else if (a < kLowestAngle) {
        angle_ = 2 * kLowestAngle - a;
        speedAngle_ = -speedAngle_;
    } else {
        angle_ = a;
    }
    changeBitmap();
}

// Moves the sway point and the current point together, so a call during a flight puts the hook
// back on its arc without changing its status.
void Hanger::changeBitmap() {
    setRotation(static_cast<float>(270 - angle_));
    const Global* global = Global::getInstance();
    const double radians = angle_ / 180 * Global::kPi;
    swayX_ = global->getcentreX() + distanceToCentre_ * std::cos(radians);
    swayY_ = global->getcentreY() + distanceToCentre_ * std::sin(radians);
    currX_ = swayX_;
    currY_ = swayY_;
    setPosition(static_cast<float>(currX_), static_cast<float>(currY_));
}

// With speedSelf_ 15, speedScene_ 5 and no pet speed, an empty hook returns at 40. A catch of
// weight 10 and divisor 2 comes in at (20 - 10) * 2 / 2 = 10. A weight above 20 makes the result
// negative, and getSpeed then replaces it.
double Hanger::pullSpeed() const {
    if (status_ == kReturning) return (speedSelf_ + speedScene_) * 2.0 + petSpeed_;
    // A catch of no known kind has no divisor: it comes in at the least speed.
    if (targetSpeedType_ <= 0) return 0;
    return static_cast<double>(speedSelf_ + speedScene_ - targetSpeed_) * 2 / targetSpeedType_ + petSpeed_;
}

double Hanger::getSpeed() const {
    if (status_ != kThrown && status_ != kPulling && status_ != kReturning) return 0;
    double speed = kThrowSpeed;
    // With a scene speed of 0 the plain speedSelf_ is used, so neither the catch's weight nor the
    // pet speed has an effect.
    if (status_ != kThrown) speed = speedScene_ == 0 ? speedSelf_ : pullSpeed();
    speed *= speedTimes_;
    // A hook in flight always gets somewhere, whatever its catch, role, map or multiplier; a slow
    // pull keeps its own speed.
    return std::isfinite(speed) && speed > 0 ? speed : kMinimumSpeed;
}

bool Hanger::holdsSomething() const { return getGrabbedCatch() != nullptr; }

// Takes one step outwards or back by the current state. A speed of 45 at ratio 1 is 4.5 points.
void Hanger::setMovePostion(HookGame* game) {
    const double step = getSpeed() / 10 * timeRatio();
    if (status_ == kPulling || status_ == kReturning) {
        const double radians = (angle_ - 180) / 180 * Global::kPi;
        currX_ += step * std::cos(radians);
        currY_ += step * std::sin(radians);
        // Throw angles between 190 and 350 point down, so the reversed way always climbs and
        // height alone tells that the hook is home. Setting the sway point removes the overshoot.
        if (currY_ >= swayY_) {
            currX_ = swayX_;
            currY_ = swayY_;
            if (status_ == kPulling && game) game->addExplode(HookGame::kCatchExplode, swayX_, swayY_);
            // setStatus leaves pause_ alone when going to kSwinging, so this value is what delays
            // the next throw.
            pause_ = kReturnPause;
            setStatus(kSwinging);
        }
    } else {
        const double radians = angle_ / 180 * Global::kPi;
        currX_ += step * std::cos(radians);
        currY_ += step * std::sin(radians);
        const double width = Director::getInstance().getVisibleSize().width;
        // The top edge needs no test, as a throw heads downwards.
        if (currY_ < 0 || currX_ < 0 || currX_ > width) {
            SoundEffect::stop(SoundEffect::kHookThrow);
            setStatus(kReturning);
        }
    }
    setPosition(static_cast<float>(currX_), static_cast<float>(currY_));
}

void Hanger::doAction(float dt, HookGame* game) {
    const float f = dt * 60;
    switch (status_) {
    case kSwinging:
        // The hook keeps swinging during the pause; only throwing waits for it to run out.
        if (pause_ <= 0) canThrow_ = true;
        else pause_ -= f;
        changeAngle();
        break;
    case kPulling:
        // A catch that was freed leaves nothing to reel: the hook comes back empty.
        if (!holdsSomething()) {
            letGo();
            setStatus(kReturning);
            break;
        }
        if (pause_ <= 0) {
            setMovePostion(game);
        } else {
            pause_ -= f;
            // At one count per frame, the step from 6 to 5 already passes 5, and so does the one
            // from 5 to 4, so a change may be asked for twice.
            if (passes(pause_, f, kLastRopeChange)) changeRope(kRopeTurning);
            else if (passes(pause_, f, 0)) changeRope(kRopeRest);
        }
        break;
    case kReturning:
        if (pause_ < 0) {
            setMovePostion(game);
        } else {
            pause_ -= f;
            if (passes(pause_, f, 0)) changeRope(kRopeRest);
        }
        // This step comes on top of the one above: one step a frame during the pause and two after
        // it, so speed 40 covers 8 points a frame at ratio 1. The status is tested again because
        // the first step may have brought the hook home.
        if (status_ == kReturning) setMovePostion(game);
        break;
    case kThrown:
        setMovePostion(game);
        // The move may have just turned the hook back at the edge, and then it must hit nothing.
        if (status_ == kThrown && game) intersectCheck(game);
        break;
    default: break;
    }
    rope_->doAction(dt, *this);
}

void Hanger::changeRope(int picture) { rope_->changeImageByStatus(picture, *this); }

// status_ keeps the old state until the switch is done, because the combo and the delivery sound
// depend on where the hook comes from.
int Hanger::setStatus(int status) {
    const bool counts = type_ == 0;
    Global* global = Global::getInstance();
    switch (status) {
    case kPulling:
        SoundEffect::stop(SoundEffect::kHookPull);
        SoundEffect::play(SoundEffect::kHookPull);
        pause_ = kCatchPause;
        changeRope(kRopeCaught);
        if (counts) global->setContinuesCount(1);
        break;
    case kReturning:
        SoundEffect::stop(SoundEffect::kHookPull);
        SoundEffect::play(SoundEffect::kHookPull);
        pause_ = kEmptyPause;
        changeRope(kRopeTurning);
        // Going from thrown to returning is a miss and restarts the combo; returning from another
        // state, such as after a lost catch, does not.
        if (counts && status_ == kThrown) global->initContinuesCount();
        else if (counts) global->setContinuesCount(1);
        break;
    case kThrown:
        SoundEffect::play(SoundEffect::kHookThrow);
        changeRope(kRopeThrown);
        break;
    case kSwinging:
        SoundEffect::stop(SoundEffect::kHookPull);
        if (status_ == kPulling) SoundEffect::play(SoundEffect::kHookDeliver);
        changeRope(kRopeRest);
        canThrow_ = false;
        break;
    default: break;
    }
    status_ = status;
    // Hooks of either type write here, so with several hooks Global holds the latest change of any
    // of them.
    global->setHangerStatus(status);
    return status;
}

void Hanger::grab(Target* target) { hold(target, kHoldsTarget); }

void Hanger::grab(Catch* mover) { hold(mover, kHoldsDynamicTarget); }

// Node, pointer and kind are set together. When the node dies grabbedKind_ keeps its old value, so
// getGrabbedCatch is the test for a live catch.
void Hanger::hold(Catch* caught, int kind) {
    grabbedNode_ = caught ? caught->asNode() : nullptr;
    grabbed_ = caught;
    grabbedKind_ = kind;
}

void Hanger::letGo() { hold(nullptr, kHoldsNothing); }

Target* Hanger::getGrabbedTarget() const {
    // The cast holds because kHoldsTarget is set only by the overload of grab that takes a Target.
    return grabbedKind_ == kHoldsTarget ? static_cast<Target*>(getGrabbedCatch()) : nullptr;
}

Catch* Hanger::getGrabbedCatch() const { return grabbedNode_ ? grabbed_ : nullptr; }

// Other hooks stop at their first hit. A rake goes on: if the hit did not set it pulling, the hit
// is cleared and the search continues; if it did, the hit stays and the remaining static targets
// are still tested.
bool Hanger::endsLoopAfterHit(bool& hit) {
    if (functionType_ != kRake) {
        SoundEffect::stop(SoundEffect::kHookThrow);
        SoundEffect::play(SoundEffect::kHookTouch);
        return true;
    }
    if (status_ == kPulling) {
        SoundEffect::stop(SoundEffect::kHookThrow);
    } else {
        hit = false;
        SoundEffect::play(SoundEffect::kHookTouch);
    }
    return false;
}

// Static targets come first, and moving ones are tried only while no hit stands. The hook's box is
// taken once, before any reaction.
void Hanger::intersectCheck(HookGame* game) {
    const Rect mine = HitBox::of(*this);
    bool hit = false;
    const std::vector<RefPtr<Target>>& targets = game->getTargets();
    for (size_t i = 0; i < targets.size(); ++i) {
        RefPtr<Target> target = targets[i]; // kept alive through its own reaction
        if (target && target->isCanCarry() && HitBox::isHittable(*target) && mine.intersectsRect(HitBox::of(*target))) {
            hit = true;
            target->intersectByHanger(game, this);
        }
        if (hit && endsLoopAfterHit(hit)) break;
    }
    for (size_t i = 0; !hit && i < game->getCatchCount(); ++i) {
        Catch* mover = game->getCatchAt(i);
        if (!mover) continue;
        RefPtr<Node> kept(mover->asNode()); // alive through its own reaction
        if (!mover->isCanCarried()) continue;
        Node* body = mover->getArmature();
        if (!body || !HitBox::isHittable(*body) ||
            !mine.intersectsRect(HitBox::of(*body, mover->getWidth(), mover->getHeight())))
            continue;
        hit = true;
        mover->doIntersectWithHanger(game, this);
        if (endsLoopAfterHit(hit)) break;
    }
    // Only a reaction that set the hook pulling gives it a catch to weigh.
    if (hit && status_ == kPulling) takeCatchSpeed(game);
}

void Hanger::takeCatchSpeed(HookGame* game) {
    Catch* caught = getGrabbedCatch();
    // The speed is left as it was; the next doAction finds nothing held and sends the hook back
    // empty.
    if (!caught) {
        Log::debug("严重错误，钩子撞到物品，但是携带的指针存储为空");
        return;
    }
    // Moving targets' ids start at 5001: only the big stone and the big gold light a flow.
    if (caught->getId() == Target::kBigStone) game->setLiuGuangVisiable(0, true);
    if (caught->getId() == Target::kBigGold) game->setLiuGuangVisiable(1, true);
    // Replaces the weight and divisor of the previous catch, which would otherwise still set the
    // pull speed.
    setSpeedTarget(caught->getSpeed(), caught->getSpeedType());
    game->addExplode(HookGame::kCatchExplode, currX_, currY_);
}

} // namespace qh
