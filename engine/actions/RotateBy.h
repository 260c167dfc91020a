// Turns a node by an angle over a duration.
#pragma once

#include "engine/actions/RotateTo.h"

namespace qh {

class RotateBy : public RotateTo {
public:
    /// Turns by `degrees` (clockwise) over `duration` seconds.
    static RotateBy* create(float duration, float degrees);
    /// Use create(); public for makeAutoreleased.
    RotateBy(float duration, float degrees);

    void startWithTarget(Node* target) override;

private:
    float delta_;
};

} // namespace qh
