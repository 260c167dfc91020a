// The renderer over SDL2's 2D renderer: a window's renderer on the desktop, a
// software renderer over an off-screen surface in the headless host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qh {

class SdlRenderer : public Renderer {
public:
    /// Draws through an existing SDL renderer whose output is outputWidth × outputHeight pixels.
    SdlRenderer(SDL_Renderer* renderer, int outputWidth, int outputHeight, Size designSize);
    /// An off-screen software renderer of the given pixel size; check isValid().
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, Size designSize);
    ~SdlRenderer() override;

    bool isValid() const { return renderer_ != nullptr; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawQuad(Texture* texture, const Quad& quad) override;
    void copyTexels(Texture* texture, const TexelCopy* copies, size_t count, Color4B color) override;
    void fillQuad(const Vec2 corner[4], Color4B color) override;
    void beginClipContent() override;
    void beginClipStencil() override;
    void endClip(float alphaThreshold, bool inverted) override;
    Size designSize() const override { return design_; }

    /// Pixels of the last drawn frame as an RGBA32 surface (caller frees), or null.
    SDL_Surface* readFrame() const;
    /// Writes the last drawn frame to a PNG file; false and a log line on failure.
    bool snapshot(const std::string& path) const;
    /// Colour of one output pixel of the last frame (x right, y down), for tests.
    Color4B pixelAt(int x, int y) const;

private:
    struct ClipLevel {
        SDL_Texture* content = nullptr;
        SDL_Texture* stencil = nullptr;
    };
    Vec2 toPixels(Vec2 design) const;
    SDL_Texture* makeTarget();
    void setTarget(SDL_Texture* target);
    SDL_Texture* currentTarget() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* ownedSurface_ = nullptr; // off-screen output
    bool ownsRenderer_ = false;
    int width_;
    int height_;
    Size design_;
    float scaleX_;
    float scaleY_;
    std::vector<ClipLevel> clipStack_;
    std::vector<ClipLevel> clipPool_;
    SDL_Texture* combined_ = nullptr;
    std::vector<uint32_t> contentPixels_;
    std::vector<uint32_t> stencilPixels_;
};

} // namespace qh
