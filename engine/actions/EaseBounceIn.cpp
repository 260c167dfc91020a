/*
 * Passes Easing::bounceIn to EaseAction, whose update() bends the inner action's progress with it.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return make<EaseBounceIn>(action); }

EaseBounceIn::EaseBounceIn(ActionInterval* action) : EaseAction(action, Easing::bounceIn) {}

} // namespace qh
