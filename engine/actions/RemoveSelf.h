// Removes its node from the parent, with cleanup. The node (and whatever it
// alone kept alive) is freed by the release pool after the frame, not under this call.
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class RemoveSelf : public ActionInstant {
public:
    /// Removes the node from its parent.
    static RemoveSelf* create();

    void update(float t) override;
};

} // namespace qh
