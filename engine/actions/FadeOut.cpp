/*
 * Fades by running FadeTo with its end fixed at 0.
 */
#include "engine/actions/FadeOut.h"

namespace qh {

FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration); }

FadeOut::FadeOut(float duration) : FadeTo(duration, 0) {}

} // namespace qh
