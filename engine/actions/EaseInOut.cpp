/*
 * Captures the rate by value, so the curve given to EaseAction needs only t on each call.
 */
#include "engine/actions/EaseInOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return make<EaseInOut>(action, rate); }

EaseInOut::EaseInOut(ActionInterval* action, float rate)
    : EaseAction(action, [rate](float t) { return Easing::inOut(t, rate); }) {}

} // namespace qh
