/*
 * Turns a level object's id into a live mover through one constant table that pairs each id with a
 * skeleton file and a builder. A request passes three gates in order: the id needs a row with a
 * builder, its skeleton file is then registered, and the finished mover must have an animation.
 * Which files are already registered is remembered in Global, not here, so separate
 * DynamicTargetControl objects share that knowledge.
 */
#include "Classes/movers/DynamicTargetControl.h"

#include <array>

#include "Classes/movers/DynamicTarget.h"
#include "Classes/movers/DynamicTargetAnimal.h"
#include "Classes/movers/DynamicTargetHuoHuaLian.h"
#include "Classes/movers/DynamicTargetJingXiGui.h"
#include "Classes/movers/DynamicTargetLingGanDaWang.h"
#include "Classes/movers/DynamicTargetNiuMoWang.h"
#include "Classes/movers/DynamicTargetPearlShell.h"
#include "Classes/movers/DynamicTargetStar.h"
#include "Classes/movers/DynamicTargetYuMianGongZhu.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "engine/base/Log.h"
#include "engine/skeleton/ArmatureDataManager.h"

namespace qh {

namespace {

// A function returning a derived pointer does not convert to the Builder pointer type, so this
// wrapper gives each create the return type that the table needs.
template <typename T> DynamicTarget* build(int type, double x, double y) { return T::create(type, x, y); }

// The unfinished monsters 5001 and 5003 would build no skeleton animation, so they have no class;
// 5010 (the pearl) is built by the clam alone; 5016 is no kind. The golden and the stone stand in a
// skeleton file of their own.
constexpr std::array<DynamicTargetControl::Kind, 16> kKinds = {{
    {5001, asset::skeleton<"flash/xiaozuanfeng/skeleton.xml">(), nullptr},
    {5002, asset::skeleton<"flash/jingxigui/skeleton.xml">(), build<DynamicTargetJingXiGui>},
    {5003, asset::skeleton<"flash/linglichong/skeleton.xml">(), nullptr},
    {5004, asset::skeleton<"flash/linggandawang/skeleton.xml">(), build<DynamicTargetLingGanDaWang>},
    {5005, asset::skeleton<"flash/yumiangongzhu/skeleton.xml">(), build<DynamicTargetYuMianGongZhu>},
    {5006, asset::skeleton<"flash/niumowang/skeleton.xml">(), build<DynamicTargetNiuMoWang>},
    {5007, asset::skeleton<"flash/xiaochouyu/skeleton.xml">(), DynamicTargetAnimal::build<5007>},
    {5008, asset::skeleton<"flash/niao/skeleton.xml">(), DynamicTargetAnimal::build<5008>},
    {5009, asset::skeleton<"flash/beike/skeleton.xml">(), build<DynamicTargetPearlShell>},
    {5010, nullptr, nullptr},
    {5011, asset::skeleton<"flash/bajie.xml">(), DynamicTargetAnimal::build<5011>},
    {5012, asset::skeleton<"flash/bajie.xml">(), DynamicTargetAnimal::build<5012>},
    {5013, asset::skeleton<"flash/bianfu/skeleton.xml">(), DynamicTargetAnimal::build<5013>},
    {5014, asset::skeleton<"flash/zhizhu/skeleton.xml">(), DynamicTargetAnimal::build<5014>},
    {5015, asset::skeleton<"flash/huolianhua/skeleton.xml">(), build<DynamicTargetHuoHuaLian>},
    {5017, asset::skeleton<"flash/xingxing/skeleton.xml">(), build<DynamicTargetStar>},
}};

} // namespace

// The row lives in the constant table, so the pointer stays valid for the whole run. A row may
// still have a null builder: 5010 finds one, while 5016 gives null.
const DynamicTargetControl::Kind* DynamicTargetControl::kindOf(int id) {
    for (const Kind& kind : kKinds)
        if (kind.id == id) return &kind;
    return nullptr;
}

// The mark is kept per kind id, not per file: 5011 and 5012 name the same file, and each drops and
// adds it once.
void DynamicTargetControl::registerFiles(const Kind& kind) {
    Global* global = Global::getInstance();
    if (global->getCurrGameLayerLoadDynamicTarget(kind.id)) return;
    if (kind.skeleton) {
        // Each game reads its kinds' files afresh.
        ArmatureDataManager& store = ArmatureDataManager::shared();
        store.removeArmatureFile(kind.skeleton);
        store.addArmatureFile(kind.skeleton);
    }
    global->setCurrGameLayerLoadDynamicTarget(kind.id, true);
}

// Registration has to come before the build, because the kinds' constructors set up their skeleton
// at once. For 5003 the null builder ends the call before anything is registered.
DynamicTarget* DynamicTargetControl::getDynamicTargetById(int id, int type, double x, double y) {
    const Kind* kind = kindOf(id);
    if (!kind || !kind->build) return nullptr;
    registerFiles(*kind);
    DynamicTarget* mover = kind->build(type, x, y);
    // Only a built mover can tell whether its skeleton has an animation. The kind stays marked as
    // registered even when the mover is turned down here.
    if (!mover->hasAnimation()) {
        Log::error("DynamicTargetControl: kind %d has no skeleton animation in \"%s\"; not built", id,
                   kind->skeleton ? kind->skeleton : "");
        return nullptr;
    }
    return mover;
}

std::function<DynamicTarget*(int, int, double, double)> DynamicTargetControl::factory() {
    // The closure owns its control, so it can outlive this call; mutable is needed because
    // getDynamicTargetById is not const.
    return [control = DynamicTargetControl()](int id, int type, double x, double y) mutable {
        return control.getDynamicTargetById(id, type, x, y);
    };
}

} // namespace qh
