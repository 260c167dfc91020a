/*
 * Gives the cone pull its gourd pictures and shows the cone only while the gourd is visible and
 * the hook is home.
 */
#include "Classes/hook/JewelSkillGourd.h"

#include "Classes/hook/Hanger.h"
#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
// The base class keeps a reference to this, so it must outlive every gourd.
const JewelSkillConePull::Kind kGourdKind = {asset::picture<"gam/g_hulu2.png">(), asset::picture<"gam/g_45du.png">(),
                                             22, asset::particle<"particle/shouji4/shouji4.plist">()};
} // namespace

JewelSkillGourd::JewelSkillGourd(HookGame* game, Hanger* hook) : JewelSkillConePull(kGourdKind, game, hook) {
    if (hook) hook->setVisible(false);
}

void JewelSkillGourd::wait(HookGame*) {
    Hanger* hook = getHook();
    const bool home = hook && (hook->getStatus() == Hanger::kSwinging || hook->getStatus() == Hanger::kHeld);
    getCone()->setVisible(isVisible() && home);
}

} // namespace qh
