/*
 * Hands EaseAction the bounceOut curve directly, as it needs no parameter besides t.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return make<EaseBounceOut>(action); }

EaseBounceOut::EaseBounceOut(ActionInterval* action) : EaseAction(action, Easing::bounceOut) {}

} // namespace qh
