// The role-skill animation over a blocked game: one timeline per role, ended
// once (at "calFinish" or at the end of the role's sequence, whichever comes
// first), which starts the role's skill and unblocks the game.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class RoleSkillEffect : public ScreenLayer {
public:
    static RoleSkillEffect* create() { return makeAutoreleased<RoleSkillEffect>(); }
    ~RoleSkillEffect() override;
    const char* className() const override { return "RoleSkillEffect"; }

    /// The sequence of a RoleId 0..5; "" for any other id.
    static std::string sequenceOfRole(int roleId);
    /// Builds an effect for the game and lets it go: its pictures stay in the texture cache, still put off,
    /// so that the loading screen up while the game is built decodes them, not the effect's first frame.
    static void putPicturesAhead(GameControl* game);

    std::function<void()> resolveCallback(const std::string& name) override;

    /// Keeps the game that the effect hands back.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Runs the sequence of the role; an id or a layout without one is logged and ends the effect at once.
    void doSkillEffect(int roleId);
    /// The "calFinish" callback: ends the effect.
    void calXiaoShiFinish();
    void doAnimationCompleted() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    RoleSkillEffect() = default;

private:
    void finish();

    WeakRef<GameControl> game_;
    bool finished_ = false;
};

} // namespace qh
