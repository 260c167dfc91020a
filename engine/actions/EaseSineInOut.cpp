/*
 * Passes sineInOut straight to EaseAction, since its shape is fixed and depends on t alone.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return make<EaseSineInOut>(action); }

EaseSineInOut::EaseSineInOut(ActionInterval* action) : EaseAction(action, Easing::sineInOut) {}

} // namespace qh
