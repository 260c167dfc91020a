// Moves a node by an offset over a duration, from wherever it is when the action starts.
#pragma once

#include "engine/actions/MoveTo.h"

namespace qh {

class MoveBy : public MoveTo {
public:
    /// Moves by `delta` points over `duration` seconds.
    static MoveBy* create(float duration, Vec2 delta);
    /// Use create(); public for makeAutoreleased.
    MoveBy(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;

private:
    Vec2 delta_;
};

} // namespace qh
