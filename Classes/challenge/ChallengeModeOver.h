// The name entry and ranking list in the least form the shell relies on: it
// keeps its owner's ScreenType (9 or 13). The screen itself comes with the
// challenge subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class ChallengeModeOver : public ScreenLayer {
public:
    static ChallengeModeOver* create() { return makeAutoreleased<ChallengeModeOver>(); }
    ~ChallengeModeOver() override;
    const char* className() const override { return "ChallengeModeOver"; }

    /// Keeps the manager and the owner's ScreenType (9 or 13).
    void setAnimationManager(AnimationManager* manager, int type, ScreenLayer* owner);
    int getOwnerType() const { return forward_.type; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ChallengeModeOver() = default;

private:
    ForwardLink forward_;
};

} // namespace qh
