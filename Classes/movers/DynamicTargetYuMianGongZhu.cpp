/*
 * Runs a walking monster that conceals whatever is near her and wears a ring marking the area.
 * Each tick doAction steps her status, flags the neighbours through hideTarget, then moves or
 * removes the ring in stepPen. canHide links the two effects: setStatus uses it to show the ring
 * or mark it for removal, and doAction uses it to decide on hiding. The ring is removed in two
 * stages, hidden at once by setStatus and taken off its parent by the next stepPen.
 */
#include "Classes/movers/DynamicTargetYuMianGongZhu.h"

#include <array>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr std::array<MonsterAnimations, 3> kAnimations = {{{2, 2, 4, 5}, {3, 3, 6, 7}, {4, 0, 8, 9}}};

const MonsterKind kKind{
    .skeleton = asset::skeleton<"flash/yumiangongzhu/skeleton.xml">(),
    .armature = "yumiangongzhu",
    .width = 47,
    .height = 74,
    .moveSpeed = 7.0,
    .hangOffset = 27,
    .hookedSound = SoundEffect::kYuMianGongZhuHooked,
    .bubble = asset::picture<"duihuakuang/21.png">(),
    .dizzyOffset = 24,
    .speed = 7,
    .speedType = 3,
    .animations = kAnimations,
    .fallback = {-1, 1, 8, 9},
};

constexpr const char* kPenPicture = asset::picture<"gam/g_kuang.png">();
constexpr int kPetElement = 4;
constexpr int kCoins = 20;
constexpr int kPrizeCoins = 700;
constexpr int kRiceProp = 7;
constexpr int kBombProp = 2;

/// Statuses in which she hides what is near and shows her ring.
bool canHide(int status) {
    return status == DynamicTarget::kStill || status == DynamicTarget::kMoving || status == DynamicTarget::kDizzy ||
           status == DynamicTarget::kOnCloud;
}

} // namespace

DynamicTargetYuMianGongZhu::DynamicTargetYuMianGongZhu(int type, double x, double y)
    : DynamicTargetMonster(kId, type, x, y, kKind), pen_(Sprite::create(kPenPicture)) {
    // pen_ is created in the initialiser list and thus exists before setUp;
    // setArmatureByTypeAndStatus uses it without a null check.
    setUp();
    const float width = pen_->getContentSize().width;
    // Stretches the picture to the circle's diameter of 240 points: one 160 wide gets scale 1.5.
    // The test keeps a picture without width from causing a division by zero.
    if (width > 0) pen_->setScale(static_cast<float>(2 * kHideRadius) / width);
}

DynamicTargetYuMianGongZhu::~DynamicTargetYuMianGongZhu() = default;

Sprite* DynamicTargetYuMianGongZhu::getPen() const { return pen_.get(); }

void DynamicTargetYuMianGongZhu::setArmatureByTypeAndStatus(int type) {
    DynamicTargetMonster::setArmatureByTypeAndStatus(type);
    pen_->setPosition(getArmature()->getPosition());
}

void DynamicTargetYuMianGongZhu::setStatus(int status, Hanger* hook) {
    // Refused before the base sees it, so status_ and the ring stay as they are.
    if (status == kSkill) {
        Log::debug("玉面公主技能是移动或者静止时候的状态释放的，没有单独的技能状态");
        return;
    }
    DynamicTargetMonster::setStatus(status, hook);
    // A refused change, a stun and an unknown status leave the ring as it was.
    if (status_ != status || status == kStunned || !isKnownStatus(status)) return;
    // Only a mark until stepPen runs. If a status that can hide follows before then, the mark is
    // cleared and the ring shows again.
    removePen_ = !canHide(status);
    if (pen_) pen_->setVisible(!removePen_);
}

void DynamicTargetYuMianGongZhu::doAction(float dt, HookGame* game) {
    // Goes first because it may change her status or position, and both the hiding and the ring
    // below use the new values.
    stepStatus(dt, game);
    if (canHide(status_) && status_ != kStill) hideTarget(game);
    stepPen();
    if (status_ != kGone) stepBubble(game);
}

void DynamicTargetYuMianGongZhu::stepPen() {
    if (!pen_) return;
    if (removePen_) {
        pen_->removeFromParentAndCleanup(true);
        // With pen_ null, later calls return at the top, setStatus skips the ring and getPen
        // returns null.
        pen_ = nullptr;
        removePen_ = false;
        return;
    }
    pen_->setPosition(getArmature()->getPosition());
}

void DynamicTargetYuMianGongZhu::hideTarget(HookGame* game) {
    // Without a game there are no lists to search.
    if (!game) return;
    const Vec2 centre = getArmature()->getPosition();
    for (const RefPtr<Target>& target : game->getTargets()) {
        // Static targets are measured from their own node, the movers below from their armature.
        // Both are only flagged here, so the lists do not change during the loops.
        if (Global::isInCircle(target->getPositionX(), target->getPositionY(), centre.x, centre.y, kHideRadius))
            game->addHideTarget(target.get());
    }
    for (const RefPtr<DynamicTarget>& mover : game->getDynamicTargets()) {
        // She never hides herself, nor another princess.
        if (mover.get() == this || mover->getId() == kId) continue;
        const Vec2 at = mover->getArmature()->getPosition();
        if (Global::isInCircle(at.x, at.y, centre.x, centre.y, kHideRadius)) game->addHideDynamicTarget(mover.get());
    }
}

void DynamicTargetYuMianGongZhu::getAwards() {
    Global* global = Global::getInstance();
    global->appendPetElementGet(kPetElement, 1);
    global->appendPropAwardGet(0, kCoins);
    // The type's extra comes on top of the 20 coins: kPrize brings 20 and 700, together 720, while
    // a type not listed gets nothing more.
    switch (type_) {
    case kPrize: global->appendPropAwardGet(0, kPrizeCoins); break;
    case kRiceBag: global->appendPropAwardGet(kRiceProp, 1); break;
    case kBombCarrier: global->appendPropAwardGet(kBombProp, 1); break;
    default: break;
    }
}

} // namespace qh
