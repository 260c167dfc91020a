/*
 * Runs a level object from lying idle to being paid or destroyed. Its id picks a row of one table,
 * and picture, weight, coins and prop are looked up through that row, so changing the id changes
 * them together. A hook's touch or a blast sets the status, and doAction then follows the hook,
 * flies towards it or plays the idle shine according to that status. Barrels pass their blast on
 * through the game's lists, which is why a target is marked destroyed before its neighbours are
 * reached.
 */
#include "Classes/hook/Target.h"

#include <cmath>
#include <cstdio>

#include "Classes/hook/Catch.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/Texture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace qh {

namespace {

constexpr int kNoProp = -1;
constexpr int kCarriedZ = 997;
constexpr int kShineFrames = 4;
constexpr float kShineSeconds = 0.5f;

struct Kind {
    int type; // TargetType, indexes Global's coin multipliers
    const char* picture;
    // Points added to the hook's own reach, so the centre of a larger picture hangs further out.
    float hangOffset;
    int weight;
    int speedType;
    int coins;
    int prop;          // PropId raised by one when paid, or kNoProp
    const char* shine; // pattern of the shine frames, or null
};

// Rows by TargetId 4001..4017. The chest's coins are drawn when it is paid.
const Kind kKinds[] = {
    {7, asset::picture<"tmx/goods_001.png">(), 15, 0, 2, 1, kNoProp, nullptr},
    {8, asset::picture<"tmx/goods_002.png">(), 22, 9, 3, 300, kNoProp, nullptr},
    {0, asset::picture<"effect/xiaohj/xiaohj1.png">(), 8, 4, 2, 50, kNoProp,
     asset::pictures<"effect/xiaohj/xiaohj%d.png", 1, kShineFrames>()},
    {0, asset::picture<"effect/zhonghj/zhonghj1.png">(), 24, 7, 3, 100, kNoProp,
     asset::pictures<"effect/zhonghj/zhonghj%d.png", 1, kShineFrames>()},
    {0, asset::picture<"effect/dahj/dahj1.png">(), 36, 10, 4, 250, kNoProp,
     asset::pictures<"effect/dahj/dahj%d.png", 1, kShineFrames>()},
    {1, asset::picture<"tmx/goods_006.png">(), 8, 6, 2, 10, kNoProp, nullptr},
    {1, asset::picture<"tmx/goods_007.png">(), 24, 9, 3, 20, kNoProp, nullptr},
    {1, asset::picture<"tmx/goods_008.png">(), 36, 15, 4, 50, kNoProp, nullptr},
    {2, asset::picture<"effect/zuanshi/zuanshi1.png">(), 6, 4, 2, 700, kNoProp,
     asset::pictures<"effect/zuanshi/zuanshi%d.png", 1, kShineFrames>()},
    {3, asset::picture<"tmx/goods_025.png">(), 6, 4, 2, 5, kNoProp, nullptr},
    {4, asset::picture<"tmx/goods_026.png">(), 20, 7, 3, 30, kNoProp, nullptr},
    {5, asset::picture<"tmx/goods_020.png">(), 9, 4, 2, 50, 9, nullptr},
    {5, asset::picture<"tmx/goods_021.png">(), 9, 4, 2, 50, 10, nullptr},
    {5, asset::picture<"tmx/goods_022.png">(), 6, 4, 2, 50, 11, nullptr},
    {5, asset::picture<"tmx/goods_023.png">(), 6, 4, 2, 50, 12, nullptr},
    {5, asset::picture<"tmx/goods_024.png">(), 0, 4, 2, 50, 13, nullptr},
    {6, asset::picture<"tmx/goods_010.png">(), 4, 4, 2, 0, 7, nullptr},
};
// A row added or dropped without moving the id range stops the build; rows in the wrong order
// would still pass.
static_assert(std::size(kKinds) == Target::kLastId - Target::kFirstId + 1);

// The id is turned into a row number: 4009 gives row 8, the diamond. Ids outside the range give
// null, which callers must handle.
const Kind* kindOf(int id) { return Target::isKnownId(id) ? &kKinds[id - Target::kFirstId] : nullptr; }

constexpr int kFirstGemProp = 9;
constexpr int kLastGemProp = 13;

} // namespace

Target* Target::create(double x, double y, int id, int pointIndex, int yunIndex) {
    if (!isKnownId(id)) {
        Log::error("Target: unknown typeid %d at (%.0f, %.0f); no target made", id, x, y);
        return nullptr;
    }
    Target* target = makeAutoreleased<Target>(id, pointIndex, yunIndex);
    if (!target) return nullptr;
    // The constructor has set the picture by now, so its size is known. A 40 by 30 picture placed
    // at (100, 50) gets its centre at (120, 65).
    const Size size = target->getContentSize();
    target->startX_ = x + size.width / 2;
    target->startY_ = y + size.height / 2;
    target->setPosition(static_cast<float>(target->startX_), static_cast<float>(target->startY_));
    return target;
}

Target::Target(int id, int pointIndex, int yunIndex) : id_(id), yunIndex_(yunIndex), pointIndex_(pointIndex) {
    initById();
}

void Target::initById() {
    isShining_ = true;
    shineFrame_ = 0;
    shineFrameCount_ = 0;
    shineElapsed_ = 0;
    shineId_ = -1;
    const Kind* kind = kindOf(id_);
    if (!kind) return;
    setTexture(kind->picture);
    hangOffset_ = kind->hangOffset;
    if (kind->shine) {
        shineFrameCount_ = kShineFrames;
        shineId_ = id_;
        // Made only for kinds with shine frames and kept through later exchanges, so a stone
        // turned to gold has no sparkle node and shine() leaves it still.
        exchangeBing_ = TargetExchangeBing::create();
        addChild(exchangeBing_.get());
    }
}

int Target::getTypeById() const {
    const Kind* kind = kindOf(id_);
    return kind ? kind->type : -1;
}

int Target::getSpeed() const {
    const Kind* kind = kindOf(id_);
    return kind ? kind->weight : 0;
}

int Target::getSpeedType() const {
    const Kind* kind = kindOf(id_);
    return kind ? kind->speedType : 0;
}

// Goes from the hook's position along its angle by the reach. At 270 degrees the radians are a
// quarter turn, cosine 0 and sine 1, so the target hangs straight below the hook.
Vec2 Target::hangingPoint(const Hanger& hook) const {
    const double reach = hook.getDistanceToRope() + hangOffset_;
    const double radians = (hook.getAngle() - 180) / 180 * Global::kPi;
    return {static_cast<float>(hook.getCurrX() - reach * std::cos(radians)),
            static_cast<float>(hook.getCurrY() - reach * std::sin(radians))};
}

void Target::setStatus(int status, Hanger* hook) {
    status_ = status;
    // The flight's start and vector are fixed once, here. getDistance() must be called afterwards,
    // since it alone fills distance_; while that is 0, the next step ends the flight at once.
    if (status == kDrawn && hook) {
        startX_ = getPositionX();
        startY_ = getPositionY();
        const Vec2 end = hangingPoint(*hook);
        flightX_ = end.x - startX_;
        flightY_ = end.y - startY_;
    }
    canCarry_ = status == kIdle || status == kOnCloud;
    if (status != kCarried) return;
    // The same id is applied again to bring back the whole picture, as the idle shine may have
    // left one of its frames on show.
    exchangeBitmapAndId(id_);
    if (exchangeBing_) exchangeBing_->setVisible(false);
    setLocalZOrder(kCarriedZ);
    // Needs hanger_ to be set beforehand. A hook at 270 degrees gives rotation 0, an upright
    // picture.
    if (Hanger* carrier = hanger_.get()) setRotation(static_cast<float>(270 - carrier->getAngle()));
}

void Target::doAction(float dt, HookGame* game) {
    if (status_ == kCarried) {
        Hanger* hook = hanger_.get();
        if (!hook) {
            // The hook went with its owner: the catch drops where it is and can be caught again.
            setStatus(kIdle, nullptr);
        } else if (hook->getStatus() == Hanger::kSwinging) {
            // A hook that swings again has finished its pull, so the catch is marked collected
            // before the hook lets go of it.
            setStatus(kCollected, nullptr);
            hook->letGo();
        } else {
            setPosition(hangingPoint(*hook));
        }
    } else if (status_ == kDrawn) {
        const double reach = Global::getInstance()->getJewelSkillDistance();
        // v is the part of the flight still to go: at 0.25 the target stands three quarters of the
        // way along. Below 0.1 it counts as collected.
        double v = distance_ / reach * Global::getInstance()->getJewelSkillScale();
        // A reach of 0 would give infinity or NaN; taking v as 0 ends the flight at the hook
        // instead.
        if (!std::isfinite(v) || reach <= 0) v = 0;
        if (v < 0.1) setStatus(kCollected, nullptr);
        setPosition(static_cast<float>(startX_ + flightX_ * (1 - v)), static_cast<float>(startY_ + flightY_ * (1 - v)));
    } else if (status_ == kIdle || status_ == kOnCloud) {
        shine(dt);
    }
    // Stepped in every status, because the flash mostly plays on a target that is already carried.
    if (exchangeEffect_ && exchangeEffect_->doAction(dt)) {
        removeChild(exchangeEffect_.get());
        exchangeEffect_.reset();
    }
}

void Target::getAwards() {
    const Kind* kind = kindOf(id_);
    if (!kind) return;
    // The chest adds a remainder of at most 200 to its 300, so a remainder of 150 pays 450.
    const int coins = id_ == kChest ? kind->coins + Random::shared().next() % 201 : kind->coins;
    Global* global = Global::getInstance();
    // Type and coins are those of the current id, so an exchanged target pays as what it has
    // become.
    global->appendPropAwardGet(kind->type, 0, coins);
    if (kind->prop != kNoProp) global->appendPropAwardGet(kind->prop, 1);
}

float Target::getDistance() {
    distance_ = static_cast<float>(std::sqrt(flightX_ * flightX_ + flightY_ * flightY_));
    return distance_;
}

void Target::grab(HookGame* game, Hanger* hook) {
    // Set before setStatus, which reads hanger_ to turn the picture to the hook's angle.
    hanger_ = hook;
    hook->grab(this);
    setStatus(kCarried, hook);
    hook->setStatus(Hanger::kPulling);
    game->setRoleStatus(2);
}

int Target::missingGemId(HookGame* game) {
    const int prop = game->getMinUnhavingJewelId();
    // Prop 9 gives id 4012 and prop 13 gives 4016, the first and last gem rows.
    if (prop >= kFirstGemProp && prop <= kLastGemProp) return kGemBase + prop;
    Log::error("Target: smallest missing gem %d is no gem; the blue gem is given", prop);
    return kGemBase + kFirstGemProp;
}

// The barrel is settled first, as only the ice hook and the gem hook can carry it; with any other
// hook it explodes. For the rest, the rake collects on the spot, the fire hook destroys, and the
// remaining hooks grab.
void Target::intersectByHanger(HookGame* game, Hanger* hook) {
    if (!game || !hook) return;
    const int function = hook->getFunctionType();
    if (id_ == kBarrel) {
        if (function == Hanger::kIceHook) {
            grab(game, hook);
        } else if (function == Hanger::kGemHook) {
            grab(game, hook);
            exchangeBitmapAndId(missingGemId(game));
            addEffect();
        } else {
            game->addExplode(HookGame::kBarrelExplode, getPositionX(), getPositionY());
            // The rake keeps its status and goes on; other hooks that set off the barrel are sent
            // back empty.
            if (function != Hanger::kRake) {
                hook->setStatus(Hanger::kReturning);
                game->setRoleStatus(3);
            }
            // Must come before explodeBarrel: a second barrel in reach blasts back, and it skips
            // this one only because it is already destroyed.
            status_ = kDestroyed;
            canCarry_ = false;
            explodeBarrel(game);
        }
        return;
    }
    if (function == Hanger::kRake) {
        setStatus(kCollected, hook);
        game->addExplode(HookGame::kCatchExplode, hook->getCurrX(), hook->getCurrY());
    } else if (function == Hanger::kFireHook) {
        game->addExplode(HookGame::kFireExplode, hook->getCurrX(), hook->getCurrY());
        hook->setStatus(Hanger::kPulling);
        Global::getInstance()->setContinuesCount(-1);
        hook->setStatus(Hanger::kReturning);
        game->setRoleStatus(3);
        setStatus(kDestroyed, hook);
    } else {
        // Grabbed under the old id first, then exchanged, so the flash is centred on the new
        // picture.
        grab(game, hook);
        if (getTypeById() == kStoneType && function == Hanger::kTangHook) {
            exchangeBitmapAndId(id_ - 3);
            addEffect();
        } else if (function == Hanger::kGemHook) {
            exchangeBitmapAndId(missingGemId(game));
            addEffect();
        }
    }
}

void Target::intersectByBomb(HookGame* game) {
    // Marking it first ends the chain between two barrels that lie in each other's reach.
    setStatus(kDestroyed, nullptr);
    if (id_ == kBarrel && game) {
        game->addExplode(HookGame::kBarrelExplode, getPositionX(), getPositionY());
        explodeBarrel(game);
    }
}

void Target::intersectWithTarget(int, Target* target, HookGame* game) {
    // The id is ignored; a null target is the sign of a blast.
    if (!target) intersectByBomb(game);
}

void Target::explodeBarrel(HookGame* game) {
    const Vec2 centre = getPosition();
    const std::vector<RefPtr<Target>>& targets = game->getTargets();
    // Size and entry are read anew on each turn and the RefPtr holds the neighbour, so a reaction
    // that changes the list leaves no stale iterator or freed target behind.
    for (size_t i = 0; i < targets.size(); ++i) {
        RefPtr<Target> other = targets[i];
        if (!other || other.get() == this) continue;
        const int s = other->getStatus();
        if (s == kCarried || s == kCollected || s == kDestroyed) continue;
        if (Global::isInCircle(centre.x, centre.y, other->getPositionX(), other->getPositionY(), kBlastRadius))
            other->intersectByBomb(game);
    }
    for (size_t i = 0; i < game->getCatchCount(); ++i) {
        Catch* mover = game->getCatchAt(i);
        if (!mover) continue;
        RefPtr<Node> kept(mover->asNode()); // alive through its own reaction
        const int s = mover->getStatus();
        // Relies on the Catch statuses from kHooked to kGone being consecutive numbers; movers in
        // that span are left out of the blast.
        if (s >= Catch::kHooked && s <= Catch::kGone) continue;
        const Vec2 at = mover->getArmature()->getPosition();
        if (Global::isInCircle(centre.x, centre.y, at.x, at.y, kBlastRadius))
            mover->intersectWithTarget(kBarrel, nullptr, game);
    }
}

void Target::exchangeBitmapAndId(int id) {
    // Stored even for an unknown id, while picture and hang offset then stay as they were; type
    // reads as -1 and weight as 0 from there on.
    id_ = id;
    if (const Kind* kind = kindOf(id)) hangOffset_ = kind->hangOffset;
    exchangeBitmap(id);
}

void Target::exchangeBitmap(int id) {
    const Kind* kind = kindOf(id);
    if (!kind) return;
    setTexture(kind->picture);
    // shine() goes by this id, so exchanging to a kind without shine frames also stops the
    // shining.
    shineId_ = id;
}

void Target::addEffect() {
    // A flash still running is replaced, so two never overlap and the new one starts from its
    // first frame.
    if (exchangeEffect_) removeChild(exchangeEffect_.get());
    exchangeEffect_ = TargetExchangeEffect::create();
    if (!exchangeEffect_) return;
    const Size size = getContentSize();
    exchangeEffect_->setPosition(size.width / 2, size.height / 2);
    addChild(exchangeEffect_.get());
}

// Alternates two phases: the four pictures in turn, then one cycle of the sparkle, during which
// the picture stands still.
void Target::shine(float dt) {
    const Kind* kind = kindOf(shineId_);
    if (!exchangeBing_ || !kind || !kind->shine) return;
    if (!isShining_) {
        if (exchangeBing_->doAction(dt)) {
            isShining_ = true;
            exchangeBing_->setDoAction(false);
        }
        return;
    }
    if (dt == 0) return;
    shineElapsed_ += dt;
    // With four frames in 0.5 seconds, each one waits 0.125 seconds. The count cannot be 0 here,
    // since it is set together with exchangeBing_.
    if (shineElapsed_ < kShineSeconds / shineFrameCount_) return;
    char file[96];
    std::snprintf(file, sizeof file, kind->shine, shineFrame_ + 1);
    Texture* picture = TextureCache::shared().addImage(file);
    // Reset before the check below, so an unreadable frame is tried again after another 0.125
    // seconds and not on every step.
    shineElapsed_ = 0;
    // A frame that cannot be read is neither shown nor counted.
    if (picture->isPlaceholder()) return;
    setTexture(picture);
    ++shineFrame_;
    if (shineFrame_ < shineFrameCount_) return;
    shineFrame_ = 0;
    isShining_ = false;
    const Size size = getContentSize();
    // Towards the upper right: on a 40 by 30 picture the sparkle sits at (30, 25).
    exchangeBing_->setPosition(size.width * 3 / 4, size.height * 5 / 6);
    exchangeBing_->setDoAction(true);
}

} // namespace qh
