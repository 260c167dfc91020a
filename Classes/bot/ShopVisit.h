// What the bot does in the shop before a gate it has not won yet: it buys one of
// the props a good player takes into a hard game (strength first, then bombs,
// then the hourglass) when it holds none and its ingots pay for it, and closes
// the goods panel again. Taps only; it reads the shop's cells by their class.
// Depends on the shell (Player, Global, Prop) and engine/scene.
#pragma once

#include <optional>

#include "engine/base/Vec2.h"

namespace qh {

class ScreenLayer;

class ShopVisit {
public:
    /// The shop's next tap, given the taps made on it so far: a cell, its Buy, the panel's close;
    /// none once there is nothing (more) to buy on this visit.
    static std::optional<Vec2> nextTap(ScreenLayer& shop, int made);
};

} // namespace qh
