// What a node listens to: touches one at a time (with claiming and swallowing),
// all touches at once, or key releases.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"

namespace qh {

struct OneByOneTouchListener {
    /// Return true to claim the touch; only a claimer gets its moves and end.
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    /// A claimed touch is hidden from every listener below this one.
    bool swallowTouches = false;
};

struct AllAtOnceTouchListener {
    std::function<void(const std::vector<Touch*>&)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&)> onTouchesCancelled;
};

struct KeyListener {
    /// Return true when handled: the release then goes no further down.
    std::function<bool(KeyCode)> onKeyReleased;
};

struct TextListener {
    /// Typed text (UTF-8); "\n" means the player pressed return. Return true when taken.
    std::function<bool(const std::string&)> onTextInput;
};

} // namespace qh
