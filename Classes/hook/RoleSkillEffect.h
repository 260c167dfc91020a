// The role-skill animation over a blocked game: one timeline per role, ended
// once (at "calFinish" or at the end of the role's sequence, whichever comes
// first), which starts the role's skill and unblocks the game.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class GameControl;

class RoleSkillEffect : public Layer, public LayoutOwner {
public:
    static RoleSkillEffect* create();
    ~RoleSkillEffect() override;
    const char* className() const override { return "RoleSkillEffect"; }

    /// The sequence of a RoleId 0..5; "" for any other id.
    static std::string sequenceOfRole(int roleId);

    std::function<void()> resolveCallback(const std::string& name) override;
    bool assignMember(const std::string& name, Ref* object) override;

    void setForwardLayer(GameControl* game);
    void setAnimationManager(AnimationManager* manager);
    /// Runs the sequence of the role; any other id is logged and does nothing.
    void doSkillEffect(int roleId);
    /// The "calFinish" callback: ends the effect.
    void calXiaoShiFinish();
    void doAnimationCompleted();

private:
    void finish();

    RefPtr<AnimationManager> animationManager_;
    WeakRef<GameControl> game_;
    bool finished_ = false;
};

} // namespace qh
