// Moves a node to a position over a duration; the last frame lands on it exactly.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace qh {

class MoveTo : public ActionInterval {
public:
    /// Moves to `position` (parent space, points) over `duration` seconds.
    static MoveTo* create(float duration, Vec2 position);
    /// Use create(); public for makeAutoreleased.
    MoveTo(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 end_;
};

} // namespace qh
