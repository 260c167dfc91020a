// What the bot does in the shop before a gate it has not won yet: it buys one of
// the props a good player takes into a hard game (strength first, then bombs,
// then the hourglass) when it holds none and its ingots pay for it, and closes
// the goods panel again; after each game lost on the gate it keeps one more of
// each (up to a few), so a gate that keeps beating it is met with more props.
// Taps only; it reads the shop's cells by their class.
// Depends on the shell (Player, Global, Prop) and engine/scene.
#pragma once

#include <optional>

#include "engine/base/Vec2.h"

namespace qh {

class GateRecord;
class ScreenLayer;

class ShopVisit {
public:
    /// A new run: the visits ask the record how often each gate was lost (none: never).
    static void startOver(const GateRecord* record);
    /// The record goes (its bot ends); a newer bot's record stays.
    static void forget(const GateRecord* record);
    /// The shop's next tap, given the taps made on it so far: a cell, its Buy, the panel's close;
    /// none once there is nothing (more) to buy on this visit.
    static std::optional<Vec2> nextTap(ScreenLayer& shop, int made);
};

} // namespace qh
