// Eases an action in along a quarter cosine.
#pragma once

#include "engine/actions/EaseAction.h"

namespace qh {

class EaseSineIn : public EaseAction {
public:
    /// Eases `action` in.
    static EaseSineIn* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit EaseSineIn(ActionInterval* action);
};

} // namespace qh
