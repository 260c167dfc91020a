/*
 * Computes the end colour from the colour found at start plus signed shifts, then lets TintTo
 * blend between them.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>

namespace qh {

namespace {
// The sum is an int, so it is clamped before narrowing: 200 + 100 gives 255, not a wrapped 44.
uint8_t shifted(uint8_t channel, int16_t delta) { return static_cast<uint8_t>(std::clamp(channel + delta, 0, 255)); }
} // namespace

TintBy* TintBy::create(float duration, int16_t red, int16_t green, int16_t blue) {
    return makeAutoreleased<TintBy>(duration, red, green, blue);
}

TintBy::TintBy(float duration, int16_t red, int16_t green, int16_t blue)
    : TintTo(duration, Color3B()), red_(red), green_(green), blue_(blue) {}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    end_ = {shifted(start_.r, red_), shifted(start_.g, green_), shifted(start_.b, blue_)};
}

} // namespace qh
