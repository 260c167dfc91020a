// The bot's fingers: taps at design points and back-key releases, put into the
// same input queue the hosts fill with a player's touches and keys. A tap goes
// down in one frame and lifts in the next, as a quick finger does.
#pragma once

#include <optional>

#include "engine/base/Vec2.h"

namespace qh {

class BotInput {
public:
    /// Lifts the finger put down in the frame before; call once before each frame.
    void beginFrame();
    /// Puts a finger down at the point; it lifts at the next beginFrame. Ignored while one is down.
    void tap(Vec2 point);
    /// Releases the back key.
    void back();
    bool isFingerDown() const { return pending_.has_value(); }
    /// Taps and back-key releases so far.
    int taps() const { return taps_; }
    int backs() const { return backs_; }

private:
    std::optional<Vec2> pending_;
    int taps_ = 0;
    int backs_ = 0;
};

} // namespace qh
