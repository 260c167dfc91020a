/*
 * Gives a role two hooks, ice and fire, that take turns: a throw sets swapPending_, and the swap
 * is made once the hook swings again. While the skill is active a gourd takes the place of the
 * throw and can be fired once. The gourd and the hook also trade visibility around a gem skill, at
 * once or through pending flags that doActionSkill settles later.
 */
#include "Classes/hook/HuLuWa.h"

#include "Classes/hook/HookGame.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"

namespace qh {

namespace {
constexpr int kIdleHookZ = 998;
constexpr int kGourdZ = 998;

struct HookKind {
    int speedSelf;
    const char* picture;
    int functionType;
};
const HookKind kIce = {15, asset::picture<"gam/g_bing.png">(), Hanger::kIceHook};
const HookKind kFire = {18, asset::picture<"gam/g_huo.png">(), Hanger::kFireHook};

Hanger* makeHook(const HookKind& kind, int sceneSpeed) {
    Hanger* hook = Hanger::create(46, 18, 4.0, kind.speedSelf, sceneSpeed, 0, kind.picture);
    hook->setFunctionType(kind.functionType);
    return hook;
}

void showWithRope(Hanger& hook, bool visible) {
    hook.setVisible(visible);
    hook.getRope()->setVisible(visible);
}
} // namespace

// Only the fire hook and its rope are kept and put on the layer here; the ice hook is handed to
// the caller, who has to hold it and place it.
Hanger* HuLuWa::initHangers(HookGame* game) {
    const int sceneSpeed = Global::getSceneSpeedByMapId(game->getCurrMapId());
    Hanger* ice = makeHook(kIce, sceneSpeed);
    idle_ = makeHook(kFire, sceneSpeed);
    showWithRope(*idle_, false);
    if (Node* layer = game->getGameLayer()) {
        layer->addChild(idle_->getRope(), kIdleHookZ);
        layer->addChild(idle_.get(), kIdleHookZ);
    }
    iceInUse_ = true;
    swapPending_ = false;
    gourdFired_ = false;
    return ice;
}

void HuLuWa::doAction(float dt, HookGame* game) {
    Role::doAction(dt, game);
    if (swapPending_ && getHanger()->getStatus() == Hanger::kSwinging) swapHangers();
}

// The next hook takes over angle and signed swing speed, so the swing goes on in the same
// direction. Its pause and its leave to throw are not copied.
void HuLuWa::swapHangers() {
    RefPtr<Hanger> old(getHanger());
    Hanger* next = idle_.get();
    showWithRope(*old, false);
    showWithRope(*next, true);
    next->setAngle(old->getAngle());
    next->getRope()->changePosition(*next);
    next->setSpeedAngle(old->getSpeedAngle());
    setActiveHanger(next);
    // Done after setActiveHanger, since until then idle_ is this role's own hold on the next hook.
    idle_ = old;
    iceInUse_ = !iceInUse_;
    swapPending_ = false;
}

void HuLuWa::throwHanger(HookGame* game) {
    Hanger* hook = getHanger();
    const bool ready = hook->getCanThrow() && hook->getStatus() == Hanger::kSwinging;
    if (getSkillStatus() == kSkillActive && gourd_) {
        // A tap while the hook is not ready is dropped without using up the single shot.
        if (!gourdFired_ && ready) {
            gourd_->doSkill(game);
            gourdFired_ = true;
        }
        return;
    }
    if (!ready) return;
    hook->setStatus(Hanger::kThrown);
    swapPending_ = true;
}

// Both hooks get the bonus, so it is not lost at the next swap.
void HuLuWa::appendHangerSpeed(int n) {
    getHanger()->appendSpeedSelf(n);
    idle_->appendSpeedSelf(n);
}

void HuLuWa::doSkill(HookGame* game) {
    Role::doSkill(game);
    Hanger* hook = getHanger();
    gourd_ = JewelSkillGourd::create(game, hook);
    if (Node* layer = game->getGameLayer()) layer->addChild(gourd_.get(), kGourdZ);
    addHookFlare(game);
    gourdFired_ = false;
    if (hook->getStatus() == Hanger::kThrown) {
        // Counts as a miss in setStatus, so a hook that counts combos restarts its combo.
        hook->setStatus(Hanger::kReturning);
    } else if (hook->getStatus() == Hanger::kPulling && hook->getGrabbedKind() != Hanger::kHoldsNothing) {
        dropCatch();
    }
    // The gourd was created with the current hook, so the throw just cut short must not swap it
    // away.
    swapPending_ = false;
}

void HuLuWa::doActionSkill(float dt, HookGame* game) {
    if (getSkillStatus() != kSkillActive || !gourd_) {
        Role::doActionSkill(dt, game);
        return;
    }
    Hanger* hook = getHanger();
    // The hook was still visible when doJewelSkill ran, so the gourd is hidden only once the hook
    // has gone.
    if (hideGourdPending_ && !hook->isVisible()) {
        gourd_->setVisible(false);
        hideGourdPending_ = false;
    }
    if (showGourdPending_ && hook->isVisible()) {
        gourd_->setVisible(true);
        hook->setVisible(false);
        showGourdPending_ = false;
    }
    // Stepped before the role's clock, which may end the skill and leave gourd_ empty.
    gourd_->updateSkill(dt, game);
    // The skill's clock, its closing blink on the gourd and its end.
    Role::doActionSkill(dt, game);
}

// Once fired, the gourd decides the end, however long it takes; until then the role's own rule
// holds.
bool HuLuWa::isSkillOver() const {
    if (gourdFired_ && gourd_) return gourd_->getStatus() == JewelSkillSprite::kFinished;
    return Role::isSkillOver();
}

void HuLuWa::releaseSkill(HookGame* game) {
    Role::releaseSkill(game);
    // Kept until the gourd's own release has returned.
    RefPtr<JewelSkillGourd> gourd = gourd_;
    // Cleared before the gourd's release, so a call back into this role during it finds no gourd.
    gourd_.reset();
    if (gourd) gourd->releaseSkill(game);
    gourdFired_ = false;
    hideGourdPending_ = false;
    showGourdPending_ = false;
}

void HuLuWa::doJewelSkill() {
    if (getSkillStatus() != kSkillActive || !gourd_) return;
    if (!getHanger()->isVisible()) {
        gourd_->setVisible(false);
    } else {
        hideGourdPending_ = true;
    }
}

// Mirrors doJewelSkill: a visible hook gives way to the gourd at once, while a hidden one is
// waited for in doActionSkill.
void HuLuWa::releaseJewelSkill() {
    if (getSkillStatus() != kSkillActive || !gourd_) return;
    if (getHanger()->isVisible()) {
        gourd_->setVisible(true);
        getHanger()->setVisible(false);
    } else {
        showGourdPending_ = true;
    }
}

} // namespace qh
