/*
 * Binds the period into a one-argument curve for EaseAction; the lambda copies it, so each action
 * keeps its own.
 */
#include "engine/actions/EaseElasticIn.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return make<EaseElasticIn>(action, period);
}

EaseElasticIn::EaseElasticIn(ActionInterval* action, float period)
    : EaseAction(action, [period](float t) { return Easing::elasticIn(t, period); }) {}

} // namespace qh
