// The challenge settlement in the least form the dialogs rely on: it keeps the
// settled challenge game, and its blocking is a flag only (no dim layer). The
// screen itself comes with the challenge subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class GameControl;

class ChallengeCount : public Layer, public LayoutOwner {
public:
    static ChallengeCount* create();
    ~ChallengeCount() override;
    const char* className() const override { return "ChallengeCount"; }

    bool assignMember(const std::string& name, Ref* object) override;

    /// Keeps the manager and the challenge game.
    void setAnimationManager(AnimationManager* manager, GameControl* game);
    /// Buttons ignore input while set; nothing is dimmed.
    void setBackGround(bool on) { blocked_ = on; }
    bool isBlocked() const { return blocked_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<GameControl> game_;
    bool blocked_ = false;
};

} // namespace qh
