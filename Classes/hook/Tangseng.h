// The role whose skill turns stones to gold: a hook that changes every stone it
// catches into the gold of the same size, a stone already on the hook at once,
// and stones worth five times their coins while the skill lasts.
#pragma once

#include "Classes/hook/Role.h"

namespace qh {

class Tangseng : public Role {
public:
    const char* className() const override { return "Tangseng"; }
    void doSkill(HookGame* game) override;
    void releaseSkill(HookGame* game) override;

protected:
    std::vector<const char*> skillPictures() const override;
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Tangseng() : Role(kTangseng) {}

private:
    void turnHeldStoneToGold();
};

} // namespace qh
