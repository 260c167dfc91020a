/*
 * Moves a clock through the current movement, shows the pose at that time on the armature and then
 * reports the events passed. A tick first spends itself on a pending blend and reaches advance
 * only once the blend is over. Callbacks run inside the tick and may play or stop, so generation_
 * is compared after them and the tick gives up when it has changed.
 */
#include "engine/skeleton/ArmatureAnimation.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"

#include <cmath>

namespace qh {

namespace {
// Slack on time comparisons, so that a sum of frame steps meeting a keyed time counts as reaching it.
constexpr double kEpsilon = 1e-4;

std::string describe(const Armature& armature) {
    const ArmatureData* data = armature.getArmatureData();
    return data ? "skeleton " + data->file + " armature \"" + data->name + "\"" : std::string("empty armature");
}
} // namespace

// The armature is itself still being constructed here, so the reference is only stored.
ArmatureAnimation::ArmatureAnimation(Armature& armature) : armature_(armature) {}

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = armature_.getArmatureData();
    return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& movementName, float blendSeconds, int loop) {
    const ArmatureData* data = armature_.getArmatureData();
    int index = data ? data->findMovement(movementName) : -1;
    if (index < 0) {
        Log::error("%s: no movement \"%s\" to play", describe(armature_).c_str(), movementName.c_str());
        return;
    }
    start(index, blendSeconds, loop);
}

void ArmatureAnimation::playWithIndex(int index, float blendSeconds, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        Log::error("%s: no movement %d to play (it has %d)", describe(armature_).c_str(), index, getMovementCount());
        return;
    }
    start(index, blendSeconds, loop);
}

// The index must already be checked, which also guarantees that the armature has data.
void ArmatureAnimation::start(int index, float blendSeconds, int loop) {
    const MovementData& m = armature_.getArmatureData()->movements[static_cast<size_t>(index)];
    ++generation_;
    movement_ = &m;
    movementID_ = m.name;
    playing_ = true;
    paused_ = false;
    // A negative loop takes the movement's flag, 0 plays once and a positive value loops.
    loop_ = loop < 0 ? m.loop : loop > 0;
    time_ = 0;
    nextEvent_ = 0;
    // A negative, infinite or NaN blend time falls back to the movement's own.
    double blend = blendSeconds < 0 || !std::isfinite(blendSeconds) ? m.blend : blendSeconds;
    if (blend > kEpsilon) {
        blendFrom_ = armature_.getPose();
        blendTime_ = blend;
        blendElapsed_ = 0;
        // target_ keeps this first-frame pose for the whole blend, and each blending tick mixes
        // towards it.
        computePose(0);
        // The displays switch at once; the values move over the blend time.
        for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = BonePose::lerp(blendFrom_[i], target_[i], 0);
        armature_.setPose(shown_);
    } else {
        blendTime_ = blendElapsed_ = 0;
        showPoseAt(0);
    }
    // Reported last, so a callback sees the new state and may call play itself.
    notify(MovementEventType::Start);
}

void ArmatureAnimation::pause() { paused_ = true; }

void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::stop() {
    // Tells a tick that is still running its callbacks to touch movement_ no further.
    ++generation_;
    movement_ = nullptr;
    movementID_.clear();
    playing_ = false;
    paused_ = false;
}

void ArmatureAnimation::update(float dt) {
    // Written as !(dt > 0) so that NaN is rejected along with zero and negative steps.
    if (!isPlaying() || !(dt > 0) || !std::isfinite(dt)) return;
    if (blendElapsed_ < blendTime_) {
        blendElapsed_ += dt;
        if (blendElapsed_ + kEpsilon >= blendTime_) {
            // The blend ends on the first frame exactly; the movement runs from the next tick.
            blendElapsed_ = blendTime_;
            armature_.setPose(target_);
            return;
        }
        // With a 0.2 s blend and ticks of 0.05 s, f is 0.25, 0.5 and 0.75, and the fourth tick
        // shows target_ itself.
        float f = static_cast<float>(blendElapsed_ / blendTime_);
        for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = BonePose::lerp(blendFrom_[i], target_[i], f);
        armature_.setPose(shown_);
        return;
    }
    advance(dt);
}

void ArmatureAnimation::advance(double dt) {
    const unsigned generation = generation_;
    const double duration = movement_->duration;
    double t = time_ + dt;
    if (t + kEpsilon < duration) {
        time_ = t;
        showPoseAt(time_);
        fireEvents(time_, generation);
        return;
    }
    if (!loop_) {
        // The time is held at the end, so a long step still shows the final pose and fires the
        // remaining events before Complete.
        time_ = duration;
        showPoseAt(time_);
        if (!fireEvents(duration, generation)) return;
        // Cleared before the report, so that a callback which plays again is not undone
        // afterwards.
        playing_ = false;
        notify(MovementEventType::Complete);
        return;
    }
    // With duration 1.0, time 0.9 and a step of 0.3, the new time is 0.2. Events up to 1.0 fire
    // first, then LoopComplete, then those up to 0.2.
    time_ = t - duration;
    // The slack can end a pass slightly early, which would leave a small negative time.
    if (time_ < 0) time_ = 0;
    // A step spanning several passes keeps only the remainder and reports a single LoopComplete.
    if (time_ >= duration) time_ = std::fmod(time_, duration);
    showPoseAt(time_);
    if (!fireEvents(duration, generation)) return;
    nextEvent_ = 0;
    notify(MovementEventType::LoopComplete);
    if (generation != generation_) return;
    fireEvents(time_, generation);
}

void ArmatureAnimation::showPoseAt(double time) {
    computePose(time);
    armature_.setPose(target_);
}

// Bones without keys fall back to their own pose, so nothing lingers from the previous movement.
// shown_ is sized here too, because the blend loops index it alongside target_.
void ArmatureAnimation::computePose(double time) {
    const ArmatureData& data = *armature_.getArmatureData();
    target_.resize(data.bones.size());
    shown_.resize(data.bones.size());
    for (size_t i = 0; i < data.bones.size(); ++i) target_[i] = data.bones[i].pose;
    for (const BoneTrack& track : movement_->tracks) {
        if (!track.keys.empty()) target_[static_cast<size_t>(track.bone)] = track.sample(static_cast<float>(time));
    }
}

bool ArmatureAnimation::fireEvents(double upTo, unsigned generation) {
    const std::vector<FrameEvent>& events = movement_->events;
    // nextEvent_ remembers what this pass has fired, which relies on the events being sorted by
    // time.
    while (nextEvent_ < events.size() && events[nextEvent_].time <= upTo + kEpsilon) {
        // The index moves on before the call, since a callback that starts a movement resets it to
        // 0.
        const FrameEvent& e = events[nextEvent_++];
        if (frameCallback_) {
            FrameEventCallback callback = frameCallback_; // it may replace itself
            callback(e.bone, e.name);
            if (generation != generation_) return false;
        }
    }
    return true;
}

void ArmatureAnimation::notify(MovementEventType type) {
    if (!movementCallback_) return;
    // A copy is called because the callback may replace the member while it runs.
    MovementEventCallback callback = movementCallback_;
    std::string name = movementID_; // the callback may play another movement
    callback(type, name);
}

} // namespace qh
