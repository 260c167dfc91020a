// Eases an action out along an exponential: fast start, very slow end.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseExponentialOut : public EaseAction {
public:
    /// Eases `action` out.
    static EaseExponentialOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseExponentialOut(ActionInterval* action);
};

} // namespace qh
