#include "Classes/hook/JewelSkillFiveHanger.h"

#include "Classes/hook/ExtraHookGame.h"
#include "Classes/hook/HookGame.h"
#include "Classes/hook/Role.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"

namespace qh {

namespace {
constexpr double kFirstAngle = 210;
constexpr double kAngleStep = 30;

void showWithRope(Hanger& hook, bool visible) {
    hook.setVisible(visible);
    hook.getRope()->setVisible(visible);
}

Hanger* roleHook(HookGame* game) {
    Role* role = game->getRole();
    return role ? role->getHanger() : nullptr;
}
} // namespace

void JewelSkillFiveHanger::doSkill(HookGame* game) {
    if (Role* role = game->getRole()) role->doJewelSkill();
    if (Hanger* hook = roleHook(game)) {
        hook->setStatus(Hanger::kHeld);
        showWithRope(*hook, false);
    }
    frame_ = 0;
    throwFrame_ = 1;
    status_ = kRunning;
    game->setIsJewel(true);
    hideAimLine(game, true);
    Node* layer = game->getGameLayer();
    for (int i = 0; i < kHooks; ++i) {
        // Type 1: their catches count for no combo.
        Hanger* hook = Hanger::create(32, 10, 0, 30, 0, 1, asset::picture<"gam/g_gouzi.png">());
        hook->setAngle(kFirstAngle + kAngleStep * i);
        hangers_.emplace_back(hook);
        if (!layer) continue;
        layer->addChild(hook->getRope(), kSkillZ);
        layer->addChild(hook, kSkillZ);
    }
}

void JewelSkillFiveHanger::updateSkill(float dt, HookGame* game) {
    if (status_ == kFinished) {
        releaseSkill(game);
        return;
    }
    ++frame_;
    stepHangers(dt, game);
    if (frame_ == throwFrame_) {
        for (const RefPtr<Hanger>& hook : hangers_) hook->setStatus(Hanger::kThrown);
    } else if (frame_ > throwFrame_ && allHome()) {
        status_ = kFinished;
    }
    // Every hook mirrors its state into Global; what reads it (the role's pose, the game's
    // highlights) is to see the role's own hook, which this skill holds.
    if (Hanger* hook = roleHook(game)) Global::getInstance()->setHangerStatus(hook->getStatus());
}

void JewelSkillFiveHanger::stepHangers(float dt, HookGame* game) {
    // What the five catch poses no role and lights no button: those follow the role's own hook.
    ExtraHookGame extra(*game);
    for (const RefPtr<Hanger>& hook : hangers_) hook->doAction(dt, &extra);
}

bool JewelSkillFiveHanger::allHome() {
    bool home = true;
    for (const RefPtr<Hanger>& hook : hangers_) {
        if (hook->getStatus() == Hanger::kSwinging) {
            showWithRope(*hook, false);
        } else {
            home = false;
        }
    }
    return home;
}

void JewelSkillFiveHanger::releaseSkill(HookGame* game) {
    if (!markReleased()) return;
    if (Hanger* hook = roleHook(game)) {
        hook->setStatus(Hanger::kSwinging);
        showWithRope(*hook, true);
    }
    game->setJewelSkillType(kNone);
    game->setIsJewel(false);
    hideAimLine(game, false);
    if (Role* role = game->getRole()) role->releaseJewelSkill();
    for (const RefPtr<Hanger>& hook : hangers_) {
        // A catch still on a hook drops where it is rather than follow a freed hook.
        hook->letGo();
        hook->getRope()->removeFromParent();
        hook->removeFromParent();
    }
    hangers_.clear();
}

} // namespace qh
