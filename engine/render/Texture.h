// A picture in memory: RGBA pixels kept in an SDL surface, uploaded lazily to
// the renderer that draws it. A picture read from a file may know only its size
// at first: its pixels are decoded when something first needs them (a draw, a
// read of the surface, a preload), so that building a screen costs no decoding.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace qh {

class Texture : public Ref {
public:
    /// What a put-off decode gives: the pixels, and whether they stand in for a picture that failed.
    struct Pixels {
        SDL_Surface* surface = nullptr;
        bool placeholder = false;
    };
    using Decoder = std::function<Pixels()>;

    /// Takes ownership of the surface (converted to RGBA32 if needed); null on failure.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& name);
    /// A picture of a known pixel size whose pixels the decoder makes when first needed; pixels of
    /// another size, or none, are replaced by a clear placeholder of this size.
    static Texture* createDeferred(const std::string& name, int width, int height, Decoder decoder);
    /// Decodes a PNG (or any format SDL_image reads) from a full path; null and a log line on failure.
    static SDL_Surface* loadSurface(const std::string& fullPath, const std::string& name);
    ~Texture() override;

    /// Pixel size.
    Size size() const { return size_; }
    int pixelWidth() const;
    int pixelHeight() const;
    const std::string& name() const { return name_; }
    /// The pixels, decoded now if they were put off.
    SDL_Surface* surface();
    /// False while the pixels are still to be decoded.
    bool isDecoded() const { return surface_ != nullptr; }
    /// Decodes the pixels if they were put off.
    void decode();
    /// True for a stand-in drawn for a missing picture (known once decoded for a put-off one).
    bool isPlaceholder() const { return placeholder_; }
    /// True when every pixel is fully opaque (false until decoded): drawn unblended, it looks the same.
    bool isOpaque() const { return opaque_; }
    /// A number no other texture of this run has, unlike its address, which a later one may reuse.
    uint64_t serial() const { return serial_; }
    void setPlaceholder(bool p) { placeholder_ = p; }

    /// The GPU/software texture for this renderer, made on first use in the SDL pixel format given
    /// (0: the picture's own, RGBA32).
    SDL_Texture* textureFor(SDL_Renderer* renderer, uint32_t format = 0);
    /// Sets the uploaded texture to blend with what lies below it, or to cover it.
    void setBlended(bool blended);
    /// Forgets uploaded copies (the renderer is going away).
    void dropUploads();

private:
    Texture(SDL_Surface* surface, std::string name, Size size);
    void setSurface(SDL_Surface* surface);

    SDL_Surface* surface_;
    std::string name_;
    Size size_;
    Decoder decoder_;
    SDL_Renderer* uploadedFor_ = nullptr;
    SDL_Texture* uploaded_ = nullptr;
    bool placeholder_ = false;
    bool opaque_ = false;
    bool uploadBlended_ = true;
    uint64_t serial_;
};

} // namespace qh
