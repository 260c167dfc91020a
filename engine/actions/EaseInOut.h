// Eases an action in and out: slow start and end.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseInOut : public EaseAction {
public:
    /// Eases `action` in and out with `rate` (> 1 is slower at both ends).
    static EaseInOut* create(ActionInterval* action, float rate);
    /// Use create(); public for makeAutoreleased.
    EaseInOut(ActionInterval* action, float rate);
};

} // namespace qh
