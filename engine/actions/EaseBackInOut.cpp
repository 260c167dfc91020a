/*
 * Hands Easing::backInOut to EaseAction, which applies it to progress strictly between the ends.
 */
#include "engine/actions/EaseBackInOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return make<EaseBackInOut>(action); }

EaseBackInOut::EaseBackInOut(ActionInterval* action) : EaseAction(action, Easing::backInOut) {}

} // namespace qh
