// The role of two hooks, ice and fire, swinging in turn: after every throw that
// comes back the other hook swings on from the same angle at the same speed. Its
// skill puts a gourd at the tip; the next throw fires the gourd's cone pull.
// Depends on Role, Hanger and JewelSkillGourd.
#pragma once

#include "Classes/hook/JewelSkillGourd.h"
#include "Classes/hook/Role.h"
#include "engine/base/Ref.h"

namespace qh {

class HuLuWa : public Role {
public:
    const char* className() const override { return "HuLuWa"; }

    /// Builds the ice hook (returned, the active one) and the fire hook (hidden, on the layer at 998).
    Hanger* initHangers(HookGame* game) override;
    /// The role's step, then the swap of the hooks once a thrown hook is home.
    void doAction(float dt, HookGame* game) override;
    void doActionSkill(float dt, HookGame* game) override;
    /// Throws the active hook, or fires the gourd while the skill runs.
    void throwHanger(HookGame* game) override;
    void appendHangerSpeed(int n) override;
    /// A gem skill takes the hook: the gourd hides while it runs, and shows again after.
    void doJewelSkill() override;
    void releaseJewelSkill() override;
    /// Puts the gourd in place of the hook, sending back a hook that is out.
    void doSkill(HookGame* game) override;
    void releaseSkill(HookGame* game) override;

    bool isIceInUse() const { return iceInUse_; }
    Hanger* getIceHanger() const { return iceInUse_ ? getHanger() : idle_.get(); }
    Hanger* getFireHanger() const { return iceInUse_ ? idle_.get() : getHanger(); }
    JewelSkillGourd* getGourd() const { return gourd_.get(); }
    bool isGourdFired() const { return gourdFired_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    HuLuWa() : Role(kHuLuWa) {}
    bool isSkillOver() const override;
    Node* getBlinkNode() const override { return gourd_.get(); }

private:
    void swapHangers();

    RefPtr<Hanger> idle_;
    bool iceInUse_ = true;
    bool swapPending_ = false;
    RefPtr<JewelSkillGourd> gourd_;
    bool gourdFired_ = false;
    bool hideGourdPending_ = false;
    bool showGourdPending_ = false;
};

} // namespace qh
