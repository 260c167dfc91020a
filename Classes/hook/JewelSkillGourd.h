// HuLuWa's gourd: a cone pull of 22 degrees either side of the hook, fired by
// the role's next throw and ended by the role. It leaves the game's gem mode alone.
// Depends on JewelSkillConePull.
#pragma once

#include "Classes/hook/JewelSkillConePull.h"

namespace qh {

class JewelSkillGourd : public JewelSkillConePull {
public:
    /// Hides the role's hook behind the gourd; the caller adds the gourd to the game layer.
    static JewelSkillGourd* create(HookGame* game, Hanger* hook) {
        return makeAutoreleased<JewelSkillGourd>(game, hook);
    }
    const char* className() const override { return "JewelSkillGourd"; }

    void releaseSkill(HookGame* game) override { removeEffects(game); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    JewelSkillGourd(HookGame* game, Hanger* hook);
    void wait(HookGame* game) override;
};

} // namespace qh
