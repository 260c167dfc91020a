/*
 * Supplies EaseAction with exponentialInOut, a function of t alone, so the action itself holds no
 * curve settings.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return make<EaseExponentialInOut>(action);
}

EaseExponentialInOut::EaseExponentialInOut(ActionInterval* action)
    : EaseAction(action, Easing::exponentialInOut) {}

} // namespace qh
