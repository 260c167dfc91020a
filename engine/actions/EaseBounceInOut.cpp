/*
 * Selects Easing::bounceInOut as the curve; EaseAction holds the inner action and forwards each
 * call.
 */
#include "engine/actions/EaseBounceInOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) { return make<EaseBounceInOut>(action); }

EaseBounceInOut::EaseBounceInOut(ActionInterval* action) : EaseAction(action, Easing::bounceInOut) {}

} // namespace qh
