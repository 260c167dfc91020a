/*
 * Turns frame times into progress: step() adds up the time and passes update() its share of the
 * duration, while an instant action gets 1 straight away.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace qh {

void Action::startWithTarget(Node* target) { target_ = target; }
void Action::stop() { target_ = nullptr; }

ActionInterval::ActionInterval(float duration) { duration_ = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        // The frame that starts an action applies its start state, not a step into it.
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration is at its end on the first tick, so the division below never meets zero.
    bool atEnd = elapsed_ + kTimeTolerance >= duration_;
    float t = atEnd ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(t);
}

// Clearing the flag lets a restarted action run again.
void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    update(1.0f);
    done_ = true;
}

} // namespace qh
