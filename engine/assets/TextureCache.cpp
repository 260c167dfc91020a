/*
 * Keeps one texture per name, with pixels decoded as late as possible. addImage finds the file,
 * takes its size from the PNG header and makes a texture that carries its own decoding step, or a
 * placeholder when that fails. Names of undecoded textures queue in pending_, where nextPending
 * walks forward with the index nextPending_. The map holds one reference to each texture, and the
 * removals give it back and keep the queue in step.
 */
#include "engine/assets/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/PngHeader.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace qh {

namespace {

// The picture with its size from the header and its pixels put off, or null with a log line when
// its header is too large.
Texture* loadPicture(const std::string& path, const std::string& name, const PngHeader& header) {
    constexpr int kMax = TextureCache::kMaxPictureSide;
    int w = header.width, h = header.height;
    if (w > kMax || h > kMax) {
        Log::error("TextureCache: picture \"%s\" is %d x %d pixels, larger than the %d x %d limit; not decoded",
                   name.c_str(), w, h, kMax, kMax);
        return nullptr;
    }
    // Runs later, when the pixels are wanted, so it captures copies of the path and name. If
    // decoding fails then, the placeholder gets the size from the header, so the dimensions
    // already given to the texture still hold; the second value tells the two cases apart.
    return Texture::createDeferred(name, w, h, [path, name, w, h]() -> Texture::Pixels {
        if (SDL_Surface* s = Texture::loadSurface(path, name)) return {s, false};
        return {TextureCache::placeholderSurface(name, w, h), true};
    });
}

} // namespace

TextureCache& TextureCache::shared() {
    static TextureCache c;
    return c;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = getTextureForKey(name)) return t;
    std::string path = FileUtils::shared().fullPathForFilename(name);
    Texture* texture = nullptr;
    if (path.empty()) Log::error("TextureCache: missing picture \"%s\"", name.c_str());
    else if (const PngHeader* header = headerOf(path, name)) texture = loadPicture(path, name, *header);
    if (!texture) {
        // No usable file: the catalogue's size keeps the layout as planned, and 64 x 64 stands in
        // for an unlisted picture.
        auto size = AssetCatalogue::shared().pictureSize(name);
        int w = size ? static_cast<int>(size->width) : 64;
        int h = size ? static_cast<int>(size->height) : 64;
        texture = makePlaceholder(name, w, h);
    }
    if (!texture) return nullptr;
    // The cache's own reference, which the removals release; a count of 1 therefore means that
    // nothing else uses the picture.
    texture->retain();
    textures_[name] = texture;
    if (!texture->isDecoded()) pending_.push_back(name);
    return texture;
}

const PngHeader* TextureCache::headerOf(const std::string& path, const std::string& name) {
    if (auto it = headers_.find(path); it != headers_.end()) return &it->second;
    std::string error;
    std::optional<PngHeader> header = PngHeader::readFile(path, error);
    if (!header) {
        Log::error("TextureCache: cannot read picture \"%s\": %s", name.c_str(), error.c_str());
        return nullptr;
    }
    // The pointer stays valid while other headers are added, since an unordered_map does not move
    // its elements when it grows; reset ends its life.
    return &headers_.emplace(path, *header).first->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Drops the part of the queue already passed: with nextPending_ at 2 of 5 names, the first two
    // go and the index returns to 0.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(nextPending_));
    nextPending_ = 0;
    // Must follow the loop above, as it asks the map which pictures are left. A freed picture that
    // is loaded again is queued anew, and its old entry would put it in the queue twice.
    std::erase_if(pending_, [this](const std::string& name) { return !getTextureForKey(name); });
}

void TextureCache::removeAllTextures() {
    for (auto& [name, texture] : textures_) texture->release();
    textures_.clear();
    pending_.clear();
    nextPending_ = 0;
}

void TextureCache::reset() {
    removeAllTextures();
    headers_.clear();
}

// Does not step past the texture it returns, so repeated calls give the same one until it is
// decoded. Entries that were decoded by drawing or freed meanwhile are skipped, and a queue walked
// to its end is emptied.
Texture* TextureCache::nextPending() {
    for (; nextPending_ < pending_.size(); ++nextPending_) {
        Texture* texture = getTextureForKey(pending_[nextPending_]);
        if (texture && !texture->isDecoded()) return texture;
    }
    pending_.clear();
    nextPending_ = 0;
    return nullptr;
}

bool TextureCache::decodeNextPending() {
    Texture* texture = nextPending();
    if (texture) texture->decode();
    return texture != nullptr;
}

Texture* TextureCache::makePlaceholder(const std::string& name, int width, int height) {
    Texture* t = Texture::createWithSurface(placeholderSurface(name, width, height), name);
    if (t) t->setPlaceholder(true);
    return t;
}

SDL_Surface* TextureCache::placeholderSurface(const std::string& name, int width, int height) {
    // At least one pixel each way, so a zero or negative size still gives a surface.
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // The fill writes its alpha instead of blending: a see-through magenta body, with an opaque
    // edge drawn over it below.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 96));
    Uint32 edge = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    SDL_Rect lines[4] = {{0, 0, width, 1}, {0, height - 1, width, 1}, {0, 0, 1, height}, {width - 1, 0, 1, height}};
    SDL_FillRects(s, lines, 4, edge);
    // Label with the file's base name, as large as fits.
    std::string label = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    // A third of the height, held between 6 and 14 points: height 30 gives 10, 64 gives 14 and 12
    // gives 6.
    int points = std::min(14, std::max(6, height / 3));
    // The empty name asks FontCache for its fallback font without an error line. Without a font,
    // or at 8 pixels wide or less, the placeholder stays unlabelled.
    if (TTF_Font* font = FontCache::shared().getFont("", points); font && width > 8) {
        if (SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), SDL_Color{255, 255, 255, 255},
                                                               static_cast<Uint32>(width - 2))) {
            // Centred, but never starting left of or above pixel 1, so a label too large for the
            // box shows its beginning and the blit clips the rest.
            SDL_Rect at{std::max(1, (width - text->w) / 2), std::max(1, (height - text->h) / 2), 0, 0};
            SDL_BlitSurface(text, nullptr, s, &at);
            SDL_FreeSurface(text);
        }
    }
    return s;
}

} // namespace qh
