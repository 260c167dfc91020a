// Fades a node in to full opacity.
#pragma once

#include "engine/actions/FadeTo.h"

namespace qh {

class FadeIn : public FadeTo {
public:
    /// Fades to 255 over `duration` seconds.
    static FadeIn* create(float duration);
    /// Use create(); public for makeAutoreleased.
    explicit FadeIn(float duration);
};

} // namespace qh
