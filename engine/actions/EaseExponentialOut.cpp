/*
 * Gives EaseAction the exponentialOut curve unwrapped, because it already has the one-argument
 * form used here.
 */
#include "engine/actions/EaseExponentialOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return make<EaseExponentialOut>(action);
}

EaseExponentialOut::EaseExponentialOut(ActionInterval* action) : EaseAction(action, Easing::exponentialOut) {}

} // namespace qh
