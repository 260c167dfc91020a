/*
 * Carries a ball through waiting, running and finished, one step per updateSkill call. While it
 * waits it copies the hook's tip; doSkill then takes the tip and angle once into x_, y_, cos_ and
 * sin_, and from there fly, bounce and collect run in that order on those values, no longer on the
 * hook. After the last bounce, one call marks the skill finished and the next releases it.
 */
#include "Classes/hook/JewelSkillBall.h"

#include <cmath>

#include "Classes/hook/Catch.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/HitBox.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Role.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"

namespace qh {

namespace {
constexpr double kStep = 10;
constexpr float kScreenWidth = 800;
} // namespace

JewelSkillBall::JewelSkillBall(HookGame* game, Hanger* hook) : hook_(hook) {
    setTexture(asset::picture<"gam/g_guangqiu.png">());
    status_ = kWaiting;
    game->setIsJewel(true);
    if (hook) {
        hook->setVisible(false);
        placeAtTip(*this, *hook);
    }
    if (Role* role = game->getRole()) role->doJewelSkill();
}

void JewelSkillBall::doSkill(HookGame* game) {
    Hanger* hook = hook_.get();
    // A second tap, or a hook that is gone, changes nothing, so a flight under way is never
    // restarted.
    if (status_ != kWaiting || !hook) return;
    x_ = hook->getCurrX();
    y_ = hook->getCurrY();
    // The tip's height becomes the ceiling of the flight, tested in bounce against the ball's
    // centre, not its edge.
    startHeight_ = y_;
    const double a = hook->getAngle() * Global::kPi / 180;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
    bouncesLeft_ = kBounces;
    setPosition(static_cast<float>(x_), static_cast<float>(y_));
    status_ = kRunning;
    hook->setStatus(Hanger::kHeld);
    hook->setVisible(true);
    particle_ = ParticleSystem::create(asset::particle<"particle/daojulizi/daojulizi.plist">());
    particle_->setPosition(getPosition());
    if (Node* layer = game->getGameLayer()) layer->addChild(particle_.get(), kParticleZ);
}

void JewelSkillBall::updateSkill(float dt, HookGame* game) {
    if (status_ == kFinished) {
        releaseSkill(game);
        return;
    }
    if (status_ == kWaiting) {
        if (Hanger* hook = hook_.get()) placeAtTip(*this, *hook);
        return;
    }
    if (bouncesLeft_ <= 0) {
        status_ = kFinished;
        return;
    }
    fly();
    if (bounce()) {
        --bouncesLeft_;
        SoundEffect::play(SoundEffect::kBallBounce);
    }
    collect(game);
}

void JewelSkillBall::fly() {
    // The step is scaled by the time ratio, not by dt: at ratio 1 the ball moves 10 units a call.
    const double r = Global::getInstance()->getTimeRatio();
    x_ += cos_ * kStep * r;
    y_ += sin_ * kStep * r;
    setPosition(static_cast<float>(x_), static_cast<float>(y_));
    if (particle_) particle_->setPosition(getPosition());
}

// At most one bounce a frame: bottom, left, right, then the start height.
bool JewelSkillBall::bounce() {
    const Size size = getContentSize();
    const double w = size.width, h = size.height;
    // In a corner only the first test that holds acts; the other side is met on a later frame and
    // costs a bounce of its own.
    if (y_ < h / 2) {
        sin_ = -sin_;
        // Mirrors the centre about h / 2: with h = 40, a y_ of 15 becomes 25.
        y_ = h - y_;
    } else if (x_ < w / 2) {
        cos_ = -cos_;
        x_ = w - x_;
    } else if (x_ + w / 2 > kScreenWidth) {
        cos_ = -cos_;
        // Mirrors about 800 - w / 2: with w = 40, an x_ of 785 becomes 775.
        x_ = 2 * kScreenWidth - x_ - w;
    } else if (y_ > startHeight_) {
        sin_ = -sin_;
        y_ = 2 * startHeight_ - y_;
    } else {
        return false;
    }
    return true;
}

void JewelSkillBall::collect(HookGame* game) {
    const Size size = getContentSize();
    const Rect box = HitBox::around(Vec2(static_cast<float>(x_), static_cast<float>(y_)), size.width, size.height);
    for (const RefPtr<Target>& target : game->getTargets()) {
        if (!canTake(*target) || !box.intersectsRect(boxOf(*target))) continue;
        target->setStatus(Target::kCollected, nullptr);
        game->addExplode(HookGame::kCatchExplode, x_, y_);
    }
    for (size_t i = 0; i < game->getCatchCount(); ++i) {
        Catch* mover = game->getCatchAt(i);
        if (!canTake(*mover) || !box.intersectsRect(boxOf(*mover))) continue;
        // Asked before the status changes; a mover bursts only on a true answer, while a target
        // above bursts each time.
        if (takeClamWithPearl(*mover)) game->addExplode(HookGame::kCatchExplode, x_, y_);
        mover->setStatus(Catch::kCollected, nullptr);
    }
}

void JewelSkillBall::releaseSkill(HookGame* game) {
    if (!markReleased()) return;
    game->setJewelSkillType(kNone);
    Hanger* hook = hook_.get();
    if (hook) {
        hook->setStatus(Hanger::kSwinging);
        hook->setVisible(true);
    }
    if (particle_) particle_->removeFromParent();
    particle_.reset();
    // JewelSkillHolder frees the skill only after its release has returned, so the lines below
    // still run on a live object.
    removeFromParent();
    game->setIsJewel(false);
    if (Role* role = game->getRole()) role->releaseJewelSkill();
}

} // namespace qh
