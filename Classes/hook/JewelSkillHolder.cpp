/*
 * Keeps one skill alive through node_ and drops it after the call that released it has returned;
 * update and end both go through dropReleased for this.
 */
#include "Classes/hook/JewelSkillHolder.h"

namespace qh {

bool JewelSkillHolder::start(int type, HookGame* game) {
    end(game);
    skill_ = JewelSkillSprite::createByType(type, game);
    node_ = skill_ ? skill_->getNode() : nullptr;
    return skill_ != nullptr;
}

void JewelSkillHolder::update(float dt, HookGame* game) {
    if (!skill_) return;
    skill_->updateSkill(dt, game);
    dropReleased();
}

bool JewelSkillHolder::tap(HookGame* game) {
    if (!skill_ || skill_->getStatus() != JewelSkillSprite::kWaiting) return false;
    skill_->doSkill(game);
    return true;
}

void JewelSkillHolder::end(HookGame* game) {
    if (!skill_) return;
    skill_->releaseSkill(game);
    dropReleased();
}

void JewelSkillHolder::dropReleased() {
    if (!skill_->isReleased()) return;
    // Cleared ahead of the reference, whose reset may free the skill that skill_ points to.
    skill_ = nullptr;
    node_.reset();
}

} // namespace qh
