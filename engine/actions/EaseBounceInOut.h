// Eases an action in and out with bounces on both ends.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseBounceInOut : public EaseAction {
public:
    /// Eases `action` in and out.
    static EaseBounceInOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseBounceInOut(ActionInterval* action);
};

} // namespace qh
