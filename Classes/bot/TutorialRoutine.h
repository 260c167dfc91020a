// How the bot plays the tutorial's lessons as a newcomer does: while the game
// waits with the pointing hand up, it looks for a moment and then taps where the
// hand points; when a spotlight darkens the screen around a button, that
// button is the one under the hand, and it presses it. Between the lessons it
// leaves the game to the normal routine. Read from the scene, done by taps.
#pragma once

#include "engine/base/Ref.h"

namespace qh {

class BotInput;
class Finger;
class GameControl;

class TutorialRoutine {
public:
    /// Acts on the hand's step of the game, if one is up; true when the game waits on it.
    bool play(GameControl& game, BotInput& input);

private:
    WeakRef<Finger> finger_;
    int framesShown_ = 0;
};

} // namespace qh
