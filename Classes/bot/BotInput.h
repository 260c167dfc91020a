// The bot's finger and back key: taps and swipes at design points and
// back-key releases, put into the same input queue the hosts fill with a
// player's touches and keys. A tap goes down in one frame and lifts in the
// next, as a quick finger does; a swipe goes down, moves and lifts in three.
#pragma once

#include <deque>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"

namespace qh {

class BotInput {
public:
    /// Puts the finger's next step of a gesture under way into the queue; call once before each frame.
    void beginFrame();
    /// Puts the finger down at the point now; it lifts in the next frame. Ignored during a gesture.
    void tap(Vec2 point);
    /// Down at `from` now, at `to` in the next frame, lifted there in the one after. Ignored during a gesture.
    void swipe(Vec2 from, Vec2 to);
    /// Releases the back key.
    void back();
    /// Types the text on the keyboard, into whatever field has the focus.
    void type(const std::string& text);
    /// True while a tap or swipe has steps to come.
    bool isFingerDown() const { return !steps_.empty(); }
    /// Gestures and back-key releases so far.
    int taps() const { return taps_; }
    int backs() const { return backs_; }

private:
    struct Step {
        TouchPhase phase;
        Vec2 point;
    };
    void touch(TouchPhase phase, Vec2 point);

    std::deque<Step> steps_;
    int taps_ = 0;
    int backs_ = 0;
};

} // namespace qh
