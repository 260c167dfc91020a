// Fades a node out to full transparency.
#pragma once

#include "engine/actions/FadeTo.h"

namespace qh {

class FadeOut : public FadeTo {
public:
    /// Fades to 0 over `duration` seconds.
    static FadeOut* create(float duration);
    /// Use create(); public for makeAutoreleased.
    explicit FadeOut(float duration);
};

} // namespace qh
