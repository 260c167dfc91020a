// Eases an action in and out along half a cosine.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseSineInOut : public EaseAction {
public:
    /// Eases `action` in and out.
    static EaseSineInOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseSineInOut(ActionInterval* action);
};

} // namespace qh
