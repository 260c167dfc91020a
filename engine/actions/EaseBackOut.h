// Eases an action out with an overshoot past the end.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseBackOut : public EaseAction {
public:
    /// Eases `action` out.
    static EaseBackOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseBackOut(ActionInterval* action);
};

} // namespace qh
