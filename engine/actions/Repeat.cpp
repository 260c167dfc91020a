/*
 * Maps overall progress onto successive rounds of one inner action, starting and stopping it for
 * each. One update may finish several rounds.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace qh {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    QH_ASSERT(action != nullptr, "Repeat of a null action");
    // The constructor reads the action's duration, so null must be turned away here.
    if (!action) return nullptr;
    return makeAutoreleased<Repeat>(action, times);
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(std::max(0.0f, action->getDuration())) * times)),
      action_(action), times_(times) {}

Repeat::~Repeat() = default;

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double length = std::max(0.0f, action_->getDuration());
    double time = static_cast<double>(t) * length * times_;
    while (target_ && completed_ < times_) {
        if (!innerStarted_) {
            action_->startWithTarget(target_);
            innerStarted_ = true;
        }
        double start = length * completed_;
        // With length 2 and 3 times, t = 0.5 gives time 3: round 0 finishes, round 1 gets 0.5. A
        // zero length never passes this test, so the division is protected and all rounds run at
        // once.
        if (t < 1.0f && time + kTimeTolerance < start + length) {
            action_->update(static_cast<float>((time - start) / length));
            return;
        }
        action_->update(1.0f);
        // The action may have stopped this repeat (a callback that removes the node).
        if (!target_) return;
        // Cleared before the inner stop, so a nested stop() does not stop it again.
        innerStarted_ = false;
        ++completed_;
        action_->stop();
    }
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        action_->stop();
    }
    ActionInterval::stop();
}

} // namespace qh
