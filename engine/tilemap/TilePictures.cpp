#include "engine/tilemap/TilePictures.h"

#include "engine/assets/TextureCache.h"
#include "engine/render/Texture.h"
#include "engine/tilemap/TileGid.h"
#include "engine/tilemap/TileMap.h"

namespace qh {

namespace {
Texture* retained(const std::string& image) {
    Texture* t = TextureCache::shared().addImage(image);
    if (t) t->retain();
    return t;
}
} // namespace

TilePictures::TilePictures(std::shared_ptr<const TileMap> map) : map_(std::move(map)) {
    for (const Tileset& tileset : map_->tilesets()) {
        Sheet& sheet = sheets_.emplace_back();
        for (uint32_t id = 0; tileset.isCollection() && id < uint32_t(tileset.tileCount()); ++id) {
            Tileset::Picture p = tileset.picture(id);
            if (p.image) sheet.collection[id] = retained(*p.image);
        }
        Tileset::Picture first = tileset.picture(0);
        if (!tileset.isCollection() && first.image) sheet.image = retained(*first.image);
    }
}

TilePictures::~TilePictures() {
    for (Sheet& sheet : sheets_) {
        if (sheet.image) sheet.image->release();
        for (auto& [id, texture] : sheet.collection) {
            if (texture) texture->release();
        }
    }
}

bool TilePictures::find(uint32_t gid, Picture& out) const {
    const Tileset* tileset = map_->tilesetFor(gid);
    if (!tileset) return false;
    uint32_t local = TileGid::decode(gid).id - tileset->firstGid();
    Tileset::Picture p = tileset->picture(local);
    if (!p.image) return false;
    const Sheet& sheet = sheets_[static_cast<size_t>(tileset - map_->tilesets().data())];
    if (tileset->isCollection()) {
        auto it = sheet.collection.find(local);
        out.texture = it == sheet.collection.end() ? nullptr : it->second;
    } else {
        out.texture = sheet.image;
    }
    out.texels = p.rect;
    out.offset = tileset->tileOffset();
    return out.texture != nullptr;
}

} // namespace qh
