/*
 * Runs a clam that opens and closes while it holds a pearl, which is a catch of its own. In
 * kStill, doAction goes through stillStep, which turns the clock, notices when the pearl has been
 * hooked away and ticks it; in other statuses the clock stands but a pearl that has left is still
 * ticked. isOpen_ decides whether a hook meets the clam or the pearl, and whether a draw takes the
 * pearl along. isHaveShell_ turns false as soon as the pearl leaves, while shell_ stays set until
 * dropPearl, so the two must not be mixed up.
 */
#include "Classes/movers/DynamicTargetPearlShell.h"

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HitBox.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"

namespace qh {

namespace {
constexpr AnimalKind kKind{
    .id = DynamicTargetPearlShell::kId,
    .className = "DynamicTargetPearlShell",
    .file = asset::skeleton<"flash/beike/skeleton.xml">(),
    .armature = "dabeike",
    .name = "珍珠贝",
    .width = 50,
    .height = 50,
    .moveSpeed = 0,
    .hangOffset = 22,
    .coins = 50,
    .speed = 7,
    .speedType = 3,
    .hookedSound = SoundEffect::kNone,
    .path = AnimalKind::Path::Bouncer,
    .endTicks = 1,
    .startStatus = DynamicTarget::kStill,
    .refused = AnimalKind::refuse(
        {DynamicTarget::kMoving, DynamicTarget::kDizzy, DynamicTarget::kSkill, DynamicTarget::kOnCloud}),
    .animations = kNoAnimations,
};
constexpr int kClosedAnimation = 0;
constexpr int kOpeningAnimation = 1;
constexpr int kOpenAnimation = 2;
constexpr int kEmptyAnimation = 3;

// A range test, so it depends on the numeric order of the status constants: whatever lies from
// kHooked to kGone counts as having left.
bool hasLeftClam(int pearlStatus) {
    return pearlStatus >= DynamicTarget::kHooked && pearlStatus <= DynamicTarget::kGone;
}
} // namespace

DynamicTargetPearlShell* DynamicTargetPearlShell::create(int, double x, double y) {
    return makeAutoreleased<DynamicTargetPearlShell>(x, y);
}

DynamicTargetPearlShell::DynamicTargetPearlShell(double x, double y)
    : DynamicTargetAnimal(kKind, DynamicTarget::kPlain, x, y), shell_(DynamicTargetShell::create(x, y)) {
    // Both calls stand in this constructor because virtual calls made from a base constructor
    // would not reach the overrides of this class.
    setArmatureByTypeAndStatus(DynamicTarget::kPlain);
    setStatus(status_, nullptr);
}

DynamicTargetPearlShell::~DynamicTargetPearlShell() = default;

Node* DynamicTargetPearlShell::getShell() const { return shell_ ? shell_->getShellSprite() : nullptr; }

void DynamicTargetPearlShell::enterStatus(int status, Hanger* hook) {
    DynamicTargetAnimal::enterStatus(status, hook);
    switch (status) {
    case kStill:
        // Entering kStill starts a fresh closed phase, with the full closed time ahead.
        isOpen_ = false;
        openCloseCount_ = 0;
        playAsDesigned(kClosedAnimation);
        hidePearl();
        break;
    case kHooked: playAsDesigned(kClosedAnimation); break;
    case kDrawn:
        // A closed clam leaves the pearl's status alone, so only an open one takes it along into
        // kDrawn.
        if (shell_ && isOpen_) shell_->setStatus(kDrawn, hook);
        break;
    default: break;
    }
}

void DynamicTargetPearlShell::doAction(float dt, HookGame* game) {
    // Taken before the steps, which may change status_. endStep therefore runs only in a tick that
    // began in kCollected or kDestroyed, not in the one that reaches them.
    const int was = status_;
    switch (was) {
    case kStill: stillStep(dt, game); return;
    case kHooked: followHook(); break;
    case kDrawn: drawStep(); break;
    default: break;
    }
    // Off status 0 the clock stands, but a pearl that has left the clam on a hook still lands and is paid.
    tickPearl(dt, game);
    if (was == kCollected || was == kDestroyed) endStep();
    if (status_ == kGone) dropPearl();
}

void DynamicTargetPearlShell::stillStep(float dt, HookGame* game) {
    if (shell_) {
        if (isHaveShell_) turnClock();
        // Runs once for a pearl: clearing isHaveShell_ stops the clock and keeps the empty
        // animation from being restarted on later ticks.
        if (isHaveShell_ && hasLeftClam(shell_->getStatus())) {
            isHaveShell_ = false;
            openCloseCount_ = 0;
            isOpen_ = false;
            playAsDesigned(kEmptyAnimation);
        }
        tickPearl(dt, game);
    } else {
        playAsDesigned(kClosedAnimation);
    }
    if (pointCount_ != 0) actionMove();
}

// Counts the ticks of the current phase and turns the clam when the limit is passed. Closed,
// counts 1 to 180 return early and tick 181 opens it; open, count 20 starts the loop and tick 481
// closes it. The count goes back to 0 at each turn, so both phases measure from their own start.
void DynamicTargetPearlShell::turnClock() {
    ++openCloseCount_;
    if (isOpen_) {
        if (openCloseCount_ == kOpenLoopTick) playAnimation(kOpenAnimation);
        if (openCloseCount_ <= kOpenTicks) return;
        openCloseCount_ = 0;
        isOpen_ = false;
        playAsDesigned(kClosedAnimation);
    } else {
        if (openCloseCount_ <= kClosedTicks) return;
        openCloseCount_ = 0;
        isOpen_ = true;
        SoundEffect::play(SoundEffect::kClamOpens);
        playAsDesigned(kOpeningAnimation);
    }
    // Reached on both turns, opening included: the picture stays hidden in the clam and is shown
    // by the pearl itself once it is hooked.
    hidePearl();
}

void DynamicTargetPearlShell::tickPearl(float dt, HookGame* game) {
    // A pearl in the clam, or drawn with it by a gem skill, goes with the clam.
    if (!shell_ || !hasLeftClam(shell_->getStatus())) return;
    shell_->doAction(dt, game);
    // The pearl can reach kGone inside its own doAction just above, so it is taken away in the
    // same tick.
    if (shell_->getStatus() != kGone) return;
    dropPearl();
    isHaveShell_ = false;
}

void DynamicTargetPearlShell::dropPearl() {
    if (!shell_) return;
    // Must happen while shell_ is still set, or the hook would go on holding a pearl the clam has
    // given up. The comparison spares a hook that has something else in its grip by now.
    if (Hanger* hook = shell_->getHanger(); hook && hook->getGrabbedCatch() == shell_.get()) hook->letGo();
    shell_->getShellSprite()->removeFromParentAndCleanup(true);
    shell_ = nullptr;
}

void DynamicTargetPearlShell::getAwards() {
    Global* global = Global::getInstance();
    global->appendPropAwardGet(0, kind_.coins);
    // The flag is stored only for an open clam. With it set and the pearl still here, the payment
    // is 50 and 600, together 650 coins, in two entries.
    if (shell_ && isGetValueWithShell_) global->appendPropAwardGet(0, shell_->getKind().coins);
}

void DynamicTargetPearlShell::doIntersectWithHanger(HookGame* game, Hanger* hook) {
    // A clam whose pearl is gone is caught like a closed one.
    if (!isOpen_ || !shell_) {
        DynamicTarget::doIntersectWithHanger(game, hook);
        return;
    }
    const Rect pearl = HitBox::of(*shell_->getShellSprite(), shell_->getWidth(), shell_->getHeight());
    // A hook that touches the open clam but misses the pearl's box passes without effect.
    if (HitBox::of(*hook).intersectsRect(pearl)) shell_->doIntersectWithHanger(game, hook);
}

void DynamicTargetPearlShell::playAsDesigned(int index) {
    if (armature_) armature_->getAnimation()->playWithIndex(index);
}

void DynamicTargetPearlShell::hidePearl() {
    if (shell_) shell_->getShellSprite()->setVisible(false);
}

} // namespace qh
