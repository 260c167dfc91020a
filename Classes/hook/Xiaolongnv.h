// The role whose skill is the gem hook: it pulls one and a half times as fast,
// catches a barrel without setting it off and turns a catch into the first gem
// the game still lacks.
#pragma once

#include "Classes/hook/Role.h"

namespace qh {

class Xiaolongnv : public Role {
public:
    const char* className() const override { return "Xiaolongnv"; }
    void doSkill(HookGame* game) override;
    void releaseSkill(HookGame* game) override;

protected:
    std::vector<const char*> skillPictures() const override;
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Xiaolongnv() : Role(kXiaolongnv) {}
};

} // namespace qh
