// How the bot weighs a throw: the coins a target brings for the frames the
// throw takes (the swing until the aim line reaches it, the flight out, the
// pull back at the speed its weight leaves the hook, and the hook's pauses),
// counting nothing that cannot be back before the clock ends. Pure numbers, so
// that the rule can be tried on a fixture without a game.
#pragma once

#include <vector>

namespace qh {

struct ThrowOption {
    /// Coins a player expects of the catch.
    float worth = 0;
    /// The weight and divisor the catch puts on the hook's pull.
    int weight = 0;
    int speedType = 2;
    /// Points the hook flies before it touches the catch.
    float distance = 0;
    /// Frames of swing before the aim line crosses it (0: it crosses it now).
    float swingFrames = 0;
};

class ThrowChoice {
public:
    /// Frames from the throw until the catch is delivered, with the hook's own and the map's
    /// pull `pullBase`; negative when the hook cannot pull it back at all.
    static float tripFrames(const ThrowOption& option, float pullBase);
    /// Coins per frame of the throw, swing included; 0 when it is not back within `framesLeft`.
    static float rateOf(const ThrowOption& option, float pullBase, float framesLeft);
    /// Index of the option of the best rate, or -1 when none brings anything in time.
    static int best(const std::vector<ThrowOption>& options, float pullBase, float framesLeft);
};

} // namespace qh
