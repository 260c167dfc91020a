/*
 * Saves a surface as a PNG file; the surface stays the caller's, and a null one returns false
 * without a log line.
 */
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace qh {

bool PngWriter::write(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::error("PngWriter: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace qh
