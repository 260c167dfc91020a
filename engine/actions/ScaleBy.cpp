/*
 * Derives the end scale from the scale found at each start and leaves the interpolation to
 * ScaleTo.
 */
#include "engine/actions/ScaleBy.h"

namespace qh {

ScaleBy* ScaleBy::create(float duration, float factor) { return makeAutoreleased<ScaleBy>(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return makeAutoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ScaleTo(duration, 1, 1), factorX_(factorX), factorY_(factorY) {}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Relies on the start scale ScaleTo has just read: 2 with a factor of 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

} // namespace qh
