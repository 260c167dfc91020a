// Eases an action in with a pull back past the start.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseBackIn : public EaseAction {
public:
    /// Eases `action` in.
    static EaseBackIn* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseBackIn(ActionInterval* action);
};

} // namespace qh
