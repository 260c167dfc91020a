/*
 * Passes exponentialIn to EaseAction as it stands; the curve has no setting, so nothing is
 * captured.
 */
#include "engine/actions/EaseExponentialIn.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return make<EaseExponentialIn>(action);
}

EaseExponentialIn::EaseExponentialIn(ActionInterval* action) : EaseAction(action, Easing::exponentialIn) {}

} // namespace qh
