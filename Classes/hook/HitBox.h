// The rectangles of the hit tests between the hook and what it touches, and between
// the things of a level: centred on the object's position, of its unscaled size less
// a margin on each axis. The hook tests in world space; the gem skills and the moving
// targets' touches test in the space of the layer the objects lie on.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class Node;

class HitBox {
public:
    /// Points taken off the width and the height.
    static constexpr float kMargin = 8;

    /// The box of a node: its world position and its content size.
    static Rect of(const Node& node);
    /// The box of a collision size centred on the node's world position.
    static Rect of(const Node& node, double width, double height);
    /// The box of a size centred on a point, in the point's own space.
    static Rect around(Vec2 centre, double width, double height);
    /// The box of a node in its parent's space: its position and its content size.
    static Rect inParent(const Node& node);
    /// The box of a collision size centred on the node's position in its parent.
    static Rect inParent(const Node& node, double width, double height);
    /// True when the node can be hit at all: on a layer. A hidden node is hit blind.
    static bool isHittable(const Node& node);
};

} // namespace qh
