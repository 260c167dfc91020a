// Flips a node's visibility at once.
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class ToggleVisibility : public ActionInstant {
public:
    /// Shows a hidden node, hides a shown one.
    static ToggleVisibility* create();

    void update(float t) override;
};

} // namespace qh
