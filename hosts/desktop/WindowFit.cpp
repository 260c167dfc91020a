#include "hosts/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qh {

namespace {

// The largest width × height of the design's aspect within the box, in whole pixels: the side
// that limits it is kept, the other rounded down so that it never leaves the box.
PixelRect largestWithin(int width, int height, Size design) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int64_t dw = std::max<int64_t>(std::llround(design.width), 1);
    const int64_t dh = std::max<int64_t>(std::llround(design.height), 1);
    PixelRect out;
    if (width * dh <= height * dw) {
        out.width = width;
        out.height = static_cast<int>(width * dh / dw);
    } else {
        out.height = height;
        out.width = static_cast<int>(height * dw / dh);
    }
    out.width = std::max(out.width, 1);
    out.height = std::max(out.height, 1);
    return out;
}

} // namespace

PixelRect WindowFit::windowFor(int roomWidth, int roomHeight, Size design, int mostWidth, int mostHeight) {
    const bool known = roomWidth > 0 && roomHeight > 0;
    return largestWithin(known ? std::min(roomWidth, mostWidth) : mostWidth,
                         known ? std::min(roomHeight, mostHeight) : mostHeight, design);
}

PixelRect WindowFit::pictureIn(int outputWidth, int outputHeight, Size design) {
    PixelRect picture = largestWithin(outputWidth, outputHeight, design);
    picture.x = (std::max(outputWidth, 1) - picture.width) / 2;
    picture.y = (std::max(outputHeight, 1) - picture.height) / 2;
    return picture;
}

} // namespace qh
