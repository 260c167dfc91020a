// Eases an action in along an exponential: very slow start, fast end.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseExponentialIn : public EaseAction {
public:
    /// Eases `action` in.
    static EaseExponentialIn* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseExponentialIn(ActionInterval* action);
};

} // namespace qh
