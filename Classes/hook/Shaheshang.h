// The role whose skill is the long aim line: for the skill's length the line
// grows to its long kind and shows, with or without the aim-line prop.
#pragma once

#include "Classes/hook/Role.h"

namespace qh {

class Shaheshang : public Role {
public:
    const char* className() const override { return "Shaheshang"; }
    void doAction(float dt, HookGame* game) override;
    void doSkill(HookGame* game) override;
    void releaseSkill(HookGame* game) override;

protected:
    std::vector<const char*> skillPictures() const override;
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Shaheshang() : Role(kShaheshang) {}
};

} // namespace qh
