// A picture in memory: RGBA pixels kept in an SDL surface, uploaded lazily to
// the renderer that draws it.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace qh {

class Texture : public Ref {
public:
    /// Takes ownership of the surface (converted to RGBA32 if needed); null on failure.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& name);
    /// Loads a PNG (or any format SDL_image reads) from a full path; null and a log line on failure.
    static Texture* createFromFile(const std::string& fullPath, const std::string& name);
    ~Texture() override;

    /// Pixel size.
    Size size() const { return size_; }
    int pixelWidth() const;
    int pixelHeight() const;
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }
    /// True for a stand-in drawn for a missing picture.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool p) { placeholder_ = p; }

    /// The GPU/software texture for this renderer, made on first use.
    SDL_Texture* textureFor(SDL_Renderer* renderer);
    /// Forgets uploaded copies (the renderer is going away).
    void dropUploads();

private:
    Texture(SDL_Surface* surface, std::string name);

    SDL_Surface* surface_;
    std::string name_;
    Size size_;
    SDL_Renderer* uploadedFor_ = nullptr;
    SDL_Texture* uploaded_ = nullptr;
    bool placeholder_ = false;
};

} // namespace qh
