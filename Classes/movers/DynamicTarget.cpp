/*
 * Holds the shared state of a moving target and turns time, hook touches and blasts into changes
 * of it. setMove stores a path and lets the kind's setAngle prepare it; actionMove or actionMove2
 * then advances the centre in currX_ and currY_ and copies it to the figure. Reactions go through
 * the virtual setStatus, so a kind can refuse or extend a change. Blasts measure from the figures'
 * positions, not from the stored centres.
 */
#include "Classes/movers/DynamicTarget.h"

#include <algorithm>
#include <cmath>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Role.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/skeleton/Armature.h"

namespace qh {

namespace {

/// Width of the design window: the edge bouncer's right bound before any path.
constexpr float kWindowWidth = 800;
/// Level paths give points 1..3 with y down from this line.
constexpr double kPathTop = 450;
/// A glide rests this many sixtieths of a second at each point.
constexpr float kRestTicks = 180;

} // namespace

DynamicTarget::DynamicTarget(int id, int type, double x, double y)
    : id_(id), type_(type), currX_(x), currY_(y), maxX_(kWindowWidth) {}

DynamicTarget::~DynamicTarget() = default;

bool DynamicTarget::isKnownStatus(int status) { return status >= kStill && status <= kStunned; }

void DynamicTarget::setStatus(int status, Hanger*) {
    if (!isKnownStatus(status)) Log::error("DynamicTarget %d: unknown status %d", id_, status);
    // Statuses 2 to 6 (hooked to drawn) bar a catch; 0, 1 and 7 upward allow it. An unknown status
    // is logged but still stored, so 11 would count as one that can be carried.
    canCarried_ = status < kHooked || status > kDrawn;
    storeStatus(status);
}

void DynamicTarget::storeStatus(int status) {
    // Only one step back is remembered: storing the same status twice makes both fields equal, and
    // the earlier one is lost.
    lastStatus_ = status_;
    status_ = status;
}

// This goes through the virtual setStatus, so the kind's refusals and entry actions apply. The two
// statuses swap, and a second call returns to the first.
void DynamicTarget::recoverLastStatus() { setStatus(lastStatus_, nullptr); }

float DynamicTarget::getDistance() {
    // The length is also kept in distance_, which a kind's draw step can read. Measuring a new
    // offset does not refresh it; this method has to be called again.
    distance_ = static_cast<float>(std::sqrt(drawOffsetX_ * drawOffsetX_ + drawOffsetY_ * drawOffsetY_));
    return distance_;
}

Node* DynamicTarget::getArmature() const {
    if (armature_) return armature_.get();
    // A kind without a skeleton stands in for its own figure, so callers can place, scale or
    // measure the result without a null check.
    return const_cast<DynamicTarget*>(this);
}

bool DynamicTarget::hasAnimation() const { return armature_ && armature_->getAnimation()->getMovementCount() > 0; }

Hanger* DynamicTarget::getHanger() const { return hanger_.get(); }

// -- the kinds' helpers

bool DynamicTarget::buildArmature(const char* file, const char* name) {
    Armature* armature = Armature::create(file, name);
    armature->setScale(kArmatureScale);
    armature->setAnchorPoint(Vec2(0.5f, 0.5f));
    armature->setPosition(static_cast<float>(currX_), static_cast<float>(currY_));
    armature_ = armature;
    return armature->getAnimation()->getMovementCount() > 0;
}

void DynamicTarget::playAnimation(int index) {
    if (armature_) armature_->getAnimation()->playWithIndex(index, 0, 1);
}

void DynamicTarget::faceRight(bool right) { getArmature()->setScaleX(right ? -kArmatureScale : kArmatureScale); }

void DynamicTarget::placeFigure(double x, double y) {
    getArmature()->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void DynamicTarget::hangPoint(const Hanger& hook, double hangOffset, double& x, double& y) {
    // At a hook angle of 270, theta is a quarter turn, with cosine 0 and sine 1. A rope distance
    // of 10 and a hang offset of 30 then put the point at the hook's x and 40 below its y.
    const double theta = (hook.getAngle() - 180) / 180 * Global::kPi;
    const double reach = hook.getDistanceToRope() + hangOffset;
    x = hook.getCurrX() - reach * std::cos(theta);
    y = hook.getCurrY() - reach * std::sin(theta);
}

void DynamicTarget::measureDrawOffset(const Hanger& hook, double hangOffset) {
    // The centre is taken from the figure first, because a carried figure may have been moved
    // without currX_ and currY_ following. They become the start point to which the offset is
    // added.
    const Vec2 at = getArmature()->getPosition();
    currX_ = at.x;
    currY_ = at.y;
    double x = 0, y = 0;
    hangPoint(hook, hangOffset, x, y);
    drawOffsetX_ = x - currX_;
    drawOffsetY_ = y - currY_;
}

// -- movement

void DynamicTarget::setMove(int count, const double* xs, const double* ys) {
    const int held = std::clamp(count, 0, kMaxPoints);
    if (held != count) Log::error("DynamicTarget %d: path of %d points held to %d", id_, count, held);
    pointCount_ = held;
    fromIndex_ = 0;
    toIndex_ = 1;
    // The first x is read before the loop and whatever the count, so xs must hold at least one
    // value even for an empty path.
    minX_ = maxX_ = static_cast<float>(xs[0]);
    for (int i = 0; i < held; ++i) {
        pathX_[i] = xs[i];
        maxX_ = std::max(maxX_, static_cast<float>(xs[i]));
        minX_ = std::min(minX_, static_cast<float>(xs[i]));
        // The first point keeps its y as given; the later ones are flipped, so a level y of 100 is
        // stored as 350.
        pathY_[i] = i == 0 ? ys[0] : kPathTop - ys[i];
    }
    // This comes last because the kind's setup reads the points and indexes stored above. The
    // kind's moveSpeed_ must be set by then too.
    setAngle();
}

void DynamicTarget::setAngle1() {
    // A path without a second point, or whose first two points share their x, gives no direction:
    // the target stands.
    const double dx = pointCount_ >= 2 ? pathX_[toIndex_] - pathX_[fromIndex_] : 0;
    moveVectorY_ = 0;
    if (dx > 0) {
        faceRight(true);
        // The speed is in tenths of a point, so 4 gives 0.4 points per tick. A speed of 0 gives a
        // zero vector, and actionMove then does nothing.
        moveVectorX_ = moveSpeed_ / 10;
    } else if (dx < 0) {
        moveVectorX_ = -moveSpeed_ / 10;
        faceRight(false);
    } else {
        moveVectorX_ = 0;
    }
    Log::debug("moveVectorX = %f", moveVectorX_);
}

bool DynamicTarget::actionMove() {
    if (moveVectorX_ == 0) return false;
    double nx = currX_ + moveVectorX_ * Global::getInstance()->getTimeRatio();
    // The path holds corners while currX_ is a centre, so both bounds shift by half the width: a
    // path from 100 to 300 with a width of 50 turns at 125 and 325.
    const double left = minX_ + width_ / 2;
    const double right = maxX_ + width_ / 2;
    bool turned = false;
    if (left > nx) {
        moveVectorX_ = std::abs(moveVectorX_);
        nx = 2 * left - nx;
        faceRight(true);
        turned = true;
    } else if (right < nx) {
        // The overshoot is mirrored back inside: with the bound at 325, a step to 325.3 ends at
        // 324.7. Taking the absolute value, not flipping the sign, keeps the new direction right
        // whichever way the target was heading.
        nx = 2 * right - nx;
        moveVectorX_ = -std::abs(moveVectorX_);
        faceRight(false);
        turned = true;
    }
    currX_ = nx;
    placeFigure(currX_, currY_);
    return turned;
}

void DynamicTarget::setAngle2() {
    const double dx = pathX_[toIndex_] - pathX_[fromIndex_];
    const double dy = pathY_[toIndex_] - pathY_[fromIndex_];
    // Duration is length over points per tick: 300 points at speed 5 take 300 / 0.5 = 600 ticks,
    // or ten seconds. Facing stays as it was when both points share their x.
    segmentTicks_ = moveSpeed_ > 0 ? static_cast<float>(std::sqrt(dx * dx + dy * dy) / (moveSpeed_ / 10)) : 0;
    segmentElapsed_ = 0;
    if (dx > 0) faceRight(true);
    else if (dx < 0) faceRight(false);
}

void DynamicTarget::actionMove2(float dt) {
    // One point has nowhere to fly, and no speed never arrives.
    if (pointCount_ < 2 || moveSpeed_ <= 0) return;
    segmentElapsed_ += dt;
    // Elapsed seconds become sixtieths. The position is worked out afresh from the segment's
    // start, so rounding does not build up: 300 of 600 ticks is exactly halfway. Between arrival
    // and the end of the rest neither branch runs, and the figure stays put.
    const float e = segmentElapsed_ * 60;
    if (e <= segmentTicks_) {
        const double f = segmentTicks_ > 0 ? e / segmentTicks_ : 1;
        currX_ = pathX_[fromIndex_] + (pathX_[toIndex_] - pathX_[fromIndex_]) * f;
        currY_ = pathY_[fromIndex_] + (pathY_[toIndex_] - pathY_[fromIndex_]) * f;
        placeFigure(currX_, currY_);
    } else if (e >= segmentTicks_ + kRestTicks) {
        int next = Random::shared().next() % pointCount_;
        // The target now stands at toIndex_, so drawing that index moves on to the following one.
        // With two points it shuttles between them; with more, it may go back where it came from.
        if (next == toIndex_) next = (next + 1) % pointCount_;
        fromIndex_ = toIndex_;
        toIndex_ = next;
        setAngle2();
    }
}

// -- reactions

void DynamicTarget::doIntersectWithHanger(HookGame* game, Hanger* hook) {
    const int function = hook->getFunctionType();
    if (type_ == kBombCarrier) {
        // These two hooks carry the bomb off without setting it off. The hook is also passed on to
        // setStatus here, while an ordinary catch passes null.
        if (function == Hanger::kIceHook || function == Hanger::kGemHook) {
            catchBy(game, hook, hook);
            return;
        }
        const Vec2 at = getArmature()->getPosition();
        game->addExplode(HookGame::kBarrelExplode, at.x, at.y);
        setStatus(kDestroyed, nullptr);
        // The rake's status is left alone, so it travels on after the explosion; other hooks turn
        // back empty.
        if (function != Hanger::kRake) {
            hook->setStatus(Hanger::kReturning);
            game->setRoleStatus(Role::kPullUnhaving);
        }
        blast(game, true);
        return;
    }
    if (function == Hanger::kRake) {
        setStatus(kCollected, hook);
        game->addExplode(HookGame::kCatchExplode, hook->getCurrX(), hook->getCurrY());
    } else if (function == Hanger::kFireHook) {
        burnBy(game, hook);
    } else {
        catchBy(game, hook, nullptr);
    }
}

void DynamicTarget::catchBy(HookGame* game, Hanger* hook, Hanger* statusHook) {
    // The hook divides its pull by the catch's speed type: a kind without one bounces the hook back empty.
    if (getSpeedType() <= 0) {
        hook->setStatus(Hanger::kReturning);
        game->setRoleStatus(Role::kPullUnhaving);
        return;
    }
    // The hook is stored before the status changes because a kind's entry into kHooked may ask
    // getHanger for the angle to hang at.
    hanger_ = hook;
    hook->grab(this);
    setStatus(kHooked, statusHook);
    hook->setStatus(Hanger::kPulling);
    game->setRoleStatus(Role::kPullHaving);
}

void DynamicTarget::burnBy(HookGame* game, Hanger* hook) {
    // Pulling counts one combo, the -1 takes it back, returning counts it again: a burnt target is one.
    game->addExplode(HookGame::kFireExplode, hook->getCurrX(), hook->getCurrY());
    hook->setStatus(Hanger::kPulling);
    Global::getInstance()->setContinuesCount(-1);
    setStatus(kDestroyed, nullptr);
    hook->setStatus(Hanger::kReturning);
    game->setRoleStatus(Role::kPullUnhaving);
}

void DynamicTarget::intersectWithTarget(int targetId, Target* target, HookGame* game) {
    if (type_ == kBombCarrier) {
        explode(game, false);
        return;
    }
    // A blast reports itself as a barrel with no target, so both cases share this path. A real
    // barrel that was touched goes off as well.
    if (targetId != Target::kBarrel) return;
    setStatus(kDestroyed, nullptr);
    if (target) target->intersectByBomb(game);
}

void DynamicTarget::explode(HookGame* game, bool afterHook) {
    const Vec2 at = getArmature()->getPosition();
    game->addExplode(HookGame::kBarrelExplode, at.x, at.y);
    // The status must change before the blast: a neighbouring carrier set off by it runs its own
    // blast, and skips this one only because it already counts as destroyed.
    setStatus(kDestroyed, nullptr);
    blast(game, afterHook);
}

void DynamicTarget::blast(HookGame* game, bool afterHook) {
    const Vec2 centre = getArmature()->getPosition();
    const std::vector<RefPtr<Target>>& targets = game->getTargets();
    // The list is walked by index and its size read again on each pass, since a reaction can set
    // off further blasts while this loop is running.
    for (size_t i = 0; i < targets.size(); ++i) {
        RefPtr<Target> target = targets[i]; // kept alive through its own blast
        if (!target) continue;
        const int s = target->getStatus();
        // A static target on another hook goes with a blast the hook set off, not with one a touch set off.
        if (s == Target::kCollected || s == Target::kDestroyed || (!afterHook && s == Target::kCarried)) continue;
        const Vec2 at = target->getPosition();
        if (Global::isInCircle(at.x, at.y, centre.x, centre.y, kBlastRadius)) target->intersectByBomb(game);
    }
    const std::vector<RefPtr<DynamicTarget>>& movers = game->getDynamicTargets();
    for (size_t i = 0; i < movers.size(); ++i) {
        RefPtr<DynamicTarget> mover = movers[i];
        if (!mover || mover.get() == this) continue;
        const int s = mover->getStatus();
        // Hooked, collected, destroyed and gone movers are passed over, which is what ends a
        // chain: of two carriers 60 points apart, the first sets off the second, and the second
        // finds the first destroyed. A drawn mover, status 6, is still hit.
        if (s >= kHooked && s <= kGone) continue;
        const Vec2 at = mover->getArmature()->getPosition();
        if (Global::isInCircle(at.x, at.y, centre.x, centre.y, kBlastRadius))
            mover->intersectWithTarget(Target::kBarrel, nullptr, game);
    }
}

} // namespace qh
