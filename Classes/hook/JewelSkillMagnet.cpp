/*
 * Puts a magnet in the place of the role's hook for a cone pull and releases itself on the call
 * after the pull has finished. takeHook sends a busy hook home first; wait then makes the swap on
 * the first frame that finds it there.
 */
#include "Classes/hook/JewelSkillMagnet.h"

#include "Classes/hook/Hanger.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Role.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"

namespace qh {

namespace {
const JewelSkillConePull::Kind kMagnetKind = {asset::picture<"gam/g_xitie.png">(), asset::picture<"gam/g_60du.png">(),
                                              30, asset::particle<"particle/shouji3/shouji3.plist">()};

bool isHome(const Hanger& hook) { return hook.getStatus() == Hanger::kSwinging || hook.getStatus() == Hanger::kHeld; }
} // namespace

JewelSkillMagnet::JewelSkillMagnet(HookGame* game, Hanger* hook) : JewelSkillConePull(kMagnetKind, game, hook) {
    game->setIsJewel(true);
    setVisible(false);
    if (hook) takeHook(*hook);
    if (Role* role = game->getRole()) role->doJewelSkill();
}

// A hook that is out comes back empty; a hook at home gives way to the magnet now.
void JewelSkillMagnet::takeHook(Hanger& hook) {
    if (hook.getStatus() == Hanger::kThrown) {
        hook.setStatus(Hanger::kReturning);
    } else if (hook.getStatus() == Hanger::kPulling && hook.getGrabbedKind() != Hanger::kHoldsNothing) {
        hook.setStatus(Hanger::kReturning);
        hook.setSpeedTarget(0, 2);
        hook.letGo();
        Global::getInstance()->setContinuesCount(-1);
    } else {
        // A hook already returning, or pulling with nothing on it, also gives way at once; only
        // the cone waits until it is home.
        setVisible(true);
        hook.setVisible(false);
    }
}

void JewelSkillMagnet::wait(HookGame*) {
    Hanger* hook = getHook();
    // A visible cone doubles as the mark that the swap is done, so it happens once.
    if (!hook || !isHome(*hook) || getCone()->isVisible()) return;
    getCone()->setVisible(true);
    setVisible(true);
    hook->setVisible(false);
}

void JewelSkillMagnet::updateSkill(float dt, HookGame* game) {
    if (getStatus() == kFinished) {
        releaseSkill(game);
        return;
    }
    JewelSkillConePull::updateSkill(dt, game);
}

void JewelSkillMagnet::releaseSkill(HookGame* game) {
    // The type is cleared on every call, the rest only on the first release.
    game->setJewelSkillType(kNone);
    if (!removeEffects(game)) return;
    if (Role* role = game->getRole()) role->releaseJewelSkill();
    game->setIsJewel(false);
}

} // namespace qh
