// The named timelines of one layout and the one that runs. A layout root's
// per-frame schedule holds the manager and advances it while the root is in the
// running scene and not paused: leaving the scene pauses the running sequence,
// and a clean-up of the root (the usual removal) stops it, callbacks and all.
// Owners that bind the manager keep a reference of their own. (The schedule is
// the root's, so the root's unscheduleAllCallbacks stops the sequence as well.)
//
// Within a frame the running sequence sets its tracks' values for the new time,
// then fires the callbacks whose time has been reached (each once, in time
// order), then, at its end, reports completion and runs the sequence it chains to.
// A callback or the completion callback may run another sequence, or remove the
// root and drop the manager: nothing is freed while the manager is on the stack.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/Timeline.h"

namespace qh {

class Node;

class AnimationManager : public Ref {
public:
    /// Key of the root's schedule that advances the manager.
    static constexpr const char* kScheduleKey = "qh.layout.animation";

    /// A manager for the layout rooted at `root`, which starts to hold it; `source` names the layout
    /// in error lines. Autoreleased, like a created node.
    static AnimationManager* create(Node* root, const std::string& source);
    AnimationManager(Node* root, std::string source);

    /// Adds a sequence; one of the same name is replaced (and stopped if it runs).
    void addTimeline(Timeline timeline);
    bool hasSequence(const std::string& name) const;
    /// The sequences in the order they were added.
    std::vector<std::string> getSequenceNames() const;

    /// Starts a sequence from its beginning, replacing the one that runs (whose pending callbacks
    /// never fire). Values of time 0 are set at once; time advances from the next frame. An unknown
    /// name logs and changes nothing.
    void runAnimationsForSequenceNamed(const std::string& name);
    /// As runAnimationsForSequenceNamed; the tween into the first keyframes is not animated, so
    /// tweenSeconds is accepted and ignored.
    void runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tweenSeconds);
    /// The sequence that runs, or "" when none does (also after the root's clean-up).
    const std::string& getRunningSequenceName() const;
    /// Seconds since the running sequence started; 0 when none runs.
    float getElapsed() const;
    /// Length of a sequence in seconds; 0 (and a log line) for an unknown name.
    float getSequenceDuration(const std::string& name) const;

    /// Called when a sequence ends, before the one it chains to starts; read the name with
    /// getLastCompletedSequenceName.
    void setAnimationCompletedCallback(std::function<void()> callback);
    void clearAnimationCompletedCallback() { completed_ = nullptr; }
    /// The sequence that ended last, or "".
    const std::string& getLastCompletedSequenceName() const { return lastCompleted_; }

    /// The layout root, or null once it is gone.
    Node* getRootNode() const { return root_.get(); }

private:
    void update(float dt);
    void finish();
    void ensureScheduled();
    bool isTicking() const;
    Timeline* find(const std::string& name) const;

    WeakRef<Node> root_;
    std::string source_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    Timeline* running_ = nullptr;
    double elapsed_ = 0;
    size_t nextCallback_ = 0;
    // Bumped by every start and stop, so a call that ran user code can tell it was replaced.
    unsigned generation_ = 0;
    std::function<void()> completed_;
    std::string lastCompleted_;
};

} // namespace qh
