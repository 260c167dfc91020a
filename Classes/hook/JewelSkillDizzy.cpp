#include "Classes/hook/JewelSkillDizzy.h"

#include "Classes/hook/HookGame.h"
#include "Classes/movers/DynamicTarget.h"

namespace qh {

namespace {
constexpr int kFirstMonster = 5001;
constexpr int kLastMonster = 5006;
} // namespace

JewelSkillDizzy::JewelSkillDizzy(HookGame* game) { game->setIsJewel(true); }

bool JewelSkillDizzy::isMonster(const DynamicTarget& mover) {
    return mover.getId() >= kFirstMonster && mover.getId() <= kLastMonster;
}

void JewelSkillDizzy::doSkill(HookGame* game) {
    frames_ = 0;
    duration_ = kDuration;
    particle_ = ParticleSystem::create("particle/yunxuan/yunxuan.plist");
    particle_->setPosition(400, 200);
    if (Node* layer = game->getGameLayer()) layer->addChild(particle_.get(), kParticleZ);
    for (const RefPtr<DynamicTarget>& mover : game->getDynamicTargets()) {
        if (isMonster(*mover)) mover->setStatus(DynamicTarget::kDizzy, nullptr);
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
    if (particle_) particle_->removeFromParent();
    for (const RefPtr<DynamicTarget>& mover : game->getDynamicTargets()) {
        if (isMonster(*mover) && mover->getStatus() == DynamicTarget::kDizzy) mover->recoverLastStatus();
    }
    game->setJewelSkillType(kNone);
    game->setIsJewel(false);
}

} // namespace qh
