/*
 * Supplies EaseAction with the fixed sineOut curve, which needs no captured value.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return make<EaseSineOut>(action); }

EaseSineOut::EaseSineOut(ActionInterval* action) : EaseAction(action, Easing::sineOut) {}

} // namespace qh
