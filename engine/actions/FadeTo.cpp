/*
 * Interpolates linearly from the opacity read at each start, not at creation, to a fixed end.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace qh {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setOpacity(end_);
        return;
    }
    long value = std::lround(start_ + (end_ - start_) * t);
    // Eased t can leave [0, 1]: 155 to 255 at t = 1.1 gives 265, which the cast alone would wrap
    // to 9.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(value, 0L, 255L)));
}

} // namespace qh
