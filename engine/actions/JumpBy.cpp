/*
 * Reuses JumpTo's motion, replacing its placeholder end at each start. The base must start first,
 * because it reads the start position.
 */
#include "engine/actions/JumpBy.h"

namespace qh {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return makeAutoreleased<JumpBy>(duration, delta, height, jumps);
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : JumpTo(duration, Vec2(), height, jumps), delta_(delta) {}

void JumpBy::startWithTarget(Node* target) {
    JumpTo::startWithTarget(target);
    end_ = start_ + delta_;
}

} // namespace qh
