/*
 * Fixes the period when the action is built: the lambda holds a copy and passes it to elasticOut
 * with each t.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/Easing.h"

namespace qh {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return make<EaseElasticOut>(action, period);
}

EaseElasticOut::EaseElasticOut(ActionInterval* action, float period)
    : EaseAction(action, [period](float t) { return Easing::elasticOut(t, period); }) {}

} // namespace qh
