/*
 * Swaps in a hook of its own type and raises the coin multiplier of stones for the length of the
 * skill; Target reacts to that hook type at the catch, while a stone already held is changed here.
 */
#include "Classes/hook/Tangseng.h"

#include "Classes/hook/Target.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"

namespace qh {

namespace {
const char* const kSkillHook = asset::picture<"gam/g_tang.png">();
constexpr int kStoneTimes = 5;
// A stone's id less this is the gold of its size.
constexpr int kStoneToGold = 3;
} // namespace

std::vector<const char*> Tangseng::skillPictures() const { return {kSkillHook}; }

void Tangseng::doSkill(HookGame* game) {
    Role::doSkill(game);
    wearSkillHook(game, kSkillHook, 43, 18, Hanger::kTangHook);
    Global::getInstance()->setValueTimes(Target::kStoneType, kStoneTimes);
    turnHeldStoneToGold();
}

void Tangseng::turnHeldStoneToGold() {
    Hanger* hook = getHanger();
    Target* stone = hook->getGrabbedTarget();
    if (!stone || stone->getTypeById() != Target::kStoneType) return;
    // Ids 4006..4008 become 4003..4005, so the middle stone 4007 turns into 4004.
    stone->exchangeBitmapAndId(stone->getId() - kStoneToGold);
    stone->addEffect();
    // Read after the exchange, so the hook gets the gold's weight 7 and not the stone's 9.
    hook->setSpeedTarget(stone->getSpeed(), stone->getSpeedType());
}

void Tangseng::releaseSkill(HookGame* game) {
    Role::releaseSkill(game);
    wearNormalHook();
    Global::getInstance()->setValueTimes(Target::kStoneType, 1);
}

} // namespace qh
