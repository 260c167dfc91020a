/*
 * Fixes the curve to Easing::backOut and leaves the running to EaseAction.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return make<EaseBackOut>(action); }

EaseBackOut::EaseBackOut(ActionInterval* action) : EaseAction(action, Easing::backOut) {}

} // namespace qh
