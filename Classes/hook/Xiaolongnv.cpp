#include "Classes/hook/Xiaolongnv.h"

#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
constexpr float kGemHookSpeedTimes = 1.5f;
} // namespace

void Xiaolongnv::doSkill(HookGame* game) {
    Role::doSkill(game);
    getHanger()->setSpeedTimes(kGemHookSpeedTimes);
    wearSkillHook(game, asset::picture<"gam/g_longnv.png">(), 46, 18, Hanger::kGemHook);
}

void Xiaolongnv::releaseSkill(HookGame* game) {
    Role::releaseSkill(game);
    getHanger()->setSpeedTimes(1);
    wearNormalHook();
}

} // namespace qh
