// Moves a node by an offset in a number of parabolic hops of a given height.
#pragma once

#include "engine/actions/JumpTo.h"

namespace qh {

class JumpBy : public JumpTo {
public:
    /// Hops `jumps` times, `height` points high, by `delta` over `duration` seconds.
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    /// Use create(); public for makeAutoreleased.
    JumpBy(float duration, Vec2 delta, float height, int jumps);

    void startWithTarget(Node* target) override;

private:
    Vec2 delta_;
};

} // namespace qh
