/*
 * Builds the hit rectangles by taking a centre, in world or parent space, and passing it with a
 * size to around, which trims the margin.
 */
#include "Classes/hook/HitBox.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace qh {

Rect HitBox::of(const Node& node) {
    const Size size = node.getContentSize();
    return of(node, size.width, size.height);
}

Rect HitBox::of(const Node& node, double width, double height) {
    return around(node.getWorldPosition(), width, height);
}

// A size of 40 by 6 gives a box of 32 by 0, never a negative side.
Rect HitBox::around(Vec2 centre, double width, double height) {
    // An object smaller than the margin still has its centre to be hit at.
    const float w = std::max(0.0f, static_cast<float>(width) - kMargin);
    const float h = std::max(0.0f, static_cast<float>(height) - kMargin);
    return Rect::fromCentre(centre, Size(w, h));
}

Rect HitBox::inParent(const Node& node) {
    const Size size = node.getContentSize();
    return around(node.getPosition(), size.width, size.height);
}

Rect HitBox::inParent(const Node& node, double width, double height) {
    return around(node.getPosition(), width, height);
}

// Only the direct parent is looked at, not visibility or whether that parent is itself in a scene.
bool HitBox::isHittable(const Node& node) { return node.getParent() != nullptr; }

} // namespace qh
