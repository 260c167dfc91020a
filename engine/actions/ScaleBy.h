// Multiplies a node's scale by a factor over a duration.
#pragma once

#include "engine/actions/ScaleTo.h"

namespace qh {

class ScaleBy : public ScaleTo {
public:
    /// Multiplies both axes by `factor` over `duration` seconds.
    static ScaleBy* create(float duration, float factor);
    /// Multiplies x by `factorX` and y by `factorY` over `duration` seconds.
    static ScaleBy* create(float duration, float factorX, float factorY);
    /// Use create(); public for makeAutoreleased.
    ScaleBy(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    float factorX_, factorY_;
};

} // namespace qh
