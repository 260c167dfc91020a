// Eases an action in and out with a spring wobble.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseElasticInOut : public EaseAction {
public:
    /// Eases `action` in and out; `period` is the wobble period as a fraction of the duration.
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    /// Use create(); public for makeAutoreleased.
    EaseElasticInOut(ActionInterval* action, float period = 0.3f);
};

} // namespace qh
