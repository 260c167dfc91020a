/*
 * A role id picks a sequence name from a table, and the same table tells doAnimationCompleted
 * which endings count. The timeline's callback, the end of the sequence and the failure path of
 * doSkillEffect all meet in finish, where finished_ lets the first one through. The game and the
 * animation manager have to be set before doSkillEffect: without a manager the effect ends at
 * once, and without a game nobody is told that it ended.
 */
#include "Classes/game/RoleSkillEffect.h"

#include "Classes/game/GameControl.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

namespace {
const char* const kRoleSequences[] = {"huluwa", "dscj", "dhlz", "jqdj", "sjjz", "hxsh"};
} // namespace

RoleSkillEffect::~RoleSkillEffect() { Log::debug("RoleSkillEffect::~RoleSkillEffect"); }

std::string RoleSkillEffect::sequenceOfRole(int roleId) {
    // The bound is the last index of kRoleSequences, so the two must change together. Id 2 gives
    // "dhlz", while -1 and 6 give no name, which doSkillEffect logs as an error.
    if (roleId < 0 || roleId > 5) return {};
    return kRoleSequences[roleId];
}

void RoleSkillEffect::putPicturesAhead(GameControl* game) {
    ScreenNavigator::build(ScreenType::RoleSkill, {.owner = game});
}

std::function<void()> RoleSkillEffect::resolveCallback(const std::string& name) {
    if (name == "calFinish") return [this] { calXiaoShiFinish(); };
    return {};
}

void RoleSkillEffect::setForwardLayer(GameControl* game) { game_ = game; }

void RoleSkillEffect::setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }

void RoleSkillEffect::doSkillEffect(int roleId) {
    const std::string sequence = sequenceOfRole(roleId);
    if (sequence.empty()) {
        Log::error("RoleSkillEffect::doSkillEffect  roleId = %d  not 0..5", roleId);
    } else if (!animationManager_ || !animationManager_->hasSequence(sequence)) {
        Log::error("RoleSkillEffect::doSkillEffect  roleSkill.lyti has no sequence \"%s\" for role %d",
                   sequence.c_str(), roleId);
    } else {
        animationManager_->runAnimationsForSequenceNamed(sequence);
        return;
    }
    // Nothing would ever end the effect, and the game would stay blocked under it.
    finish();
}

void RoleSkillEffect::calXiaoShiFinish() { finish(); }

// The name is checked against the whole table, not against the role being played; the end of a
// sequence outside the table is ignored.
void RoleSkillEffect::doAnimationCompleted() {
    const std::string& done = animationManager_->getLastCompletedSequenceName();
    for (const char* sequence : kRoleSequences) {
        if (done == sequence) {
            finish();
            return;
        }
    }
}

void RoleSkillEffect::finish() {
    if (finished_) return;
    // Set before the game is called, so that a call that leads back here returns at once.
    finished_ = true;
    setVisible(false);
    if (GameControl* game = game_.get()) {
        game->finishRoleSkillEffect();
        game->setBackGround(false);
    }
    // Removal comes last because it may release this effect, and no member may be touched after
    // that.
    ScreenNavigator::removeLayerToRunningScene(this);
}

} // namespace qh
