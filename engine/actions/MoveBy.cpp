/*
 * Computes MoveTo's end from the current position at each start, after the base has read it.
 */
#include "engine/actions/MoveBy.h"

namespace qh {

MoveBy* MoveBy::create(float duration, Vec2 delta) { return makeAutoreleased<MoveBy>(duration, delta); }

MoveBy::MoveBy(float duration, Vec2 delta) : MoveTo(duration, Vec2()), delta_(delta) {}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
}

} // namespace qh
