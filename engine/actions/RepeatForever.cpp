#include "engine/actions/RepeatForever.h"

#include "engine/base/Assert.h"

namespace qh {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    QH_ASSERT(action != nullptr, "RepeatForever of a null action");
    if (!action) return nullptr;
    return makeAutoreleased<RepeatForever>(action);
}

RepeatForever::RepeatForever(ActionInterval* action) : action_(action) {}

RepeatForever::~RepeatForever() = default;

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    action_->step(dt);
    // The round may have stopped this action (a callback that removes the node).
    if (!target_ || !action_->isDone()) return;
    double overshoot = action_->getElapsed() - action_->getDuration();
    action_->stop();
    action_->startWithTarget(target_);
    // A round of no length runs once a frame, in the next frame's step.
    if (action_->getDuration() <= 0) return;
    // The new round starts now: its first step applies the start state, the overshoot moves it on.
    action_->step(0);
    if (target_ && overshoot > 0) action_->step(static_cast<float>(overshoot));
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

} // namespace qh
