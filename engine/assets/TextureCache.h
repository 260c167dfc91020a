// Pictures by name, loaded once through the search paths. A missing or unreadable
// picture logs one error line and is replaced by a labelled placeholder of the
// size the asset catalogue lists (64 × 64 when it lists none).
//
// Pictures are PNG files of at most kMaxPictureSide × kMaxPictureSide pixels
// (4096 × 4096, 64 MiB decoded). The size is read from the file's header before
// anything is decoded, so a larger picture, or a file that is not a PNG, is
// refused as unreadable without the memory and time a decode would take. A
// picture that passes is decoded only when first drawn or read, or ahead of
// that through nextPending (see PicturePreloader). A file's header is read once until reset:
// the game frees its pictures between screens and loads the same ones again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/PngHeader.h"

struct SDL_Surface;

namespace qh {

class Texture;

class TextureCache {
public:
    /// Largest width and height of a picture the cache decodes, in pixels.
    static constexpr int kMaxPictureSide = 4096;

    static TextureCache& shared();
    ~TextureCache();

    /// The picture (or its placeholder); never null. The cache keeps a reference.
    Texture* addImage(const std::string& name);
    /// The cached picture, or null when it has not been loaded.
    Texture* getTextureForKey(const std::string& name) const;
    /// Frees the pictures nothing but the cache uses.
    void removeUnusedTextures();
    void removeAllTextures();
    /// Frees every picture and forgets the sizes read from their files' headers.
    void reset();
    size_t size() const { return textures_.size(); }
    /// The oldest cached picture whose pixels are still put off, or null when there is none.
    Texture* nextPending();
    /// Decodes that picture; false when there is none.
    bool decodeNextPending();

    /// A placeholder picture of the given pixel size labelled with the name.
    static Texture* makePlaceholder(const std::string& name, int width, int height);
    /// The pixels of such a placeholder (caller frees), or null.
    static SDL_Surface* placeholderSurface(const std::string& name, int width, int height);

private:
    /// The header of the file at a full path, read once: pictures freed between screens come back.
    const PngHeader* headerOf(const std::string& path, const std::string& name);

    std::unordered_map<std::string, Texture*> textures_;
    /// Headers by full path; a file whose header cannot be read is tried again at its next load.
    std::unordered_map<std::string, PngHeader> headers_;
    /// Names of pictures added with their pixels put off, oldest first, from nextPending_ on.
    std::vector<std::string> pending_;
    size_t nextPending_ = 0;
};

} // namespace qh
