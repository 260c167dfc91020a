/*
 * A prop is a pair of cases, one in start that applies its effect and one in release that undoes
 * it, both keyed by the kind. Between them tick counts the time and asks the game for the release
 * when a timer or the bomb's flight ends. The active flags gate the timers, so release has to
 * clear them or the ending would repeat on the next tick.
 */
#include "Classes/game/PropTimers.h"

#include "Classes/game/EffectList.h"
#include "Classes/game/Explosive.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/PowerBuff.h"
#include "Classes/game/TimeAttachEffect.h"
#include "Classes/hook/Role.h"
#include "engine/base/Log.h"

namespace qh {

namespace {

constexpr int kHourglassSeconds = 15;
constexpr int kStrengthSpeed = 30;
constexpr int kBombZ = 998;

} // namespace

PropTimers::PropTimers(GameControl& game) : game_(game) {}

// Defined here because the header only declares the classes behind the RefPtr members, and
// destroying those needs the full types.
PropTimers::~PropTimers() = default;

void PropTimers::reset() {
    strengthActive_ = false;
    strengthTime_ = 0;
    hourglassActive_ = false;
    hourglassTime_ = 0;
}

bool PropTimers::start(int kind) {
    Role* role = game_.getRole();
    switch (kind) {
    case kBomb:
        if (role) role->doExplosive(&game_);
        return true;
    case kStrength:
        strengthActive_ = true;
        strengthTime_ = 0;
        // This is a relative change: release subtracts the same constant, so the two calls must
        // stay matched for the hook to return to its former speed.
        if (role) role->appendHangerSpeed(kStrengthSpeed);
        powerBuff_ = PowerBuff::create(&game_);
        return true;
    case kHourglass: {
        hourglassActive_ = true;
        hourglassTime_ = 0;
        TimeAttachEffect* effect = TimeAttachEffect::create(&game_);
        timeAttachEffects_.emplace_back(effect);
        game_.addChild(effect, GameControl::kHudZ);
        // The extra time is given at once: with 40 s left the clock restarts at 55. The timer
        // above just decides how long hourglassActive_ stays true, and its end takes no time back.
        game_.restartClock(game_.getLeaveTime() + kHourglassSeconds);
        return true;
    }
    default: Log::error("GameControl::doSkills  unknown prop kind %d", kind); return false;
    }
}

bool PropTimers::release(int kind) {
    Role* role = game_.getRole();
    switch (kind) {
    case kBomb:
        // The blast takes its place from the bomb, so it is added before the bomb is removed
        // below.
        if (explosive_)
            game_.addExplode(GameControl::kFireExplode, explosive_->getPositionX(), explosive_->getPositionY());
        if (role) role->releaseExplosive(&game_);
        EffectList::remove(explosive_);
        return true;
    case kStrength:
        if (powerBuff_) powerBuff_->removeSelf(&game_);
        powerBuff_ = nullptr;
        strengthActive_ = false;
        strengthTime_ = 0;
        if (role) role->appendHangerSpeed(-kStrengthSpeed);
        return true;
    case kHourglass:
        hourglassActive_ = false;
        hourglassTime_ = 0;
        return true;
    default: Log::error("GameControl::releaseSkills  unknown prop kind %d", kind); return false;
    }
}

// Each ending goes through the game, so that a variant's release (and its highlight) applies.
void PropTimers::tick(float dt) {
    if (strengthActive_) {
        strengthTime_ += dt;
        if (strengthTime_ >= kPropTime) game_.releaseSkills(kStrength);
    }
    if (hourglassActive_) {
        hourglassTime_ += dt;
        if (hourglassTime_ >= kPropTime) game_.releaseSkills(kHourglass);
    }
    if (explosive_ && explosive_->doAction(dt)) game_.releaseSkills(kBomb);
}

void PropTimers::stepPowerBuff(float dt) {
    // The result, the end of a pass, is ignored because the glow loops; release is what ends it.
    if (powerBuff_) powerBuff_->doAction(dt);
}

void PropTimers::stepTimeEffects(float dt) { EffectList::step(timeAttachEffects_, dt); }

void PropTimers::keepExplosive(Explosive* bomb) {
    // A null bomb leaves the one in flight alone. Otherwise the old bomb goes before the new one
    // is kept, so there is one at most.
    if (!bomb) return;
    EffectList::remove(explosive_);
    explosive_ = bomb;
    game_.addChild(bomb, kBombZ);
}

} // namespace qh
