// The ring arithmetic of the menus that turn a ring of cards through four slots
// side by side (the maps, the roles, the roles and props before a game). A ring
// is kept as the entry of its first slot; at rest the second slot is the centre.
// A turn lays the slots out again for the animation that slides them by one:
// turning forward the four slots show the entries from the first on, turning back
// the last slot takes the entry that comes in before the first. Depends on
// engine/base for the tint of the cards out of the centre.
#pragma once

#include "engine/base/Color.h"

namespace qh {

class Carousel {
public:
    static constexpr int kSlotCount = 4;
    /// The tint of a card beside the centre: it recedes, and its words still read on it.
    static constexpr Color3B kSideTint{200, 200, 200};

    /// The place on a ring of size entries; an index below 0 counts back from the end.
    static int wrap(int index, int size);
    /// The entry that a slot 0..3 shows for a turn of the ring whose first slot shows first.
    static int slotEntry(int first, int slot, bool forward, int size);
    /// The first entry after a turn by one.
    static int turn(int first, bool forward, int size);
    /// The entry in the centre at rest.
    static int centre(int first, int size);
};

} // namespace qh
