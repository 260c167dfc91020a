// The Buddha reward over a blocked game, in the least form the shell and the
// dialogs rely on: it plays "cx", halves the game's target at "OnStart2" and
// hands the game back at "OnStart3". The rolling digits come with the
// game-control subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class GameControl;

class BuddhaReward : public Layer, public LayoutOwner {
public:
    static BuddhaReward* create();
    ~BuddhaReward() override;
    const char* className() const override { return "BuddhaReward"; }

    std::function<void()> resolveCallback(const std::string& name) override;
    bool assignMember(const std::string& name, Ref* object) override;

    void setForwardLayer(GameControl* game);
    /// Keeps the manager and runs "cx".
    void setAnimationManager(AnimationManager* manager);
    void OnStart1() {}
    /// Halves the game's coin target.
    void OnStart2();
    /// Unblocks the game and removes the overlay.
    void OnStart3();

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<GameControl> game_;
};

} // namespace qh
