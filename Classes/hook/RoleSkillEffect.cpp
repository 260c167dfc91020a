/*
 * Plays the animation of a role's skill and, when it ends, tells the game and takes itself off the
 * scene. The end can be reported by the timeline's callback or by the animation manager; both lead
 * to finish, which acts once.
 */
#include "Classes/hook/RoleSkillEffect.h"

#include <new>

#include "Classes/game/GameControl.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {
// Indexed by RoleId, so the order must follow the ids.
const char* const kRoleSequences[] = {"huluwa", "dscj", "dhlz", "jqdj", "sjjz", "hxsh"};
} // namespace

RoleSkillEffect* RoleSkillEffect::create() {
    auto* layer = new (std::nothrow) RoleSkillEffect();
    if (layer) layer->autorelease();
    return layer;
}

RoleSkillEffect::~RoleSkillEffect() {
    // The callback holds a plain pointer to this layer, and the manager may outlive it.
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("RoleSkillEffect::~RoleSkillEffect");
}

std::string RoleSkillEffect::sequenceOfRole(int roleId) {
    if (roleId < 0 || roleId > 5) return {};
    return kRoleSequences[roleId];
}

std::function<void()> RoleSkillEffect::resolveCallback(const std::string& name) {
    if (name == "calFinish") return [this] { calXiaoShiFinish(); };
    return {};
}

bool RoleSkillEffect::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void RoleSkillEffect::setForwardLayer(GameControl* game) { game_ = game; }

void RoleSkillEffect::setAnimationManager(AnimationManager* manager) {
    // The old manager must stop calling this layer before it is replaced.
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void RoleSkillEffect::doSkillEffect(int roleId) {
    std::string sequence = sequenceOfRole(roleId);
    if (sequence.empty()) {
        Log::error("RoleSkillEffect::doSkillEffect  roleId = %d  not 0..5", roleId);
        return;
    }
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(sequence);
}

void RoleSkillEffect::calXiaoShiFinish() { finish(); }

void RoleSkillEffect::doAnimationCompleted() {
    // Sequences outside the table do not end the effect.
    const std::string& done = animationManager_->getLastCompletedSequenceName();
    for (const char* sequence : kRoleSequences) {
        if (done == sequence) {
            finish();
            return;
        }
    }
}

void RoleSkillEffect::finish() {
    // Set before anything else is called, so a second report, even one made during the calls
    // below, does nothing.
    if (finished_) return;
    finished_ = true;
    setVisible(false);
    if (GameControl* game = game_.get()) {
        game->finishRoleSkillEffect();
        game->setBackGround(false);
    }
    // Comes last because the removal may free this layer; no member is used after it.
    QuarryhookScene::getInstance()->removeLayerToRunningScene(this);
}

} // namespace qh
