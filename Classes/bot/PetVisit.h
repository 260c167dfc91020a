// What the bot does for its pets and the hidden gates they open. When it holds
// rice or meat and a pet that is born or young, it leaves its road after a game
// (results, gate list and world map back to the main screen), goes into the pet
// park, lets born eggs hatch, feeds each young pet until it is full or the food
// is gone, and leaves the park again; on a gate list it plays an open hidden
// gate it has not won yet, turning the page to it. Taps only.
// Depends on the shell (Player, Global), frontend's gate list and the pet park.
#pragma once

#include <optional>

#include "engine/base/Vec2.h"

namespace qh {

class ScreenLayer;

class PetVisit {
public:
    /// A new run: no visit made yet.
    static void startOver();
    /// A game started: the park may be visited again after it.
    static void gameStarted();
    /// True while a visit to the park is due: food held, a pet to feed or hatch, none made since
    /// the last game.
    static bool due();
    /// The next tap on the screen for the visit or the gate list's road; none when the screen's own
    /// plan goes on.
    static std::optional<Vec2> nextTap(ScreenLayer& screen);
    /// On the world map, the turn towards the map where the road stands: 1 the next map, -1 the
    /// one before, 0 none (the map in the centre is the road's, or there is no road left).
    static int mapTurn(ScreenLayer& screen);
};

} // namespace qh
