// The rectangles of the hit tests between the hook and what it touches: centred
// on the object's position, of its unscaled size less a margin on each axis.
#pragma once

#include "engine/base/Rect.h"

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
    /// True when the node can be hit at all: on a layer. A hidden node is hit blind.
    static bool isHittable(const Node& node);
};

} // namespace qh
