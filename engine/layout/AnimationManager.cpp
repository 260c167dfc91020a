/*
 * Advances one running timeline from a per-frame schedule on the layout root. Starting a sequence
 * resets the clock and callback index and points running_ at it; update() then applies the tracks,
 * fires due callbacks and, at the end, calls finish(), which may start the chained sequence. These
 * steps can run outside code, so update() and finish() remember generation_ beforehand and give up
 * if it has changed.
 */
#include "engine/layout/AnimationManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace qh {

namespace {
const std::string kNone;
} // namespace

AnimationManager* AnimationManager::create(Node* root, const std::string& source) {
    auto* manager = makeAutoreleased<AnimationManager>(root, source);
    manager->ensureScheduled();
    return manager;
}

AnimationManager::AnimationManager(Node* root, std::string source) : root_(root), source_(std::move(source)) {}

void AnimationManager::addTimeline(Timeline timeline) {
    if (Timeline* old = find(timeline.getName())) {
        if (old == running_) {
            running_ = nullptr;
            ++generation_;
        }
        *old = std::move(timeline);
        return;
    }
    // Held by pointer, so running_ stays valid when the vector grows.
    timelines_.push_back(std::make_unique<Timeline>(std::move(timeline)));
}

Timeline* AnimationManager::find(const std::string& name) const {
    for (const auto& t : timelines_) {
        if (t->getName() == name) return t.get();
    }
    return nullptr;
}

bool AnimationManager::hasSequence(const std::string& name) const { return find(name) != nullptr; }

std::vector<std::string> AnimationManager::getSequenceNames() const {
    std::vector<std::string> names;
    for (const auto& t : timelines_) names.push_back(t->getName());
    return names;
}

void AnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    Timeline* timeline = find(name);
    if (!timeline) {
        Log::error("layout \"%s\": no sequence \"%s\" to run", source_.c_str(), name.c_str());
        return;
    }
    if (!root_.get()) {
        Log::error("layout \"%s\": sequence \"%s\" not run: the layout's root is gone", source_.c_str(), name.c_str());
        return;
    }
    ensureScheduled();
    ++generation_;
    running_ = timeline;
    elapsed_ = 0;
    nextCallback_ = 0;
    for (TimelineTrack& track : timeline->getTracks()) track.start();
}

void AnimationManager::runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tweenSeconds) {
    runAnimationsForSequenceNamed(name);
}

const std::string& AnimationManager::getRunningSequenceName() const {
    // running_ can still be set after a clean-up has dropped the schedule, hence the second test.
    return running_ && isTicking() ? running_->getName() : kNone;
}

float AnimationManager::getElapsed() const { return running_ && isTicking() ? static_cast<float>(elapsed_) : 0.0f; }

float AnimationManager::getSequenceDuration(const std::string& name) const {
    if (const Timeline* t = find(name)) return t->getDuration();
    Log::error("layout \"%s\": no sequence \"%s\"", source_.c_str(), name.c_str());
    return 0;
}

void AnimationManager::setAnimationCompletedCallback(std::function<void()> callback) {
    completed_ = std::move(callback);
}

void AnimationManager::ensureScheduled() {
    Node* root = root_.get();
    if (!root || root->isScheduled(kScheduleKey)) return;
    // The schedule's closure owns the manager while the manager holds the root weakly, so the two
    // form no cycle.
    RefPtr<AnimationManager> self(this);
    root->schedule([self](float dt) { self->update(dt); }, kScheduleKey);
}

bool AnimationManager::isTicking() const {
    Node* root = root_.get();
    return root && root->isScheduled(kScheduleKey);
}

void AnimationManager::update(float dt) {
    if (!running_) return;
    if (!root_.get()) {
        running_ = nullptr;
        return;
    }
    // A callback may drop the schedule and with it the closure's reference to this manager.
    RefPtr<AnimationManager> keep(this);
    const unsigned generation = generation_;
    elapsed_ += std::max(0.0f, dt);
    Timeline& timeline = *running_;
    for (TimelineTrack& track : timeline.getTracks()) track.apply(elapsed_);
    // A node's setter may run game code that starts another sequence.
    if (generation_ != generation) return;

    const auto& callbacks = timeline.getCallbacks();
    // Tolerance aside, with callbacks at 0.1, 0.2 and 0.5 a frame that brings elapsed_ to 0.3
    // fires the first two and leaves the index at 2.
    while (nextCallback_ < callbacks.size() &&
           callbacks[nextCallback_].time <= elapsed_ + TimelineTrack::kTimeTolerance) {
        std::function<void()> fn = callbacks[nextCallback_].function;
        // Moved on before the call, because a callback that starts a sequence sets the index to 0,
        // and an increment after it would skip that sequence's first callback.
        ++nextCallback_;
        if (!fn) continue;
        fn();
        // The callback may have started another sequence or removed the root.
        if (generation_ != generation || !isTicking()) return;
    }
    if (elapsed_ + TimelineTrack::kTimeTolerance >= timeline.getDuration()) finish();
}

void AnimationManager::finish() {
    std::string chainTo = running_->getChainTo();
    lastCompleted_ = running_->getName();
    running_ = nullptr;
    // A sequence started by the completion callback raises the number again, and then the chain is
    // not followed.
    const unsigned generation = ++generation_;
    if (completed_) {
        std::function<void()> fn = completed_; // the callback may replace or clear itself
        fn();
    }
    if (chainTo.empty() || generation_ != generation || !isTicking()) return;
    // Time past the end is not carried over: a sequence of 1.0 s that finishes at 1.02 s starts
    // the next one at 0.
    runAnimationsForSequenceNamed(chainTo);
}

} // namespace qh
