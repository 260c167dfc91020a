#include "Classes/hook/Shaheshang.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/SoundEffect.h"

namespace qh {

namespace {
const char* const kSkillHook = asset::picture<"gam/g_shagou.png">();
} // namespace

void Shaheshang::doAction(float dt, HookGame* game) {
    Role::doAction(dt, game);
    // With the prop the base step has moved the line already.
    if (getSkillStatus() == kSkillActive && !getIsHaveAlignment()) getAlignment()->doAction(dt, *getHanger());
}

std::vector<const char*> Shaheshang::skillPictures() const { return {kSkillHook}; }

void Shaheshang::doSkill(HookGame* game) {
    Role::doSkill(game);
    // The skill sounds the upgrade, and the long line sounds it again as it is put on.
    SoundEffect::play(SoundEffect::kAimLineUpgrade);
    getAlignment()->setType(Alignment::kLongLine);
    getAlignment()->setVisible(true);
    wearSkillHook(game, kSkillHook, 41, 15, Hanger::kNormal);
}

void Shaheshang::releaseSkill(HookGame* game) {
    Role::releaseSkill(game);
    wearNormalHook();
    getAlignment()->setType(Alignment::kNormalLine);
    getAlignment()->setVisible(getIsHaveAlignment());
}

} // namespace qh
