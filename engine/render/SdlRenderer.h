// The renderer over SDL2's 2D renderer: a window's renderer on the desktop, a
// software renderer over an off-screen surface in the headless host.
//
// A software renderer whose output is not the design size draws each frame at
// the design size and stretches it once, so that every picture is copied
// unscaled; the window then shows the frame a snapshot of that size holds (up to
// the rounding of blends in the window's pixel format).
// A fully opaque picture drawn at full opacity onto the frame covers what lies
// below without blending, which looks the same and costs less. A clipped part
// of the frame drawn exactly as in the frame before (the same draws of the same
// pictures, in order) shows what was composed then instead of composing again.
// A clip is composed on the CPU only inside the box its stencil drew: outside it
// an inverted clip shows its content and a plain one nothing. A renderer that
// blends premultiplied colour (GL) keeps the content outside that box on the GPU;
// the software renderer, which cannot, draws an inverted clip's content outside
// the box straight onto the frame.
// The software renderer draws a turned picture as a turned copy: SDL fills a quad's triangles pixel by
// pixel with two divisions each, and turns a copy several times faster.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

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
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawQuad(Texture* texture, const Quad& quad) override;
    void copyTexels(Texture* texture, const TexelCopy* copies, size_t count, Color4B color) override;
    void fillQuad(const Vec2 corner[4], Color4B color) override;
    void beginClipContent() override;
    void beginClipStencil() override;
    void endClip(float alphaThreshold, bool inverted) override;
    Size designSize() const override { return design_; }
    void prepare(Texture* texture) override;

    /// Draws each kind of draw this renderer makes once, out of sight, and shows a black frame: a GL
    /// driver that builds its drawing state on first use (llvmpipe compiles it) does so here, as the
    /// window opens, and not in the first frames that need it. Nothing for the software renderer.
    void warmUp();
    /// Pixels of the last drawn frame as an RGBA32 surface (caller frees), or null.
    SDL_Surface* readFrame() const;
    /// Writes the last drawn frame to a PNG file; false and a log line on failure.
    bool snapshot(const std::string& path) const;
    /// Colour of one output pixel of the last frame (x right, y down), for tests.
    Color4B pixelAt(int x, int y) const;

private:
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
    };
    struct ClipLevel {
        SDL_Texture* content = nullptr;
        SDL_Texture* stencil = nullptr;
        bool stencilling = false; ///< draws go to the stencil
        bool drewStencil = false;
        /// Pixels the stencil's draws may have touched, once one has drawn.
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    /// One draw inside an outermost clip, kept until the clip ends.
    struct ClipDraw {
        enum class Kind { Quad, Copy, Fill } kind;
        Texture* texture = nullptr;
        uint64_t serial = 0; ///< the texture's, compared where its address might be reused
        Quad quad;           ///< Quad and Fill (corners and colour)
        TexelCopy copy;      ///< Copy, drawn in quad.color
        bool operator==(const ClipDraw& o) const;
    };
    /// What an outermost clip of the frame (by its order in the frame) was composed from, and the result.
    struct ClipMemo {
        std::vector<ClipDraw> draws;
        size_t stencilFrom = 0;
        float alphaThreshold = 0;
        bool inverted = false;
        SDL_Texture* composed = nullptr;
        PixelBox shown;             ///< the part of `composed` drawn onto the frame
        bool contentAround = false; ///< the content outside `shown` is drawn straight onto the frame
        bool valid = false;
    };
    Vec2 toPixels(Vec2 design) const;
    SDL_Texture* makeTarget();
    /// A layer a clip's composed pixels are copied into, to be drawn onto the frame.
    SDL_Texture* makeComposed();
    void setTarget(SDL_Texture* target);
    SDL_Texture* currentTarget() const;
    void drawQuadNow(Texture* texture, const Quad& quad);
    void copyTexelsNow(Texture* texture, const TexelCopy* copies, size_t count, Color4B color);
    void fillQuadNow(const Vec2 corner[4], Color4B color);
    void replay(const ClipDraw* draws, size_t count);
    /// One quad, filled quad and copy of the picture, blended and not, into the current target.
    void drawEachKind(SDL_Texture* picture);
    /// Draws what the clip being kept has gathered so far into its level's targets, and stops keeping.
    /// With `contentInBox`, the stencil first, then the content only inside the stencil's box.
    void drawKeptClip(bool contentInBox = false);
    void drawKeptStencil(ClipLevel& level, size_t from);
    /// Replays a clip's content draws onto the current target round `box`, not inside it.
    void drawContentAround(const ClipDraw* draws, size_t count, PixelBox box);
    /// Composes the innermost level's content through its stencil into `into` and copies the part
    /// that shows (`shown`) onto the target below. An inverted clip shows its whole content unless
    /// `contentAround` (the content round the stencil's box is drawn by the caller).
    void compose(ClipLevel level, float alphaThreshold, bool inverted, bool contentAround, SDL_Texture*& into,
                 PixelBox& shown);
    /// Straight colour over `shown` on the CPU, masked inside `box` (the stencil's), as `into` is drawn.
    void composeStraight(const ClipLevel& level, uint32_t limit, bool inverted, PixelBox box, PixelBox shown,
                         SDL_Texture* into);
    /// Premultiplied colour: the content's own layer, masked on the CPU inside `box` only, becomes `into`.
    void composePremultiplied(ClipLevel& level, uint32_t limit, bool inverted, PixelBox box, SDL_Texture*& into);
    /// Copies the shown part of a composed layer onto the current target.
    void drawComposed(SDL_Texture* composed, PixelBox shown);
    /// Grows the box of a stencil being drawn by what a draw over these pixels may touch.
    void noteDrawn(float minX, float minY, float maxX, float maxY);
    void noteDrawn(const SDL_Vertex v[4]);
    PixelBox stencilBox(const ClipLevel& level) const;
    /// True when a picture drawn in this colour may cover what lies below instead of blending with it.
    bool covers(Texture* texture, Color4B color) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* ownedSurface_ = nullptr; // off-screen output
    bool ownsRenderer_ = false;
    /// The design-size frame a software window is drawn into before it is stretched; null otherwise.
    SDL_Texture* frame_ = nullptr;
    /// The SDL pixel format pictures and clipping layers are drawn from: RGBA32, or one that matches
    /// the frame's channels (the colour channels of the frame and the alpha byte where RGBA32 has it).
    uint32_t pictureFormat_;
    int outputWidth_;
    int outputHeight_;
    /// The pixel size drawn into (the design size when frame_ is used).
    int width_;
    int height_;
    Size design_;
    float scaleX_;
    float scaleY_;
    std::vector<ClipLevel> clipStack_;
    std::vector<ClipLevel> clipPool_;
    SDL_Texture* combined_ = nullptr;
    /// True when composed layers hold premultiplied colour and blend as such (not the software renderer).
    bool premultiplied_ = false;
    /// The software renderer draws a turned picture as one turned copy, several times faster than the
    /// two triangles of its quad.
    bool turnsByCopy_ = false;
    std::vector<uint32_t> contentPixels_;
    std::vector<uint32_t> stencilPixels_;
    bool keeping_ = false; ///< draws go into kept_ for the outermost clip
    std::vector<ClipDraw> kept_;
    size_t keptStencilFrom_ = SIZE_MAX;
    size_t clipsThisFrame_ = 0;
    std::vector<ClipMemo> memos_;
};

} // namespace qh
