/*
 * Adds parabolic hops to a straight path between two points. A negative jump count becomes 0,
 * which leaves plain straight movement.
 */
#include "engine/actions/JumpTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace qh {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return makeAutoreleased<JumpTo>(duration, position, height, jumps);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : ActionInterval(duration), end_(position), height_(height), jumps_(std::max(0, jumps)) {}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    // With 2 jumps, t = 0.25 gives hop = 0.5, and 4 * 0.5 * 0.5 = 1 is the full height.
    float hop = std::fmod(t * jumps_, 1.0f);
    Vec2 p = start_ + (end_ - start_) * t;
    p.y += height_ * 4 * hop * (1 - hop);
    target_->setPosition(p);
}

} // namespace qh
