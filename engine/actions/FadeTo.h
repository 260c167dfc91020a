// Fades a node's own opacity to a value over a duration.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace qh {

class FadeTo : public ActionInterval {
public:
    /// Fades to `opacity` (0..255) over `duration` seconds.
    static FadeTo* create(float duration, uint8_t opacity);
    /// Use create(); public for makeAutoreleased.
    FadeTo(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

} // namespace qh
