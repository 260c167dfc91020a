// The challenge settlement in the least form the dialogs rely on: it keeps the
// settled challenge game, and its blocking is a flag only (no dim layer). The
// screen itself comes with the challenge subsystem.
#pragma once

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class GameControl;

class ChallengeCount : public ScreenLayer {
public:
    static ChallengeCount* create() { return makeAutoreleased<ChallengeCount>(); }
    ~ChallengeCount() override;
    const char* className() const override { return "ChallengeCount"; }

    /// Keeps the manager and the challenge game.
    void setAnimationManager(AnimationManager* manager, GameControl* game);
    /// Buttons ignore input while set; nothing is dimmed.
    bool setBackGround(bool on) override {
        blockInput(on);
        return true;
    }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ChallengeCount() = default;

private:
    WeakRef<GameControl> game_;
};

} // namespace qh
