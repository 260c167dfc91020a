/*
 * Keeps a picture as an RGBA32 SDL surface and makes an SDL texture from it when a renderer first
 * asks. Both factories end in createWithSurface. The upload is cached for one renderer at a time,
 * so a request from another renderer replaces it.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace qh {

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)),
      size_(static_cast<float>(surface->w), static_cast<float>(surface->h)) {}

Texture::~Texture() {
    dropUploads();
    SDL_FreeSurface(surface_);
}

// The surface is consumed on every path, including a failed conversion, so the caller must not
// free it. The result is autoreleased: retain it to keep it past the next pool drain.
Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::error("Texture: cannot convert \"%s\": %s", name.c_str(), SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    Texture* t = new Texture(surface, name);
    t->autorelease();
    return t;
}

Texture* Texture::createFromFile(const std::string& fullPath, const std::string& name) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        Log::error("Texture: cannot read picture \"%s\": %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    return createWithSurface(surface, name);
}

int Texture::pixelWidth() const { return surface_->w; }
int Texture::pixelHeight() const { return surface_->h; }

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (uploaded_ && uploadedFor_ == renderer) return uploaded_;
    dropUploads();
    uploaded_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!uploaded_) {
        Log::error("Texture: cannot upload \"%s\": %s", name_.c_str(), SDL_GetError());
        return nullptr;
    }
    // Set explicitly, so alpha blends whatever blend mode the surface carried.
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    uploadedFor_ = renderer;
    return uploaded_;
}

// Call this while the renderer still lives: SDL destroys a renderer's textures along with it.
void Texture::dropUploads() {
    if (uploaded_) SDL_DestroyTexture(uploaded_);
    uploaded_ = nullptr;
    uploadedFor_ = nullptr;
}

} // namespace qh
