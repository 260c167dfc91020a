// Eases an action out along a quarter sine.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseSineOut : public EaseAction {
public:
    /// Eases `action` out.
    static EaseSineOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseSineOut(ActionInterval* action);
};

} // namespace qh
