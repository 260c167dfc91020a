/*
 * Gives the monster template an eater: its touch reaction hands what it meets to eat, which puts
 * the monster in kSkill for a while. Speed and awards are the same for every type.
 */
#include "Classes/movers/DynamicTargetLingGanDaWang.h"

#include <array>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"

namespace qh {

namespace {

// Only the walk differs by type: type 4 walks with 0, the others with the fallback's 1.
constexpr std::array<MonsterAnimations, 1> kAnimations = {{{4, 0, 3, 4}}};

const MonsterKind kKind{
    .skeleton = asset::skeleton<"flash/linggandawang/skeleton.xml">(),
    .armature = "linggandawang",
    .width = 85,
    .height = 40,
    .moveSpeed = 3.0,
    .hangOffset = 5,
    .hookedSound = SoundEffect::kLingGanDaWangHooked,
    .bubble = asset::picture<"duihuakuang/20.png">(),
    .dizzyOffset = 12,
    .speed = 12,
    .speedType = 4,
    .animations = kAnimations,
    .fallback = {-1, 1, 3, 4},
    .eatAnimation = 2,
};

constexpr int kPetElement = 3;
constexpr int kCoins = 20;

} // namespace

DynamicTargetLingGanDaWang::DynamicTargetLingGanDaWang(int type, double x, double y)
    : DynamicTargetMonster(kId, type, x, y, kKind) {
    setUp();
}

void DynamicTargetLingGanDaWang::getAwards() {
    Global::getInstance()->appendPetElementGet(kPetElement, 1);
    Global::getInstance()->appendPropAwardGet(0, kCoins);
}

// The template calls this only if its base reaction has not left the monster destroyed or gone.
// The barrel is left to that base reaction.
void DynamicTargetLingGanDaWang::reactToTouch(int targetId, Target* target, HookGame* game) {
    if (targetId != Target::kBarrel) eat(target);
}

} // namespace qh
