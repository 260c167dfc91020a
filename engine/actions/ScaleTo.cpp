/*
 * Reads both axis scales at start and blends each one separately towards its end value.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace qh {

ScaleTo* ScaleTo::create(float duration, float scale) { return makeAutoreleased<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at construction, so a restarted action begins from the scale the node has
    // then.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Exactly 1 picks the stored end scale, so rounding in the blend cannot leave the node
    // slightly off.
    bool end = t == 1.0f;
    target_->setScaleX(end ? endX_ : startX_ + (endX_ - startX_) * t);
    target_->setScaleY(end ? endY_ : startY_ + (endY_ - startY_) * t);
}

} // namespace qh
