/*
 * Drives a walking monster that takes two counted hits to catch. doIntersectWithHanger counts the
 * hits: the first goes to bounce or to the burn, the second to the base catch. bounce puts him in
 * kStunned, and doAction then sends his ticks to stepStun instead of stepStatus until the stun has
 * run out. setStatus prepares the stun and remembers a cloud ride, from which stepStun picks the
 * status he goes back to.
 */
#include "Classes/movers/DynamicTargetNiuMoWang.h"

#include <array>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DizzySpecialEffect.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"

namespace qh {

namespace {

constexpr std::array<MonsterAnimations, 1> kAnimations = {{{4, 0, 3, 4}}};

const MonsterKind kKind{
    .skeleton = asset::skeleton<"flash/niumowang/skeleton.xml">(),
    .armature = "niumowang",
    .width = 60,
    .height = 100,
    .moveSpeed = 3.0,
    .hangOffset = 40,
    .hookedSound = SoundEffect::kNiuMoWangHooked,
    .bubble = asset::picture<"duihuakuang/22.png">(),
    .dizzyOffset = -18,
    .speed = 15,
    .speedType = 4,
    .animations = kAnimations,
    .fallback = {-1, 1, 3, 4},
    .eatAnimation = 2,
};

constexpr int kStunAnimation = 3;
constexpr int kPetElement = 5;
constexpr int kCoins = 50;
constexpr int kEmptyPull = 3;

} // namespace

DynamicTargetNiuMoWang::DynamicTargetNiuMoWang(int type, double x, double y)
    : DynamicTargetMonster(kId, type, x, y, kKind) {
    setUp();
}

void DynamicTargetNiuMoWang::setStatus(int status, Hanger* hook) {
    DynamicTargetMonster::setStatus(status, hook);
    // A status_ that differs from the request means the base did not take the change, so no stun
    // may be set up for it.
    if (status_ != status) return;
    // Noted on entry because kStunned later overwrites status_, and stepStun could no longer tell
    // that he had been riding.
    if (status == kOnCloud) wasOnCloud_ = true;
    if (status != kStunned) return;
    playAnimation(kStunAnimation);
    if (dizzyEffect_) dizzyEffect_->setVisible(true);
    canCarried_ = true;
    stunTicks_ = 0;
}

void DynamicTargetNiuMoWang::doAction(float dt, HookGame* game) {
    if (status_ == kStunned) stepStun(dt, game);
    else stepStatus(dt, game);
    if (status_ != kGone) stepBubble(game);
}

void DynamicTargetNiuMoWang::stepStun(float dt, HookGame* game) {
    // The count starts at 0 and rises before the test: ticks 1 to 179 reach stepDizzy, and tick
    // 180 ends the stun without it.
    if (++stunTicks_ >= kStunTicks) {
        setStatus(wasOnCloud_ ? kOnCloud : kMoving, nullptr);
        return;
    }
    stepDizzy(dt, game);
}

void DynamicTargetNiuMoWang::doIntersectWithHanger(HookGame* game, Hanger* hook) {
    // The rake is tested before the count, so it collects him at any hit count and is not a hit
    // itself.
    if (hook->getFunctionType() == Hanger::kRake) {
        setStatus(kCollected, hook);
        return;
    }
    ++hitCount_;
    // From the third hit on neither branch applies, and the hook has no effect on him here.
    if (hitCount_ == 2) {
        DynamicTarget::doIntersectWithHanger(game, hook);
    } else if (hitCount_ == 1) {
        if (hook->getFunctionType() == Hanger::kFireHook) burnBy(game, hook);
        else bounce(game, hook);
    }
}

void DynamicTargetNiuMoWang::bounce(HookGame* game, Hanger* hook) {
    // Must come before the pull starts, because the weight rule below relies on the hook holding
    // nothing.
    hook->letGo();
    // Both changes count toward the combo. The hook keeps the weight it has: it holds nothing,
    // so no weight of 0 and no divisor of 0 reach its pull.
    hook->setStatus(Hanger::kPulling);
    hook->setStatus(Hanger::kReturning);
    if (game) game->setRoleStatus(kEmptyPull);
    setStatus(kStunned, nullptr);
}

void DynamicTargetNiuMoWang::reactToTouch(int targetId, Target* target, HookGame*) {
    if (targetId != Target::kBarrel) eat(target);
}

void DynamicTargetNiuMoWang::getAwards() {
    Global::getInstance()->appendPetElementGet(kPetElement, 1);
    Global::getInstance()->appendPropAwardGet(0, kCoins);
}

} // namespace qh
