// Plays an armature's movements: by name or by index, once or looping, with an
// optional blend from the pose shown to the new movement's first frame. Reports
// movement starts, completions and loop completions, and the movement's frame events.
#pragma once

#include "engine/skeleton/ArmatureData.h"

#include <functional>
#include <string>
#include <vector>

namespace qh {

class Armature;

class ArmatureAnimation {
public:
    /// What a movement event reports: play() started it, a once-movement ended, a looping one ended a pass.
    enum class MovementEventType { Start, Complete, LoopComplete };
    /// Called with the kind of event and the movement's name.
    using MovementEventCallback = std::function<void(MovementEventType type, const std::string& movementID)>;
    /// Called with the bone that carries the event and the event's name.
    using FrameEventCallback = std::function<void(const std::string& bone, const std::string& event)>;

    /// Plays the movements of this armature, which owns it.
    explicit ArmatureAnimation(Armature& armature);

    /// Starts a movement. blendSeconds: time to blend from the current pose to the movement's first
    /// frame, -1 for the movement's own. loop: -1 the movement's own flag, 0 once, 1 looping.
    /// An unknown name logs and changes nothing.
    void play(const std::string& movementName, float blendSeconds = -1, int loop = -1);
    /// As play, by position in the file counted from 0; out of range logs and changes nothing.
    void playWithIndex(int index, float blendSeconds = -1, int loop = -1);
    /// Holds the movement where it is (blending too) until resume().
    void pause();
    /// Goes on from where pause() held it.
    void resume();
    /// Ends the movement; the pose stays as shown and the current movement becomes "".
    void stop();

    /// Name of the movement last played ("" before any and after stop()); kept when it completes.
    const std::string& getCurrentMovementID() const { return movementID_; }
    /// True while a movement advances: played, not paused, not completed, not stopped.
    bool isPlaying() const { return movement_ != nullptr && playing_ && !paused_; }
    /// True between pause() and resume() (or the next play).
    bool isPaused() const { return paused_; }
    /// Number of movements of the armature.
    int getMovementCount() const;

    /// Start is reported from inside play(); Complete and LoopComplete from the tick that ends a pass.
    void setMovementEventCallback(MovementEventCallback callback) { movementCallback_ = std::move(callback); }
    /// Frame events are reported from the tick in which the movement reaches their time.
    void setFrameEventCallback(FrameEventCallback callback) { frameCallback_ = std::move(callback); }

    /// Advances by dt seconds (the armature calls this every frame).
    void update(float dt);

private:
    void start(int index, float blendSeconds, int loop);
    void advance(double dt);
    /// Fills target_ with the movement's pose at a time.
    void computePose(double time);
    void showPoseAt(double time);
    /// Fires the events up to a time; false when a callback played another movement or stopped.
    bool fireEvents(double upTo, unsigned generation);
    void notify(MovementEventType type);

    Armature& armature_;
    const MovementData* movement_ = nullptr;
    std::string movementID_;
    bool playing_ = false;
    bool paused_ = false;
    bool loop_ = false;
    double time_ = 0;
    size_t nextEvent_ = 0;
    double blendTime_ = 0;
    double blendElapsed_ = 0;
    std::vector<BonePose> blendFrom_;
    std::vector<BonePose> target_;
    std::vector<BonePose> shown_;
    // Bumped by every play and stop, so that a tick notices when its callbacks replaced the movement.
    unsigned generation_ = 0;
    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

} // namespace qh
