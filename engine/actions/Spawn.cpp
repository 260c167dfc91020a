/*
 * Starts its children together and drives them from one shared time. A running child gets that
 * time as a fraction of its own length; once its end is reached it gets t = 1, loses its running
 * flag and is stopped, so a later stop touches only unfinished children.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace qh {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAutoreleased<Spawn>(actions); }

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0) {
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            Log::error("Spawn: action %zu of %zu is null; skipped", i + 1, actions.size());
            continue;
        }
        actions_.emplace_back(actions[i]);
        duration_ = std::max(duration_, actions[i]->getDuration());
    }
    // Sized after null entries are dropped, so flag and action share an index.
    running_.assign(actions_.size(), false);
}

Spawn::~Spawn() = default;

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = true;
    }
}

void Spawn::update(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        double length = action->getDuration();
        // With lengths 1 and 4, t = 0.5 is time 2: the first child finishes and the second gets 2
        // / 4 = 0.5. A child of zero length takes the finishing path, so it is never a divisor.
        if (t < 1.0f && time + kTimeTolerance < length) {
            action->update(static_cast<float>(time / length));
            continue;
        }
        action->update(1.0f);
        // The action may have stopped this spawn (a callback that removes the node).
        if (!target_) return;
        // Cleared before the call, so a nested stop of the spawn does not stop this child again.
        running_[i] = false;
        action->stop();
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (running_[i]) {
            running_[i] = false;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace qh
