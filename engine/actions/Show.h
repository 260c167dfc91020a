// Makes a node visible at once.
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class Show : public ActionInstant {
public:
    /// Shows the node.
    static Show* create();

    void update(float t) override;
};

} // namespace qh
