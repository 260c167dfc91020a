// The gem skill of the magnet: a cone pull of 30 degrees either side of the
// hook, started by the player's tap, that holds gem mode while it runs.
// Depends on JewelSkillConePull and Role.
#pragma once

#include "Classes/hook/JewelSkillConePull.h"

namespace qh {

class JewelSkillMagnet : public JewelSkillConePull {
public:
    /// Turns gem mode on and takes the role's hook, sending back one that is out; the caller adds
    /// the magnet to the game layer.
    static JewelSkillMagnet* create(HookGame* game, Hanger* hook) {
        return makeAutoreleased<JewelSkillMagnet>(game, hook);
    }
    const char* className() const override { return "JewelSkillMagnet"; }

    /// A finished pull releases itself in its next frame.
    void updateSkill(float dt, HookGame* game) override;
    void releaseSkill(HookGame* game) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    JewelSkillMagnet(HookGame* game, Hanger* hook);
    void wait(HookGame* game) override;

private:
    void takeHook(Hanger& hook);
};

} // namespace qh
