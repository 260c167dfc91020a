/*
 * Reads the node's angle at start and blends from it to the end angle as progress arrives.
 */
#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

namespace qh {

RotateTo* RotateTo::create(float duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The end angle is set as stored at t = 1, free of rounding; 90 to 180 at t = 0.5 gives 135.
    target_->setRotation(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

} // namespace qh
