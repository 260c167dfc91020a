// Base of every action. An action runs on one target node through the action
// manager; `step` advances it by a frame, `update` applies progress t in [0, 1].
#pragma once

#include "engine/base/Ref.h"

namespace qh {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to its node and resets its progress; called when it starts (or restarts).
    virtual void startWithTarget(Node* target);
    /// Called when the action is removed, finished or not.
    virtual void stop();
    virtual bool isDone() const { return true; }
    /// Advances by dt seconds.
    virtual void step(float dt) {}
    /// Applies progress t in [0, 1].
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    float duration_ = 0;
};

/// An action that runs over its duration; progress is elapsed / duration, and the
/// last step applies exactly t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    /// Seconds within which a time counts as reached: sums of float frame steps fall
    /// just short of round durations (sixty steps of 1/60 s add up to 0.9999997 in float).
    static constexpr double kTimeTolerance = 1e-6;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ + kTimeTolerance >= duration_; }
    void step(float dt) override;
    /// Seconds since the start.
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration);
    // Accumulated in double so that long actions keep frame-exact timing.
    double elapsed_ = 0;
    bool firstTick_ = true;
};

/// An action that happens at once, within the frame it starts in.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

private:
    bool done_ = false;
};

} // namespace qh
