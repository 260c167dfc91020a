/*
 * Runs a two-phase clock on top of the animal template: while the lotus is still or on a cloud,
 * ticks are counted and the phase flips between burning and quiet. A flip changes the animation,
 * the stored type and, through isFire_, the coins paid. In other statuses the template does the
 * tick and the clock stands still.
 */
#include "Classes/movers/DynamicTargetHuoHuaLian.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"

namespace qh {

namespace {
// The row names no animations because the phase picks them; entering a status therefore leaves the
// current one playing.
constexpr AnimalKind kKind{
    .id = DynamicTargetHuoHuaLian::kId,
    .className = "DynamicTargetHuoHuaLian",
    .file = asset::skeleton<"flash/huolianhua/skeleton.xml">(),
    .armature = "huolianhua",
    .name = "或莲花",
    .width = 50,
    .height = 50,
    .moveSpeed = 0,
    .hangOffset = 2,
    .coins = 50,
    .speed = 7,
    .speedType = 3,
    .hookedSound = SoundEffect::kNone,
    .path = AnimalKind::Path::Bouncer,
    .endTicks = 1,
    .startStatus = DynamicTarget::kStill,
    .refused = AnimalKind::refuse({DynamicTarget::kMoving, DynamicTarget::kDizzy, DynamicTarget::kSkill}),
    .animations = kNoAnimations,
};
constexpr int kBurningAnimation = 0;
constexpr int kQuietAnimation = 2;
constexpr int kFireCoins = 1;
} // namespace

DynamicTargetHuoHuaLian* DynamicTargetHuoHuaLian::create(int type, double x, double y) {
    return makeAutoreleased<DynamicTargetHuoHuaLian>(type, x, y);
}

// Both calls are made here because a virtual call from the base constructor would not reach this
// class's override. The skeleton comes first, since it also sets the status entered next.
DynamicTargetHuoHuaLian::DynamicTargetHuoHuaLian(int type, double x, double y)
    : DynamicTargetAnimal(kKind, type, x, y) {
    setArmatureByTypeAndStatus(type);
    setStatus(status_, nullptr);
}

void DynamicTargetHuoHuaLian::setArmatureByTypeAndStatus(int type) {
    DynamicTargetAnimal::setArmatureByTypeAndStatus(type);
    // The start type stays stored until the clock first turns.
    isFire_ = type == kBombCarrier;
    playAnimation(isFire_ ? kBurningAnimation : kQuietAnimation);
    fireCount_ = 0;
}

void DynamicTargetHuoHuaLian::setYunInformation(int pointIndex, int yunIndex) {
    pointIndex_ = pointIndex;
    yunIndex_ = yunIndex;
}

void DynamicTargetHuoHuaLian::doAction(float dt, HookGame* game) {
    if (status_ == kStill || status_ == kOnCloud) turnFireClock();
    else DynamicTargetAnimal::doAction(dt, game);
}

// The count starts at 0, so a quiet lotus lights on its 540th counted tick and goes out 480 later,
// at 1020.
void DynamicTargetHuoHuaLian::turnFireClock() {
    ++fireCount_;
    if (fireCount_ == (isFire_ ? kBurningTicks : kQuietTicks)) burn(!isFire_);
}

void DynamicTargetHuoHuaLian::burn(bool fire) {
    isFire_ = fire;
    // While it burns the base reactions treat it as a bomb carrier.
    type_ = fire ? kBombCarrier : kPlain;
    playAnimation(fire ? kBurningAnimation : kQuietAnimation);
    fireCount_ = 0;
}

// Phase changes stop once the lotus leaves its resting statuses, so the phase it was caught in
// sets the pay.
void DynamicTargetHuoHuaLian::getAwards() {
    Global::getInstance()->appendPropAwardGet(0, isFire_ ? kFireCoins : kind_.coins);
}

} // namespace qh
