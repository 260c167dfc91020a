// Eases an action in and out along an exponential.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseExponentialInOut : public EaseAction {
public:
    /// Eases `action` in and out.
    static EaseExponentialInOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseExponentialInOut(ActionInterval* action);
};

} // namespace qh
