// The name entry and ranking list in the least form the shell relies on: it
// keeps its owner's ScreenType (9 or 13). The screen itself comes with the
// challenge subsystem.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;

class ChallengeModeOver : public Layer, public LayoutOwner {
public:
    static ChallengeModeOver* create();
    ~ChallengeModeOver() override;
    const char* className() const override { return "ChallengeModeOver"; }

    bool assignMember(const std::string& name, Ref* object) override;

    /// Keeps the manager and the owner's ScreenType (9 or 13).
    void setAnimationManager(AnimationManager* manager, int type, Layer* owner);
    int getOwnerType() const { return ownerType_; }

private:
    RefPtr<AnimationManager> animationManager_;
    WeakRef<Layer> owner_;
    int ownerType_ = -1;
};

} // namespace qh
