// Moves a node to a position in a number of parabolic hops of a given height.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace qh {

class JumpTo : public ActionInterval {
public:
    /// Hops `jumps` times, `height` points high, to `position` over `duration` seconds.
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    /// Use create(); public for makeAutoreleased.
    JumpTo(float duration, Vec2 position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 end_;

private:
    float height_;
    int jumps_;
};

} // namespace qh
