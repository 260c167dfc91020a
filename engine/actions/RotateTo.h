// Turns a node to an angle over a duration, straight from its current angle (no
// shortest-way wrap: 1440 means four turns).
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class RotateTo : public ActionInterval {
public:
    /// Turns to `degrees` (clockwise) over `duration` seconds.
    static RotateTo* create(float duration, float degrees);
    /// Use create(); public for makeAutoreleased.
    RotateTo(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0;
    float end_;
};

} // namespace qh
