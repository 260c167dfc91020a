/*
 * Makes the turn relative: each start adds the angle to the rotation RotateTo has just read, and
 * RotateTo then interpolates.
 */
#include "engine/actions/RotateBy.h"

namespace qh {

RotateBy* RotateBy::create(float duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

RotateBy::RotateBy(float duration, float degrees) : RotateTo(duration, 0), delta_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    end_ = start_ + delta_;
}

} // namespace qh
