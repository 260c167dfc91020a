// One finger (or the mouse) on the screen, in design coordinates.
#pragma once

#include "engine/base/Vec2.h"

namespace qh {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class KeyCode { Back, Menu, Other };

} // namespace qh
