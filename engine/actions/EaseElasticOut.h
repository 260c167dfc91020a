// Eases an action out with a dying spring wobble.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseElasticOut : public EaseAction {
public:
    /// Eases `action` out; `period` is the wobble period as a fraction of the duration.
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    /// Use create(); public for makeAutoreleased.
    EaseElasticOut(ActionInterval* action, float period = 0.3f);
};

} // namespace qh
