/*
 * Supplies Easing::backIn as the curve; starting, updating and stopping are inherited from
 * EaseAction.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return make<EaseBackIn>(action); }

EaseBackIn::EaseBackIn(ActionInterval* action) : EaseAction(action, Easing::backIn) {}

} // namespace qh
