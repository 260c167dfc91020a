// What the HUD and its effects share: the fly-in of a combo, a coin count or a
// "+15" (fade in while moving, hold, fade out), and the digit count by which a
// number's label is shifted.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace qh {

class HudActions {
public:
    /// Together a fade-in and a move to `end` in 0.3 s, a 1 s hold at full opacity, a 0.2 s fade-out.
    static FiniteTimeAction* flyIn(Vec2 end);
};

} // namespace qh
