/*
 * Feeds EaseAction a function of t alone by capturing the period by value, so it outlives the
 * constructor call.
 */
#include "engine/actions/EaseElasticInOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return make<EaseElasticInOut>(action, period);
}

EaseElasticInOut::EaseElasticInOut(ActionInterval* action, float period)
    : EaseAction(action, [period](float t) { return Easing::elasticInOut(t, period); }) {}

} // namespace qh
