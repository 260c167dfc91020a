/*
 * Turns the two-argument power curve into one of t alone by capturing the rate by value.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return make<EaseIn>(action, rate); }

EaseIn::EaseIn(ActionInterval* action, float rate)
    : EaseAction(action, [rate](float t) { return Easing::in(t, rate); }) {}

} // namespace qh
