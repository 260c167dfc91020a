/*
 * Reads the node's colour at start and blends each channel separately towards the end colour.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace qh {

namespace {
// The difference is a signed int, so fading down works: 200 to 100 at t = 0.25 gives 175. The
// clamp keeps progress outside 0..1 from wrapping the byte.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(from + (to - from) * t), 0L, 255L));
}
} // namespace

TintTo* TintTo::create(float duration, Color3B color) { return makeAutoreleased<TintTo>(duration, color); }

TintTo::TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    target_->setColor({mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

} // namespace qh
