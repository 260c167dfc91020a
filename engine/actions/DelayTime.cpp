/*
 * Adds no update() of its own, so only the time advances.
 */
#include "engine/actions/DelayTime.h"

namespace qh {

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }

DelayTime::DelayTime(float duration) : ActionInterval(duration) {}

} // namespace qh
