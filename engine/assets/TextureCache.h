// Pictures by name, loaded once through the search paths. A missing or unreadable
// picture logs one error line and is replaced by a labelled placeholder of the
// size the asset catalogue lists (64 × 64 when it lists none).
#pragma once

#include <string>
#include <unordered_map>

namespace qh {

class Texture;

class TextureCache {
public:
    static TextureCache& shared();
    ~TextureCache();

    /// The picture (or its placeholder); never null. The cache keeps a reference.
    Texture* addImage(const std::string& name);
    /// The cached picture, or null when it has not been loaded.
    Texture* getTextureForKey(const std::string& name) const;
    /// Frees the pictures nothing but the cache uses.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    /// A placeholder picture of the given pixel size labelled with the name.
    static Texture* makePlaceholder(const std::string& name, int width, int height);

private:
    std::unordered_map<std::string, Texture*> textures_;
};

} // namespace qh
