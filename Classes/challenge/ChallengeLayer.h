// The challenge game in the least form the shell and the dialogs rely on: a
// GameControl of GameLayerType 3, built from "challenge1.lyti", whose key
// handler pauses through the base pause. The run's clock levels and records
// come with the challenge subsystem.
#pragma once

#include "Classes/game/GameControl.h"

namespace qh {

class ChallengeLayer : public GameControl {
public:
    static ChallengeLayer* create() { return makeAutoreleased<ChallengeLayer>(); }
    const char* className() const override { return "ChallengeLayer"; }

    /// Makes the game a challenge game and sets up the gate.
    void setChallengeLayer(int gateId, int roleId);

    bool setBackGround(bool blocked) override;
    bool onKeyReleased(KeyCode key) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ChallengeLayer() = default;
};

} // namespace qh
