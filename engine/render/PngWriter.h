// Writes a surface to a PNG file through SDL_image.
#pragma once

#include <string>

struct SDL_Surface;

namespace qh {

class PngWriter {
public:
    /// False and a log line naming the file when it cannot be written.
    static bool write(SDL_Surface* surface, const std::string& path);
};

} // namespace qh
