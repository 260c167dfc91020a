/*
 * Needs no tap: duration_ is 1 until doSkill raises it to 600, so the first waiting updateSkill
 * call starts the stun. Time is counted in calls and dt is ignored, so 600 calls make ten seconds
 * only at 60 frames a second. The call after the count runs out releases the skill.
 */
#include "Classes/hook/JewelSkillDizzy.h"

#include "Classes/hook/HookGame.h"
#include "Classes/hook/Catch.h"
#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
constexpr int kFirstMonster = 5001;
constexpr int kLastMonster = 5006;
} // namespace

JewelSkillDizzy::JewelSkillDizzy(HookGame* game) { game->setIsJewel(true); }

bool JewelSkillDizzy::isMonster(const Catch& mover) {
    return mover.getId() >= kFirstMonster && mover.getId() <= kLastMonster;
}

void JewelSkillDizzy::doSkill(HookGame* game) {
    frames_ = 0;
    duration_ = kDuration;
    particle_ = ParticleSystem::create(asset::particle<"particle/yunxuan/yunxuan.plist">());
    particle_->setPosition(400, 200);
    if (Node* layer = game->getGameLayer()) layer->addChild(particle_.get(), kParticleZ);
    for (size_t i = 0; i < game->getCatchCount(); ++i) {
        Catch* mover = game->getCatchAt(i);
        if (isMonster(*mover)) mover->setStatus(Catch::kDizzy, nullptr);
    }
    status_ = kRunning;
}

void JewelSkillDizzy::updateSkill(float, HookGame* game) {
    switch (status_) {
    case kFinished: releaseSkill(game); return;
    case kWaiting:
        if (++frames_ >= duration_) doSkill(game);
        return;
    default:
        if (++frames_ >= duration_) status_ = kFinished;
    }
}

void JewelSkillDizzy::releaseSkill(HookGame* game) {
    if (!markReleased()) return;
    // A skill ended while still waiting has no particle.
    if (particle_) particle_->removeFromParent();
    for (size_t i = 0; i < game->getCatchCount(); ++i) {
        Catch* mover = game->getCatchAt(i);
        // A monster whose state changed during the stun keeps the new one; restoring it would undo
        // that change.
        if (isMonster(*mover) && mover->getStatus() == Catch::kDizzy) mover->recoverLastStatus();
    }
    game->setJewelSkillType(kNone);
    game->setIsJewel(false);
}

} // namespace qh
