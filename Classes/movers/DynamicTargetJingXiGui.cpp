/*
 * Supplies the monster template with values that vary by type: animations, walking speed and
 * awards. The template asks for the speed during setUp, looks up the animations on each status
 * entry and calls getAwards when a collected monster's end countdown runs out.
 */
#include "Classes/movers/DynamicTargetJingXiGui.h"

#include <array>

#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"

namespace qh {

namespace {

// Columns are type, walk, hooked and end: a bomb carrier walks with 2, hangs with 7 and ends with
// 8.
constexpr std::array<MonsterAnimations, 5> kAnimations = {{
    {DynamicTarget::kPlain, 1, 5, 6},
    {DynamicTarget::kBombCarrier, 2, 7, 8},
    {DynamicTarget::kPrize, 3, 9, 10},
    {DynamicTarget::kRiceBag, 4, 11, 12},
    {4, 0, 5, 6},
}};

/// Move speed by DynamicTargetType 0..3.
constexpr std::array<double, 4> kSpeedByType = {2.0, 7.0, 5.0, 5.0};

// No eatAnimation is given, so it stays -1 and the template refuses kSkill. The fallback's type of
// -1 is never compared.
const MonsterKind kKind{
    .skeleton = asset::skeleton<"flash/jingxigui/skeleton.xml">(),
    .armature = "jingxigui",
    .width = 47,
    .height = 74,
    .moveSpeed = kSpeedByType[0],
    .hangOffset = 25,
    .hookedSound = SoundEffect::kJingXiGuiHooked,
    .bubble = asset::picture<"duihuakuang/19.png">(),
    .dizzyOffset = -12,
    .speed = 6,
    .speedType = 3,
    .animations = kAnimations,
    .fallback = {-1, 1, 5, 6},
};

constexpr int kPetElement = 1;
constexpr int kCoins = 10;
constexpr int kPrizeCoins = 700;
constexpr int kRicePropId = 7;

} // namespace

// Run from the base constructor, setUp would get the base moveSpeedOf and give every type 2.0.
DynamicTargetJingXiGui::DynamicTargetJingXiGui(int type, double x, double y)
    : DynamicTargetMonster(kId, type, x, y, kKind) {
    setUp();
}

// Type 1 gives 7.0, or 0.7 points per tick. Type 4 has an animation row but no speed, so it takes
// the fallback.
double DynamicTargetJingXiGui::moveSpeedOf(int type) const {
    if (type >= 0 && type < static_cast<int>(kSpeedByType.size())) return kSpeedByType[type];
    // Levels give only types 0..3; another walks as a plain one rather than standing unset.
    Log::error("DynamicTargetJingXiGui: type %d has no speed; it walks as type 0", type);
    return kSpeedByType[kPlain];
}

// The type's prize comes on top of the base pay: a prize carrier gets 10 and 700 coins, a bomb
// carrier 10 and 1.
void DynamicTargetJingXiGui::getAwards() {
    Global* global = Global::getInstance();
    global->appendPetElementGet(kPetElement, 1);
    global->appendPropAwardGet(0, kCoins);
    if (type_ == kPrize) global->appendPropAwardGet(0, kPrizeCoins);
    else if (type_ == kRiceBag) global->appendPropAwardGet(kRicePropId, 1);
    else if (type_ == kBombCarrier) global->appendPropAwardGet(0, 1);
}

bool DynamicTargetJingXiGui::isIntersectById(int targetId) const {
    return targetId == Target::kBarrel || targetId > 5000;
}

} // namespace qh
