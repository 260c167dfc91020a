/*
 * Runs a cone pull in three states. While it waits, the picture and cone follow the hook's tip and
 * the subclass's wait does its part. doSkill picks the targets once, on its own call, and leaves
 * the largest distance in Global; updateSkill then only lowers the shared scale from 1 to 0.
 * Reaching kFinished removes nothing here: that takes a releaseSkill, which goes through
 * removeEffects.
 */
#include "Classes/hook/JewelSkillConePull.h"

#include <algorithm>
#include <cmath>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Target.h"
#include "Classes/movers/DynamicTarget.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"

namespace qh {

namespace {
constexpr int kConeZ = -997;
} // namespace

JewelSkillConePull::JewelSkillConePull(const Kind& kind, HookGame* game, Hanger* hook) : kind_(kind), hook_(hook) {
    // Global outlives the skill and a finished pull leaves its scale at 0, so a new skill must set
    // it back to 1.
    Global::getInstance()->setJewelSkillScale(1.0);
    setTexture(kind.picture);
    status_ = kWaiting;
    cone_ = Sprite::create(kind.conePicture);
    cone_->setVisible(false);
    if (hook) followTip();
    // The cone is a neighbour of the skill on the layer, not its child, so it has to be moved,
    // hidden and removed separately.
    if (Node* layer = game ? game->getGameLayer() : nullptr) layer->addChild(cone_.get(), kConeZ);
}

void JewelSkillConePull::followTip() {
    Hanger* hook = hook_.get();
    if (!hook) return;
    placeAtTip(*this, *hook);
    const double a = hook->getAngle() * Global::kPi / 180;
    // At 270 degrees the cosine is 0 and the sine -1, which puts the cone 130 straight below the
    // tip.
    cone_->setPosition(static_cast<float>(hook->getCurrX() + kConeAhead * std::cos(a)),
                       static_cast<float>(hook->getCurrY() + kConeAhead * std::sin(a)));
    cone_->setRotation(getRotation());
}

void JewelSkillConePull::doSkill(HookGame* game) {
    Hanger* hook = hook_.get();
    // drawTargets and inCone use the hook without a check of their own and rely on this one.
    if (status_ != kWaiting || !hook) return;
    time_ = 0;
    duration_ = kPullFrames;
    hook->setStatus(Hanger::kHeld);
    // hasPulled reads this pointer, so making the particle also records that the pull has started.
    particle_ = ParticleSystem::create(kind_.particle);
    particle_->setPosition(getPosition());
    particle_->setRotation(getRotation());
    if (Node* layer = game->getGameLayer()) layer->addChild(particle_.get(), kParticleZ);
    const float reach = drawTargets(game);
    Global::getInstance()->setJewelSkillDistance(reach);
    status_ = kRunning;
    SoundEffect::play(SoundEffect::kPullSkill);
    game->setLiZiTeXiaoVisible(false);
    hideAimLine(game, true);
}

bool JewelSkillConePull::inCone(const Rect& box, double fromX, double fromY) const {
    const double a = hook_.get()->getAngle();
    // With the hook at 270 and a half angle of 22 the sector runs from 248 to 292 degrees.
    return Global::intersectCCRectWithSector(box, fromX, fromY, a - kind_.halfAngle, a + kind_.halfAngle);
}

float JewelSkillConePull::drawTargets(HookGame* game) {
    Hanger* hook = hook_.get();
    float reach = 0;
    for (const RefPtr<Target>& target : game->getTargets()) {
        // A target already on a hook is drawn like the others; it is paid once, where the pull ends.
        const bool takeable = canTake(*target) || target->getStatus() == Target::kCarried;
        if (!takeable || !inCone(boxOf(*target), hook->getCurrX(), hook->getCurrY())) continue;
        target->setStatus(Target::kDrawn, hook);
        reach = std::max(reach, target->getDistance());
    }
    const Global* global = Global::getInstance();
    for (const RefPtr<DynamicTarget>& mover : game->getDynamicTargets()) {
        // Movers are seen from the pivot, not from the tip.
        if (!canTake(*mover) || !inCone(boxOf(*mover), global->getcentreX(), global->getcentreY())) continue;
        if (takeClamWithPearl(*mover)) game->addExplode(HookGame::kCatchExplode, getPositionX(), getPositionY());
        mover->setStatus(DynamicTarget::kDrawn, hook);
        reach = std::max(reach, mover->getDistance());
    }
    // An infinite distance is reported as 0, the same as an empty cone.
    return std::isfinite(reach) ? reach : 0;
}

void JewelSkillConePull::updateSkill(float dt, HookGame* game) {
    if (status_ == kWaiting) {
        followTip();
        wait(game);
    } else if (status_ == kRunning) {
        if (duration_ > time_ * 60) {
            time_ += dt;
            const double scale = (duration_ - time_ * 60) / duration_;
            // time_ is in seconds and duration_ in frames: after 1.5 seconds the scale is (180 -
            // 90) / 180 = 0.5. The last step may pass the end, hence the floor at 0.
            Global::getInstance()->setJewelSkillScale(std::max(scale, 0.0));
        } else {
            status_ = kFinished;
        }
    }
}

bool JewelSkillConePull::removeEffects(HookGame* game) {
    if (!markReleased()) return false;
    Hanger* hook = hook_.get();
    if (hook) hook->setStatus(Hanger::kSwinging);
    // The pointer is kept, as hasPulled still needs it below.
    if (particle_) particle_->removeFromParent();
    cone_->removeFromParent();
    removeFromParent();
    if (hook) hook->setVisible(true);
    if (hasPulled()) {
        game->setLiZiTeXiaoVisible(true);
        hideAimLine(game, false);
    }
    return true;
}

} // namespace qh
