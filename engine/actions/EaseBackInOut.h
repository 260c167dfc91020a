// Eases an action in and out with a pull back and an overshoot.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseBackInOut : public EaseAction {
public:
    /// Eases `action` in and out.
    static EaseBackInOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseBackInOut(ActionInterval* action);
};

} // namespace qh
