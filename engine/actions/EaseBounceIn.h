// Eases an action in with bounces on the start.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseBounceIn : public EaseAction {
public:
    /// Eases `action` in.
    static EaseBounceIn* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseBounceIn(ActionInterval* action);
};

} // namespace qh
