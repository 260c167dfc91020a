/*
 * Resolves raw tile ids to a texture, corner texels, size and offset. The constructor loads and
 * retains the tilesets' images; find() picks the tileset's sheet or collection image, then applies
 * the flips. Diagonal flips need a copy with swapped axes, which transposed() makes on demand and
 * caches until the destructor releases everything.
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

namespace qh {

namespace {
// Null passes through, so a failed load can be stored as it is; the destructor skips it likewise.
Texture* retained(Texture* t) {
    if (t)
        t->retain();
    return t;
}

/// Corners of a texture rectangle for the quad's corners, flipped: (u, v) in [0, 1], v down.
/// The corners lie half a texel inside the rectangle: tiles of a sheet abut, and a renderer's
/// rounding at the exact edge would otherwise sample the neighbour's last column as a seam.
void flippedCorners(const Rect& r, bool flipHorizontal, bool flipVertical, Vec2 texel[4]) {
    // Bottom corners have v = 1 because texture rows count downward.
    constexpr Vec2 kCorner[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // A 32-pixel tile at x 32 spans 32.5 to 63.5. A side of one pixel gets no inset, since that
    // would shrink it to nothing.
    const float insetX = r.size.width > 1 ? 0.5f : 0, insetY = r.size.height > 1 ? 0.5f : 0;
    const Rect inner(r.origin.x + insetX, r.origin.y + insetY, r.size.width - 2 * insetX, r.size.height - 2 * insetY);
    for (int i = 0; i < 4; ++i) {
        float u = flipHorizontal ? 1 - kCorner[i].x : kCorner[i].x;
        float v = flipVertical ? 1 - kCorner[i].y : kCorner[i].y;
        texel[i] = {inner.origin.x + u * inner.size.width, inner.origin.y + v * inner.size.height};
    }
}
} // namespace

TilePictures::TilePictures(std::shared_ptr<const TileMap> map) : map_(std::move(map)) {
    TextureCache& cache = TextureCache::shared();
    for (const Tileset& tileset : map_->tilesets()) {
        // Every tileset gets an entry, even without an image, because find() uses the tileset's
        // position as the index here.
        Sheet& sheet = sheets_.emplace_back();
        for (const auto& [id, tile] : tileset.tiles()) {
            if (tileset.isCollection() && !tile.image.empty())
                sheet.collection[id] = retained(cache.addImage(tile.image));
        }
        // Tiles of a sheet share one image, so tile 0 is enough to name it.
        Tileset::Picture first = tileset.picture(0);
        if (!tileset.isCollection() && first.image)
            sheet.image = retained(cache.addImage(*first.image));
    }
}

TilePictures::~TilePictures() {
    auto release = [](Texture* t) {
        if (t)
            t->release();
    };
    for (Sheet& sheet : sheets_) {
        release(sheet.image);
        for (auto& entry : sheet.collection)
            release(entry.second);
    }
    for (auto& entry : transposed_)
        release(entry.second);
}

bool TilePictures::find(uint32_t gid, Picture& out) const {
    const Tileset* tileset = map_->tilesetFor(gid);
    if (!tileset)
        return false;
    TileGid tile = TileGid::decode(gid);
    uint32_t local = tile.id - tileset->firstGid();
    Tileset::Picture p = tileset->picture(local);
    if (!p.image)
        return false;
    // The pointer's distance from the start of the map's tileset vector is its index, which
    // matches sheets_.
    const Sheet& sheet = sheets_[static_cast<size_t>(tileset - map_->tilesets().data())];
    Texture* texture = sheet.image;
    if (tileset->isCollection()) {
        auto it = sheet.collection.find(local);
        texture = it == sheet.collection.end() ? nullptr : it->second;
    }
    Rect texels = p.rect;
    if (texture && tile.flipDiagonal) {
        texture = transposed(tile.id, texture, texels);
        // The copy holds this tile alone, so its rectangle starts at 0 with the sides exchanged:
        // 16x32 becomes 32x16. The other two flips are applied afterwards, to the turned picture.
        texels = Rect(0, 0, texels.size.height, texels.size.width);
    }
    if (!texture)
        return false;
    out.texture = texture;
    flippedCorners(texels, tile.flipHorizontal, tile.flipVertical, out.texel);
    // The full size is drawn; only the sampled corners are inset.
    out.size = texels.size;
    out.offset = tileset->tileOffset();
    return true;
}

Texture* TilePictures::transposed(uint32_t id, Texture* source, const Rect& texels) const {
    // Keyed by the id without flags, so all flip variants share one copy. Null results are cached
    // too, so a refused tile is not retried or logged at each draw.
    if (auto it = transposed_.find(id); it != transposed_.end())
        return it->second;
    int x0 = int(texels.origin.x), y0 = int(texels.origin.y);
    int w = int(texels.size.width), h = int(texels.size.height);
    SDL_Surface* from = source->surface();
    SDL_Surface* to = nullptr;
    // The budget is shared by the whole map and never given back: 64x64 tiles take 4096 pixels
    // each, so 1024 of them fit.
    if (transposedPixels_ + size_t(w) * size_t(h) <= kMaxTransposedPixels) {
        transposedPixels_ += size_t(w) * size_t(h);
        to = SDL_CreateRGBSurfaceWithFormat(0, h, w, 32, SDL_PIXELFORMAT_RGBA32);
    } else {
        Log::error("tile map: turned tiles would take more than %zu pixels; tile %u is not drawn",
                   kMaxTransposedPixels, id);
    }
    Texture* made = nullptr;
    if (to) {
        SDL_FillRect(to, nullptr, 0);
        SDL_LockSurface(from);
        SDL_LockSurface(to);
        // A placeholder may be smaller than the tile: what lies outside it stays clear.
        int xEnd = std::min(w, from->w - x0), yEnd = std::min(h, from->h - y0);
        // Both ends are clamped to the source surface: for a tile at x0 32 with w 32 in a
        // 48-pixel-wide image, xEnd is 16.
        for (int y = std::max(0, -y0); y < yEnd; ++y) {
            // The pitch is in bytes and divided by 4 to step in 32-bit pixels, so the source must
            // have four bytes per pixel.
            const auto* row = static_cast<const uint32_t*>(from->pixels) + (y0 + y) * (from->pitch / 4) + x0;
            // Source column x becomes row x of the copy, and source row y its column y.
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
    transposed_[id] = made;
    return made;
}

} // namespace qh
