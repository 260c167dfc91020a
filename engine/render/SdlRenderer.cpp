#include "engine/render/SdlRenderer.h"

#include <algorithm>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

namespace qh {

namespace {
constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int outputWidth, int outputHeight, Size designSize)
    : renderer_(renderer), width_(outputWidth), height_(outputHeight), design_(designSize),
      scaleX_(outputWidth / designSize.width), scaleY_(outputHeight / designSize.height) {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, Size designSize) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::error("SdlRenderer: cannot make an off-screen renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return std::make_unique<SdlRenderer>(nullptr, width, height, designSize);
    }
    auto r = std::make_unique<SdlRenderer>(renderer, width, height, designSize);
    r->ownedSurface_ = surface;
    r->ownsRenderer_ = true;
    return r;
}

SdlRenderer::~SdlRenderer() {
    for (auto* list : {&clipStack_, &clipPool_}) {
        for (ClipLevel& level : *list) {
            SDL_DestroyTexture(level.content);
            SDL_DestroyTexture(level.stencil);
        }
    }
    if (combined_) SDL_DestroyTexture(combined_);
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

Vec2 SdlRenderer::toPixels(Vec2 p) const { return {p.x * scaleX_, (design_.height - p.y) * scaleY_}; }

void SdlRenderer::beginFrame(Color4B clear) {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    // Unbalanced clipping (a node that threw its state away) must not leak into the next frame.
    while (!clipStack_.empty()) {
        clipPool_.push_back(clipStack_.back());
        clipStack_.pop_back();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!ownedSurface_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawQuad(Texture* texture, const Quad& quad) {
    if (!renderer_ || !texture) return;
    SDL_Texture* t = texture->textureFor(renderer_);
    if (!t) return;
    float iw = 1.0f / texture->pixelWidth(), ih = 1.0f / texture->pixelHeight();
    SDL_Vertex v[4];
    SDL_Color color = toSdl(quad.color);
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(quad.corner[i]);
        v[i].position = {p.x, p.y};
        v[i].color = color;
        v[i].tex_coord = {quad.texel[i].x * iw, quad.texel[i].y * ih};
    }
    SDL_RenderGeometry(renderer_, t, v, 4, kIndices, 6);
}

void SdlRenderer::copyTexels(Texture* texture, const TexelCopy* copies, size_t count, Color4B color) {
    if (!renderer_ || !texture) return;
    SDL_Texture* t = texture->textureFor(renderer_);
    if (!t) return;
    // The tint lives on the shared texture only for these copies; quads carry theirs per vertex.
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    for (size_t i = 0; i < count; ++i) {
        const TexelCopy& c = copies[i];
        const SDL_Rect from{int(c.texels.origin.x), int(c.texels.origin.y), int(c.texels.size.width),
                            int(c.texels.size.height)};
        Vec2 topLeft = toPixels({c.target.minX(), c.target.maxY()});
        const SDL_FRect to{topLeft.x, topLeft.y, c.target.size.width * scaleX_, c.target.size.height * scaleY_};
        if (!c.flipX && !c.flipY) {
            SDL_RenderCopyF(renderer_, t, &from, &to);
            continue;
        }
        int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, t, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

void SdlRenderer::fillQuad(const Vec2 corner[4], Color4B color) {
    if (!renderer_) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(corner[i]);
        v[i].position = {p.x, p.y};
        v[i].color = toSdl(color);
        v[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

SDL_Texture* SdlRenderer::makeTarget() {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!t) Log::error("SdlRenderer: cannot make a clipping target: %s", SDL_GetError());
    else SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlRenderer::setTarget(SDL_Texture* target) { SDL_SetRenderTarget(renderer_, target); }

SDL_Texture* SdlRenderer::currentTarget() const { return clipStack_.empty() ? nullptr : clipStack_.back().content; }

void SdlRenderer::beginClipContent() {
    if (!renderer_) return;
    ClipLevel level;
    if (!clipPool_.empty()) {
        level = clipPool_.back();
        clipPool_.pop_back();
    } else {
        level.content = makeTarget();
        level.stencil = makeTarget();
    }
    clipStack_.push_back(level);
    setTarget(level.content);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::beginClipStencil() {
    if (!renderer_ || clipStack_.empty()) return;
    setTarget(clipStack_.back().stencil);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endClip(float alphaThreshold, bool inverted) {
    if (!renderer_ || clipStack_.empty()) return;
    ClipLevel level = clipStack_.back();
    clipStack_.pop_back();
    clipPool_.push_back(level);

    size_t count = static_cast<size_t>(width_) * height_;
    contentPixels_.resize(count);
    stencilPixels_.resize(count);
    int pitch = width_ * 4;
    setTarget(level.stencil);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, stencilPixels_.data(), pitch);
    setTarget(level.content);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, contentPixels_.data(), pitch);

    // A threshold of 1 or more counts every pixel the stencil drew at all.
    uint32_t limit = alphaThreshold >= 1.0f ? 0u : static_cast<uint32_t>(alphaThreshold * 255.0f);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* px = reinterpret_cast<uint8_t*>(&contentPixels_[i]);
        uint8_t stencilAlpha = reinterpret_cast<const uint8_t*>(&stencilPixels_[i])[3];
        bool covered = stencilAlpha > limit;
        if (covered == inverted) {
            contentPixels_[i] = 0;
            continue;
        }
        // The target holds colour blended over transparent black; undo that so the
        // layer composites like its content drawn straight onto the frame.
        uint8_t alpha = px[3];
        if (alpha != 0 && alpha != 255) {
            for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::min(255, px[k] * 255 / alpha));
        }
    }
    if (!combined_) {
        combined_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (combined_) SDL_SetTextureBlendMode(combined_, SDL_BLENDMODE_BLEND);
    }
    setTarget(currentTarget());
    if (!combined_) return;
    SDL_UpdateTexture(combined_, nullptr, contentPixels_.data(), pitch);
    SDL_RenderCopy(renderer_, combined_, nullptr, nullptr);
}

SDL_Surface* SdlRenderer::readFrame() const {
    if (!renderer_) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (ownedSurface_) {
        SDL_BlitSurface(ownedSurface_, nullptr, out, nullptr);
        return out;
    }
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    return out;
}

bool SdlRenderer::snapshot(const std::string& path) const {
    SDL_Surface* frame = readFrame();
    if (!frame) {
        Log::error("SdlRenderer: no frame to write to \"%s\"", path.c_str());
        return false;
    }
    bool ok = PngWriter::write(frame, path);
    SDL_FreeSurface(frame);
    return ok;
}

Color4B SdlRenderer::pixelAt(int x, int y) const {
    if (!ownedSurface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = static_cast<const uint8_t*>(ownedSurface_->pixels) + y * ownedSurface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace qh
