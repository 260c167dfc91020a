// Where the game's picture goes on a desktop: the window's first size on its
// display, and the picture's place in a window of any size. The picture keeps
// the design's aspect and is shown whole, as large as the room allows; the sides
// it does not fill stay bars. Pure arithmetic, so the rules can be tested without
// a display.
#pragma once

#include "engine/base/Size.h"

namespace qh {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class WindowFit {
public:
    /// The largest first window, unless the player asks for another size.
    static constexpr int kMostWidth = 1280, kMostHeight = 720;

    /// The largest size of the design's aspect within the room (a display's usable area, in
    /// window points) and within the most; a room side of 0 or less is unknown and leaves the
    /// most. Never below 1 × 1.
    static PixelRect windowFor(int roomWidth, int roomHeight, Size design, int mostWidth = kMostWidth,
                               int mostHeight = kMostHeight);
    /// The picture's rectangle in an output of that many pixels: the design's aspect, as large as
    /// fits, centred.
    static PixelRect pictureIn(int outputWidth, int outputHeight, Size design);
};

} // namespace qh
