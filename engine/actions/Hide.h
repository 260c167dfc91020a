// Makes a node invisible at once.
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class Hide : public ActionInstant {
public:
    /// Hides the node.
    static Hide* create();

    void update(float t) override;
};

} // namespace qh
