#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace qh {

MoveTo* MoveTo::create(float duration, Vec2 position) { return makeAutoreleased<MoveTo>(duration, position); }

MoveTo::MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // The end is set, not computed, so it comes out bit for bit; eased t may pass 1 on the way.
    target_->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

} // namespace qh
