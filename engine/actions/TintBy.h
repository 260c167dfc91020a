// Shifts a node's tint by a signed amount per channel over a duration; channels
// stop at 0 and 255.
#pragma once

#include <cstdint>

#include "engine/actions/TintTo.h"

namespace qh {

class TintBy : public TintTo {
public:
    /// Adds `red`, `green` and `blue` (each -255..255) over `duration` seconds.
    static TintBy* create(float duration, int16_t red, int16_t green, int16_t blue);
    /// Use create(); public for makeAutoreleased.
    TintBy(float duration, int16_t red, int16_t green, int16_t blue);

    void startWithTarget(Node* target) override;

private:
    int16_t red_, green_, blue_;
};

} // namespace qh
