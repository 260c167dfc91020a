// The props a game spends while it runs: the bomb in flight, the strength potion
// and the hourglass, with their timers and their effects on the game layer. Owned
// by GameControl, which starts and releases them from its prop buttons and ticks
// them in its frame. Depends on GameControl, Role, Explosive, PowerBuff and
// TimeAttachEffect.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace qh {

class Explosive;
class GameControl;
class PowerBuff;
class TimeAttachEffect;

class PropTimers {
public:
    /// Prop kinds, as the buttons number them.
    static constexpr int kBomb = 1;
    static constexpr int kStrength = 2;
    static constexpr int kHourglass = 3;
    /// Seconds a strength potion or an hourglass runs.
    static constexpr float kPropTime = 15.0f;

    explicit PropTimers(GameControl& game);
    ~PropTimers();
    PropTimers(const PropTimers&) = delete;
    PropTimers& operator=(const PropTimers&) = delete;

    /// Both timers off, as a new game starts.
    void reset();
    /// Starts a prop's effect; false (logged) for an unknown kind.
    bool start(int kind);
    /// Ends a prop's effect; false (logged) for an unknown kind.
    bool release(int kind);
    /// Runs the timers and the bomb's flight; each that ends is released.
    void tick(float dt);
    /// Steps the strength potion's glow.
    void stepPowerBuff(float dt);
    /// Steps the hourglass's clock fly-ins.
    void stepTimeEffects(float dt);
    /// Keeps the thrown bomb as the one in flight and adds it to the layer.
    void keepExplosive(Explosive* bomb);

    bool strengthActive() const { return strengthActive_; }
    bool hourglassActive() const { return hourglassActive_; }
    Explosive* explosive() const { return explosive_.get(); }

private:
    GameControl& game_;
    bool strengthActive_ = false;
    float strengthTime_ = 0;
    bool hourglassActive_ = false;
    float hourglassTime_ = 0;
    RefPtr<Explosive> explosive_;
    RefPtr<PowerBuff> powerBuff_;
    std::vector<RefPtr<TimeAttachEffect>> timeAttachEffects_;
};

} // namespace qh
