/*
 * Loads the pictures of a map's tilesets up front and resolves raw tile ids to a texture, a pixel
 * rectangle and flips. The constructor fills one Sheet per tileset, and find reaches it through
 * the tileset's index. Axis-swapped copies for diagonal flips are made on demand and cached. Every
 * texture kept in the sheets or that cache holds one reference, which the destructor gives back.
 */
#include "engine/tilemap/TilePictures.h"

#include <algorithm>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/tilemap/TileGid.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TmxFile.h"

namespace qh {

namespace {
// Takes the reference that the destructor later releases; null passes through, so a failed texture
// can be stored as it is.
Texture* retained(Texture* t) {
    if (t) t->retain();
    return t;
}

} // namespace

TilePictures::TilePictures(std::shared_ptr<const TileMap> map) : map_(std::move(map)) {
    TextureCache& cache = TextureCache::shared();
    for (const Tileset& tileset : map_->tilesets()) {
        // Added for every tileset, even one that ends up with no picture, because find uses the
        // tileset's index as the index into sheets_.
        Sheet& sheet = sheets_.emplace_back();
        const std::string context = "tileset " + TmxFile::quoted(tileset.name());
        for (const auto& [id, tile] : tileset.tiles()) {
            // A tile of an image tileset may name a picture of its own, but Tileset::picture never
            // returns it, so it is not loaded.
            if (!tileset.isCollection() || tile.image.empty()) continue;
            Texture* picture = cache.addImage(tile.image);
            checkSize(context + " tile " + std::to_string(id), picture, tile.imageSize);
            sheet.collection[id] = keyed(picture, tile.trans);
        }
        // Tile 0 stands for the whole sheet. A tileset without usable tiles gives no image here,
        // and its sheet stays null.
        Tileset::Picture first = tileset.picture(0);
        if (!tileset.isCollection() && first.image) {
            Texture* picture = cache.addImage(*first.image);
            checkSize(context, picture, tileset.imageSize());
            sheet.image = keyed(picture, tileset.imageTrans());
        }
    }
}

void TilePictures::checkSize(const std::string& context, const Texture* picture, Size stated) {
    // Width 0 means the file stated no size. A placeholder has its own size, so comparing it would
    // only add a misleading message.
    if (stated.width == 0 || picture->isPlaceholder() || picture->size() == stated) return;
    Log::error("tile map: %s: picture %s is %d x %d px, not the %d x %d stated; drawn as it is", context.c_str(),
               TmxFile::quoted(picture->name()).c_str(), picture->pixelWidth(), picture->pixelHeight(),
               int(stated.width), int(stated.height));
}

// Each path returns a texture retained once for the caller, whether it is the cached picture or a
// keyed copy. If the copy cannot be made, the picture is used with its colour still visible.
Texture* TilePictures::keyed(Texture* picture, const std::optional<Color3B>& trans) {
    if (!trans || !picture || picture->isPlaceholder() || !picture->surface()) return retained(picture);
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(picture->surface(), SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) {
        Log::error("tile map: cannot key out the transparent colour of %s: %s", picture->name().c_str(),
                   SDL_GetError());
        return retained(picture);
    }
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond 4 * w.
        auto* row = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + 4 * x; // RGBA32 is byte order: red first
            // The match is exact and ignores alpha. All four channels are cleared, so no key
            // colour remains under the transparent pixels.
            if (p[0] == trans->r && p[1] == trans->g && p[2] == trans->b) p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
    SDL_UnlockSurface(copy);
    std::string name = picture->name();
    name += " (keyed)";
    return retained(Texture::createWithSurface(copy, name));
}

TilePictures::~TilePictures() {
    auto release = [](Texture* t) {
        if (t) t->release();
    };
    for (Sheet& sheet : sheets_) {
        release(sheet.image);
        for (auto& entry : sheet.collection) release(entry.second);
    }
    for (auto& entry : transposed_) release(entry.second);
}

// Returns false, leaving out untouched, when the id has no tileset or picture or its turned copy
// could not be made; callers skip such tiles.
bool TilePictures::find(uint32_t gid, Picture& out) const {
    const Tileset* tileset = map_->tilesetFor(gid);
    if (!tileset) return false;
    TileGid tile = TileGid::decode(gid);
    uint32_t local = tile.id - tileset->firstGid();
    Tileset::Picture p = tileset->picture(local);
    if (!p.image) return false;
    // The pointer difference is a valid index because tilesetFor returns an element of the map's
    // own vector, which sheets_ parallels.
    const Sheet& sheet = sheets_[static_cast<size_t>(tileset - map_->tilesets().data())];
    Texture* texture = sheet.image;
    if (tileset->isCollection()) {
        auto it = sheet.collection.find(local);
        texture = it == sheet.collection.end() ? nullptr : it->second;
    }
    Rect texels = p.rect;
    if (texture && tile.flipDiagonal) {
        // Keyed by the id without flags, so all flip variants of a tile share one copy. That copy
        // holds just this tile, so its rectangle starts at 0, 0 with the sides swapped: 32 x 16
        // becomes 16 x 32.
        texture = transposed(tile.id, texture, texels);
        texels = Rect(0, 0, texels.size.height, texels.size.width);
    }
    if (!texture) return false;
    out.texture = texture;
    out.texels = texels;
    // The horizontal and vertical flips apply after the axis swap; together the three flags
    // express the quarter turns.
    out.flipX = tile.flipHorizontal;
    out.flipY = tile.flipVertical;
    out.offset = tileset->tileOffset();
    return true;
}

Texture* TilePictures::transposed(uint32_t id, Texture* source, const Rect& texels) const {
    if (auto it = transposed_.find(id); it != transposed_.end()) return it->second;
    int x0 = int(texels.origin.x), y0 = int(texels.origin.y);
    int w = int(texels.size.width), h = int(texels.size.height);
    SDL_Surface* from = source->surface();
    SDL_Surface* to = nullptr;
    // The budget is shared by all turned tiles of the map: 64 x 64 tiles take 4096 pixels each, so
    // 1024 of them fit in 4194304. The sum is charged before the surface is made.
    if (transposedPixels_ + size_t(w) * size_t(h) <= kMaxTransposedPixels) {
        transposedPixels_ += size_t(w) * size_t(h);
        to = SDL_CreateRGBSurfaceWithFormat(0, h, w, 32, SDL_PIXELFORMAT_RGBA32);
    } else {
        Log::error("tile map: turned tiles would take more than %zu pixels; tile %u is not drawn", kMaxTransposedPixels,
                   id);
    }
    Texture* made = nullptr;
    if (to) {
        SDL_FillRect(to, nullptr, 0);
        SDL_LockSurface(from);
        SDL_LockSurface(to);
        // A placeholder may be smaller than the tile: what lies outside it stays clear.
        int xEnd = std::min(w, from->w - x0), yEnd = std::min(h, from->h - y0);
        for (int y = std::max(0, -y0); y < yEnd; ++y) {
            // The pitch is in bytes and the pointer steps over 4-byte pixels, hence the division
            // by 4.
            const auto* row = static_cast<const uint32_t*>(from->pixels) + (y0 + y) * (from->pitch / 4) + x0;
            // Source pixel (x, y) goes to column y, row x: the pixel at (3, 1) lands in column 1,
            // row 3.
            for (int x = std::max(0, -x0); x < xEnd; ++x)
                static_cast<uint32_t*>(to->pixels)[x * (to->pitch / 4) + y] = row[x];
        }
        SDL_UnlockSurface(to);
        SDL_UnlockSurface(from);
        // Appended, not added: GCC 12 warns falsely on std::string + "literal" here.
        std::string name = source->name();
        name += " (turned)";
        made = retained(Texture::createWithSurface(to, name));
    }
    // A null result is stored too, so a tile that failed is neither retried nor logged again for
    // each cell that uses it.
    transposed_[id] = made;
    return made;
}

} // namespace qh
