// The role whose skill is the rake: it sweeps up what it touches on the way out,
// counts for no combos and pulls at a third of its speed. A hook that is out
// when the skill starts comes back empty; the skill lasts until the first throw
// made during it is home, or its frames when no throw is made.
#pragma once

#include "Classes/hook/Role.h"

namespace qh {

class Zhubajie : public Role {
public:
    const char* className() const override { return "Zhubajie"; }
    void throwHanger(HookGame* game) override;
    void doSkill(HookGame* game) override;
    void releaseSkill(HookGame* game) override;

protected:
    std::vector<const char*> skillPictures() const override;
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Zhubajie() : Role(kZhubajie) {}
    bool isSkillOver() const override;

private:
    void callHookBack();

    bool thrownDuringSkill_ = false;
};

} // namespace qh
