// How the bot answers every screen that is not a running game: a table of the
// buttons to press on each screen class, by their layout names, best first.
// When a press leaves the screen where it was for a while, the next button of
// the row is tried; a screen the table does not know is waited on, and pressed
// away with the back key when it stays too long.
#pragma once

#include <random>
#include <string>

#include "engine/base/Ref.h"

namespace qh {

class BotInput;
class ScreenLayer;

class MenuRoutine {
public:
    /// Frames a screen may stay on top, without a button the bot knows, before it presses back.
    static constexpr int kStuckFrames = 900;

    explicit MenuRoutine(std::mt19937& random) : random_(random) {}
    /// Looks at the screen on top and taps or presses back at most once.
    void answer(ScreenLayer& screen, BotInput& input);

private:
    void pressNext(ScreenLayer& screen, BotInput& input);

    std::mt19937& random_;
    WeakRef<ScreenLayer> screen_;
    int framesOnScreen_ = 0;
    int nextPressAt_ = 0;
    int pressed_ = 0;
    WeakRef<ScreenLayer> gestureScreen_;
    int gestures_ = 0;
};

} // namespace qh
