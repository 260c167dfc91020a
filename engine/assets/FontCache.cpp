/*
 * Opens SDL_ttf fonts on demand and keeps them open until clear, keyed by file and point size.
 * getFont starts the library through ensureInit, clamps the size, looks in the map and only then
 * opens the file or the fallback. Callers borrow the pointers: clear closes the fonts under them.
 */
#include "engine/assets/FontCache.h"

#include <SDL_ttf.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace qh {

FontCache& FontCache::shared() {
    static FontCache c;
    return c;
}

FontCache::~FontCache() { clear(); }

bool FontCache::ensureInit() {
    if (!initDone_) {
        // Set before the attempt, so a failed start is logged once and later calls just get false.
        initDone_ = true;
        initOk_ = TTF_WasInit() || TTF_Init() == 0;
        if (!initOk_) Log::error("FontCache: cannot start SDL_ttf: %s", TTF_GetError());
    }
    return initOk_;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::getFont(const std::string& file, int pointSize) {
    if (!ensureInit()) return nullptr;
    if (pointSize < 1) pointSize = 1;
    if (pointSize > 512) pointSize = 512;
    auto key = std::make_pair(file, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = file.empty() ? std::string() : FileUtils::shared().fullPathForFilename(file);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        if (!file.empty() && !reported_[file]) {
            Log::error("FontCache: cannot open font \"%s\"; using the fallback font", file.c_str());
            reported_[file] = true;
        }
        font = TTF_OpenFont(kFallbackFont, pointSize);
        if (!font && !reported_[kFallbackFont]) {
            Log::error("FontCache: cannot open the fallback font \"%s\": %s", kFallbackFont, TTF_GetError());
            reported_[kFallbackFont] = true;
        }
    }
    // A fallback is stored under the requested file's key, so a missing file is not looked up
    // again until clear. When both fail nothing is stored, and the next call tries again.
    if (font) fonts_[key] = font;
    return font;
}

} // namespace qh
