// Eases an action out: slow end, the mirror of EaseIn.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseOut : public EaseAction {
public:
    /// Eases `action` out with `rate` (> 1 ends slower).
    static EaseOut* create(ActionInterval* action, float rate);
    /// Use create(); public for makeAutoreleased.
    EaseOut(ActionInterval* action, float rate);
};

} // namespace qh
