// Does nothing for a duration; the gap in a Sequence.
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class DelayTime : public ActionInterval {
public:
    /// Waits `duration` seconds.
    static DelayTime* create(float duration);
    /// Use create(); public for makeAutoreleased.
    explicit DelayTime(float duration);
};

} // namespace qh
