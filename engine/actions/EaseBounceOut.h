// Eases an action out with bounces on the end.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseBounceOut : public EaseAction {
public:
    /// Eases `action` out.
    static EaseBounceOut* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseBounceOut(ActionInterval* action);
};

} // namespace qh
