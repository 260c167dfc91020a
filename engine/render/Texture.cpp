/*
 * Takes pixels from a ready surface or a put-off decoder, brings them to RGBA32 and copies them to
 * a renderer's texture on demand. Both routes end in setSurface, which stores the pixels and works
 * out their opacity in one step. textureFor pulls the whole chain: it calls surface(), which calls
 * decode(), and then uploads. One upload is held at a time, tied to the renderer it was made for,
 * so asking with another renderer destroys the previous one.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace qh {

namespace {

// Consumes the surface it is given: the source is freed even when the conversion fails, so callers
// must go on with the returned pointer alone.
SDL_Surface* toRgba(SDL_Surface* surface, const std::string& name) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) Log::error("Texture: cannot convert \"%s\": %s", name.c_str(), SDL_GetError());
    return converted;
}

bool everyPixelOpaque(const SDL_Surface* s) {
    // A surface that needs locking counts as not opaque, since its pixels may not be read here; so
    // does null, which a put-off picture passes at construction.
    if (!s || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which may be more than w * 4, so the row start is computed
        // in bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) != s->format->Amask) return false;
        }
    }
    return true;
}

uint64_t nextSerial() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace

Texture::Texture(SDL_Surface* surface, std::string name, Size size)
    : name_(std::move(name)), size_(size), serial_(nextSerial()) {
    setSurface(surface);
}

void Texture::setSurface(SDL_Surface* surface) {
    surface_ = surface;
    opaque_ = everyPixelOpaque(surface);
}

Texture::~Texture() {
    dropUploads();
    SDL_FreeSurface(surface_);
}

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name) {
    surface = toRgba(surface, name);
    if (!surface) return nullptr;
    Texture* t = new Texture(surface, name, Size(static_cast<float>(surface->w), static_cast<float>(surface->h)));
    t->autorelease();
    return t;
}

Texture* Texture::createDeferred(const std::string& name, int width, int height, Decoder decoder) {
    Texture* t = new Texture(nullptr, name, Size(static_cast<float>(width), static_cast<float>(height)));
    t->decoder_ = std::move(decoder);
    t->autorelease();
    return t;
}

SDL_Surface* Texture::loadSurface(const std::string& fullPath, const std::string& name) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        Log::error("Texture: cannot read picture \"%s\": %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    return toRgba(surface, name);
}

void Texture::decode() {
    if (surface_) return;
    int w = static_cast<int>(size_.width), h = static_cast<int>(size_.height);
    Pixels pixels = decoder_ ? decoder_() : Pixels{};
    // Dropping the decoder frees what it captured. If no surface can be made below either, a later
    // call goes straight to trying the placeholder again.
    decoder_ = nullptr;
    SDL_Surface* made = toRgba(pixels.surface, name_);
    placeholder_ = pixels.placeholder;
    if (made && (made->w != w || made->h != h)) {
        Log::error("Texture: picture \"%s\" decoded at %d x %d pixels, not the %d x %d its header gives", name_.c_str(),
                   made->w, made->h, w, h);
        SDL_FreeSurface(made);
        made = nullptr;
    }
    if (!made) {
        // Sizes are already laid out from the header, so the stand-in keeps them.
        made = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        placeholder_ = true;
    }
    setSurface(made);
}

SDL_Surface* Texture::surface() {
    decode();
    return surface_;
}

int Texture::pixelWidth() const { return surface_ ? surface_->w : static_cast<int>(size_.width); }
int Texture::pixelHeight() const { return surface_ ? surface_->h : static_cast<int>(size_.height); }

void Texture::setBlended(bool blended) {
    if (!uploaded_ || blended == uploadBlended_) return;
    SDL_SetTextureBlendMode(uploaded_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    uploadBlended_ = blended;
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer, uint32_t format) {
    // A cached upload is returned whatever format is asked for; the format counts only when a new
    // one is made.
    if (uploaded_ && uploadedFor_ == renderer) return uploaded_;
    dropUploads();
    if (!surface()) return nullptr;
    if (format && format != surface_->format->format) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface_, format, 0)) {
            uploaded_ = SDL_CreateTextureFromSurface(renderer, converted);
            SDL_FreeSurface(converted);
        }
    } else {
        uploaded_ = SDL_CreateTextureFromSurface(renderer, surface_);
    }
    if (!uploaded_) {
        Log::error("Texture: cannot upload \"%s\": %s", name_.c_str(), SDL_GetError());
        return nullptr;
    }
    // Mode and flag are set together, because setBlended trusts the flag and skips the SDL call
    // when it already matches.
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    uploadBlended_ = true;
    uploadedFor_ = renderer;
    return uploaded_;
}

// SDL_DestroyRenderer frees the renderer's textures too, so this has to run before it, while the
// pointer is still valid.
void Texture::dropUploads() {
    if (uploaded_) SDL_DestroyTexture(uploaded_);
    uploaded_ = nullptr;
    uploadedFor_ = nullptr;
}

} // namespace qh
