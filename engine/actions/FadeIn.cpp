/*
 * Fades by running FadeTo with its end fixed at 255.
 */
#include "engine/actions/FadeIn.h"

namespace qh {

FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration); }

FadeIn::FadeIn(float duration) : FadeTo(duration, 255) {}

} // namespace qh
