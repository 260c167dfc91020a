// Eases an action in: slow start, along t to the power of a rate.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseIn : public EaseAction {
public:
    /// Eases `action` in with `rate` (> 1 starts slower).
    static EaseIn* create(ActionInterval* action, float rate);
    /// Use create(); public for makeAutoreleased.
    EaseIn(ActionInterval* action, float rate);
};

} // namespace qh
