// The swipe the carousels and the swipe tutorial take: a touch
// that moved and ends more than a distance to one side of where it began.
#pragma once

#include "engine/base/Vec2.h"

namespace qh {

enum class Swipe { None, ToLeft, ToRight };

/// The swipe from `start` to `end`; none unless the touch moved and travelled more than `distance`.
inline Swipe swipeOf(Vec2 start, Vec2 end, bool moved, float distance) {
    if (!moved) return Swipe::None;
    if (start.x - end.x > distance) return Swipe::ToLeft;
    if (end.x - start.x > distance) return Swipe::ToRight;
    return Swipe::None;
}

} // namespace qh
