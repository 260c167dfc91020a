/*
 * Builds an eased action whose curve carries its own copy of the rate into Easing::out.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return make<EaseOut>(action, rate); }

EaseOut::EaseOut(ActionInterval* action, float rate)
    : EaseAction(action, [rate](float t) { return Easing::out(t, rate); }) {}

} // namespace qh
