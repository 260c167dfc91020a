/*
 * Runs several kinds of moving target from one table, where a row gives the box, speed, path,
 * award, sounds and refused statuses. create finds the row, builds the figure and enters the
 * starting status; doAction then picks a step by the current status. A caught or drawn target
 * becomes collected, waits out its countdown, pays its award and is gone. setStatus guards every
 * such change, and enterStatus does the work that belongs to it.
 */
#include "Classes/movers/DynamicTargetAnimal.h"

#include "Classes/hook/Hanger.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"

namespace qh {

namespace {

/// The refusal line's end for each status a kind may refuse; null for the others.
const char* refusalOf(int status) {
    switch (status) {
    case DynamicTarget::kStill: return "没有静止状态";
    case DynamicTarget::kMoving: return "没有移动状态";
    case DynamicTarget::kDizzy: return "没有晕眩的状态";
    case DynamicTarget::kSkill: return "没有技能的状态";
    case DynamicTarget::kOnCloud: return "没有被云装载的状态";
    default: return nullptr;
    }
}

using Path = AnimalKind::Path;
constexpr int kEnd = DynamicTarget::kEndTicks;
constexpr int kMoving = DynamicTarget::kMoving;
constexpr int kStill = DynamicTarget::kStill;
constexpr unsigned kAnimalRefuses = AnimalKind::refuse({kStill, DynamicTarget::kSkill, DynamicTarget::kOnCloud});
constexpr unsigned kStillRefuses = AnimalKind::refuse(
    {kMoving, DynamicTarget::kDizzy, DynamicTarget::kSkill, DynamicTarget::kOnCloud});

constexpr AnimalKind::Animations kTemplate{0, 0, 1, 2, 1, 1};

// The spider paces as the bat does. The golden and the stone stand still, each in a
// skeleton file of its own, with the box of its picture.
constexpr AnimalKind kKinds[] = {
    // id, class, skeleton file, armature, name,
    //     w, h, speed, hang, coins, weight, sound, path, end ticks, start, refused, animations
    {5007, "DynamicTargetXiaoChouYu", asset::skeleton<"flash/xiaochouyu/skeleton.xml">(), "xiaochouyu", "小丑鱼", 50,
     50, 5.0, 0, 120, 4, 2, SoundEffect::kXiaoChouYuHooked, Path::Glide, kEnd, kMoving, kAnimalRefuses, kTemplate},
    {5008, "DynamicTargetBrid", asset::skeleton<"flash/niao/skeleton.xml">(), "niao", "鸟", 50, 50, 5.0, 0, 160, 4, 2,
     SoundEffect::kBridHooked, Path::Glide, kEnd, kMoving, kAnimalRefuses, kTemplate},
    {5013, "DynamicTargetBat", asset::skeleton<"flash/bianfu/skeleton.xml">(), "bianfu", "蝙蝠", 50, 50, 4.0, 5, 160, 4,
     2, SoundEffect::kBatHooked, Path::Bouncer, kEnd, kMoving, kAnimalRefuses, kTemplate},
    {5014, "DynamicTargetSpider", asset::skeleton<"flash/zhizhu/skeleton.xml">(), "zhizhu", "蜘蛛", 50, 50, 4.0, 30,
     160, 4, 2, SoundEffect::kNone, Path::Bouncer, kEnd, kMoving, kAnimalRefuses, kTemplate},
    {5011, "DynamicTargetGolden", asset::skeleton<"flash/bajie.xml">(), "bajie", "金块", 60, 80, 0, 30, 150, 7, 2,
     SoundEffect::kNone, Path::Bouncer, 1, kStill, kStillRefuses, kTemplate},
    {5012, "DynamicTargetStone", asset::skeleton<"flash/shikuai.xml">(), "shikuai", "石块", 60, 80, 0, 30, 50, 7, 2,
     SoundEffect::kNone, Path::Bouncer, 1, kStill, kStillRefuses, kTemplate},
};

bool isRefused(const AnimalKind& kind, int status) {
    // Bit n stands for status n: with statuses 0, 8 and 9 refused the mask is 769, and 769 >> 8 is
    // 3, whose low bit is set. The range check keeps the shift valid; a number outside it is not
    // refused here.
    return status >= 0 && status < 32 && (kind.refused >> status & 1u) != 0;
}

} // namespace

const AnimalKind* DynamicTargetAnimal::kindOf(int id) {
    for (const AnimalKind& kind : kKinds) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

DynamicTargetAnimal* DynamicTargetAnimal::create(int id, int type, double x, double y) {
    const AnimalKind* kind = kindOf(id);
    // An id without a row yields null, so the caller has to check the result.
    if (!kind) return nullptr;
    DynamicTargetAnimal* animal = makeAutoreleased<DynamicTargetAnimal>(*kind, type, x, y);
    animal->setArmatureByTypeAndStatus(type);
    // The starting status is already stored, but its entry action has not run. Entering it again
    // starts the animation and sets canCarried_. A row must therefore not refuse its own starting
    // status, or this call would do nothing.
    animal->setStatus(animal->status_, nullptr);
    return animal;
}

DynamicTargetAnimal::DynamicTargetAnimal(const AnimalKind& kind, int type, double x, double y)
    : DynamicTarget(kind.id, type, x, y), kind_(kind) {
    width_ = kind.width;
    height_ = kind.height;
    // The level gives the lower-left corner, while the rest of the code works with the centre: x
    // 100 with a width of 50 becomes 125. The figure is built later, at this centre.
    currX_ += width_ / 2;
    currY_ += height_ / 2;
}

void DynamicTargetAnimal::setArmatureByTypeAndStatus(int type) {
    if (kind_.file) buildArmature(kind_.file, kind_.armature);
    type_ = type;
    // Both are written directly, so no refusal, log or entry action comes into play while the
    // target is being set up.
    status_ = lastStatus_ = kind_.startStatus;
    moveSpeed_ = kind_.moveSpeed;
    hangOffset_ = kind_.hangOffset;
}

void DynamicTargetAnimal::setAngle() {
    if (kind_.path == AnimalKind::Path::Glide) setAngle2();
    else setAngle1();
}

void DynamicTargetAnimal::setStatus(int status, Hanger* hook) {
    if (isRefused(kind_, status)) {
        if (const char* line = refusalOf(status)) Log::debug("%s%s", kind_.name, line);
        return;
    }
    if (!isKnownStatus(status)) {
        Log::error("moving target %d: unknown status %d, taken with no entry action", id_, status);
    }
    // An ended target accepts only kGone. Without this, a second hit during the countdown could
    // restart it, or turn a destroyed target into a collected one that pays.
    if (hasEnded() && status != kGone) {
        Log::debug("moving target %d has ended (status %d); status %d ignored", id_, status_, status);
        return;
    }
    // The entry action runs before the status is stored, so status_ still holds the old status
    // inside it.
    enterStatus(status, hook);
    storeStatus(status);
}

void DynamicTargetAnimal::enterStatus(int status, Hanger* hook) {
    const AnimalKind::Animations& shown = kind_.animations;
    switch (status) {
    case kStill:
    case kOnCloud:
        play(shown.still);
        canCarried_ = true;
        break;
    case kMoving:
        play(shown.moving);
        canCarried_ = true;
        break;
    case kHooked:
        play(shown.hooked);
        hangFigure();
        if (kind_.hookedSound >= 0) { SoundEffect::play(kind_.hookedSound); }
        canCarried_ = false;
        break;
    case kCollected:
    case kDestroyed:
        play(shown.ended);
        countdown_ = kind_.endTicks;
        canCarried_ = false;
        break;
    case kGone:
        figure()->setVisible(false);
        canCarried_ = false;
        break;
    case kDrawn:
        // Without a hook the earlier offset stays in force; if none was ever measured it is zero,
        // and the target is drawn in on the spot.
        if (hook) measureDrawOffset(*hook, hangOffset_);
        play(shown.drawn);
        canCarried_ = false;
        break;
    case kDizzy:
        play(shown.dizzy);
        canCarried_ = true;
        break;
    // Statuses without a case here, such as kSkill and kStunned, are stored with the animation and
    // canCarried_ left as they were.
    default: break;
    }
}

void DynamicTargetAnimal::hangFigure() {
    Node* shown = figure();
    // A hook at 270 leaves the figure upright, and one at 300 turns it by -30. The angle is read
    // once, on the catch.
    if (Hanger* hook = getHanger()) shown->setRotation(static_cast<float>(270 - hook->getAngle()));
    shown->setLocalZOrder(kHookedZOrder);
}

void DynamicTargetAnimal::doAction(float dt, HookGame*) {
    switch (status_) {
    case kMoving: moveStep(dt); break;
    case kHooked: followHook(); break;
    case kCollected:
    case kDestroyed: endStep(); break;
    case kDrawn: drawStep(); break;
    // Still, dizzy and gone targets take no step. A dizzy one stays so until something outside
    // this method changes its status.
    default: break;
    }
}

void DynamicTargetAnimal::moveStep(float dt) {
    if (pointCount_ == 0) return;
    if (kind_.path == AnimalKind::Path::Glide) actionMove2(dt);
    else actionMove();
}

void DynamicTargetAnimal::followHook() {
    Hanger* hook = getHanger();
    if (hook && hook->getStatus() != Hanger::kSwinging) {
        double x = 0, y = 0;
        hangPoint(*hook, hangOffset_, x, y);
        // Only the figure moves with the hook; currX_ and currY_ keep the place where the target
        // was caught.
        place(x, y);
        return;
    }
    // Back at rest, or the hook itself is gone: the catch has landed.
    setStatus(kCollected, nullptr);
    // The hook is emptied only if it still holds this target, so another catch is not dropped by
    // mistake.
    if (hook && hook->getGrabbedCatch() == this) hook->letGo();
}

void DynamicTargetAnimal::drawStep() {
    Global* global = Global::getInstance();
    // Here f is the share of the way still to go. With a reach of 200, a distance of 100 and a
    // scale of 0.6 it is 0.3, so 70 percent of the offset is covered. getDistance must have run
    // before, since a distance_ of 0 collects the target at once.
    const double reach = global->getJewelSkillDistance();
    // A skill that measured no distance has nothing to draw in: the target has arrived.
    const double f = reach > 0 ? distance_ / reach * global->getJewelSkillScale() : 0;
    if (f < 0.1) setStatus(kCollected, nullptr);
    place(currX_ + drawOffsetX_ * (1 - f), currY_ + drawOffsetY_ * (1 - f));
}

void DynamicTargetAnimal::endStep() {
    // A countdown of 20 ends on the twentieth tick, and one of 1 on the first. The award is paid
    // before kGone is set, while status_ still tells collected from destroyed.
    if (--countdown_ > 0) return;
    if (status_ == kCollected) getAwards();
    setStatus(kGone, nullptr);
}

void DynamicTargetAnimal::getAwards() { Global::getInstance()->appendPropAwardGet(0, kind_.coins); }

void DynamicTargetAnimal::place(double x, double y) {
    figure()->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void DynamicTargetAnimal::play(int index) {
    // The kKeep index leaves the current animation running, where playing it again would restart
    // it.
    if (armature_ && index != AnimalKind::kKeep) playAnimation(index);
}

} // namespace qh
