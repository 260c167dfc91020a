/*
 * Keeps the time itself and drives the inner action through update() alone; the inner step() is
 * not called, so its elapsed time plays no part.
 */
#include "engine/actions/EaseAction.h"

#include "engine/base/Assert.h"

namespace qh {

EaseAction* EaseAction::create(ActionInterval* action, Curve curve) {
    QH_ASSERT(action != nullptr, "easing of a null action");
    return action ? makeAutoreleased<EaseAction>(action, std::move(curve)) : nullptr;
}

// The duration is copied here, so changing the inner action's later has no effect on this one.
EaseAction::EaseAction(ActionInterval* action, Curve curve)
    : ActionInterval(action ? action->getDuration() : 0), action_(action), curve_(std::move(curve)) {}

EaseAction::~EaseAction() = default;

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    action_->startWithTarget(target);
}

void EaseAction::update(float t) {
    float eased = t;
    if (t != 0.0f && t != 1.0f && curve_) eased = curve_(t);
    action_->update(eased);
}

void EaseAction::stop() {
    action_->stop();
    ActionInterval::stop();
}

} // namespace qh
