// Eases an action in with a growing spring wobble.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseElasticIn : public EaseAction {
public:
    /// Eases `action` in; `period` is the wobble period as a fraction of the duration.
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    /// Use create(); public for makeAutoreleased.
    EaseElasticIn(ActionInterval* action, float period = 0.3f);
};

} // namespace qh
