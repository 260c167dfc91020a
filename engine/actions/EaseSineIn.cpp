/*
 * Hands EaseAction the sineIn curve directly; there is no rate or period to bind.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return make<EaseSineIn>(action); }

EaseSineIn::EaseSineIn(ActionInterval* action) : EaseAction(action, Easing::sineIn) {}

} // namespace qh
