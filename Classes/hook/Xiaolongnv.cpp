/*
 * Runs the gem hook skill: both overrides let the base class act first, then change the hook's
 * speed and picture, and releaseSkill undoes both by restoring speed 1 and the normal hook.
 */
#include "Classes/hook/Xiaolongnv.h"

#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
const char* const kSkillHook = asset::picture<"gam/g_longnv.png">();
constexpr float kGemHookSpeedTimes = 1.5f;
} // namespace

std::vector<const char*> Xiaolongnv::skillPictures() const { return {kSkillHook}; }

void Xiaolongnv::doSkill(HookGame* game) {
    Role::doSkill(game);
    getHanger()->setSpeedTimes(kGemHookSpeedTimes);
    wearSkillHook(game, kSkillHook, 46, 18, Hanger::kGemHook);
}

void Xiaolongnv::releaseSkill(HookGame* game) {
    Role::releaseSkill(game);
    getHanger()->setSpeedTimes(1);
    wearNormalHook();
}

} // namespace qh
