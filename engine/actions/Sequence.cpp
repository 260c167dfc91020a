/*
 * Maps its own progress onto child actions through a table of cumulative end times. Starting only
 * rewinds the cursor; update starts a child when its turn comes, feeds it local progress, then
 * finishes and stops it before moving on, so one long frame can run through several children.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace qh {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0) {
    double end = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            Log::error("Sequence: action %zu of %zu is null; skipped", i + 1, actions.size());
            continue;
        }
        actions_.emplace_back(actions[i]);
        // Negative durations count as 0; durations 1, 0 and 2 give the ends 1, 1 and 3.
        end += std::max(0.0f, actions[i]->getDuration());
        ends_.push_back(end);
    }
    duration_ = static_cast<float>(end);
}

Sequence::~Sequence() = default;

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double time = static_cast<double>(t) * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        double end = ends_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // At t = 1 the remaining children all finish, whatever rounding did to the times.
        // Otherwise, with ends 1 and 3, time 2 gives the second child (2 - 1) / (3 - 1) = 0.5.
        if (t < 1.0f && time + kTimeTolerance < end) {
            action->update(static_cast<float>((time - start) / (end - start)));
            return;
        }
        action->update(1.0f);
        // The action may have stopped this sequence (a callback that removes the node).
        if (!target_) return;
        // The cursor moves on before the child is stopped, so a nested stop of the sequence cannot
        // stop that child twice.
        currentStarted_ = false;
        ++current_;
        action->stop();
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

} // namespace qh
