/*
 * Draws quads, copies and fills through an SDL_Renderer, mapping design points (y up) to target
 * pixels (y down), and builds clipping from off-screen layers. A clip fills a content layer and a
 * stencil layer, which compose masks into one picture for the target beneath. An outermost clip is
 * first only recorded: if its draws equal those remembered for the clip of the same number, the
 * composed layer is shown again without redrawing. Clips nest between beginFrame and endFrame,
 * each as content, stencil, end. Without an SDL renderer the drawing calls do nothing.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnedCopy.h"

namespace qh {

namespace {
// Two triangles that share the edge between corners 1 and 2, in the corner order of Quad.
constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Gives 0, the value of SDL_PIXELFORMAT_UNKNOWN, for a renderer without a window; the constructor
// relies on that to skip the intermediate frame.
uint32_t windowFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    return surface ? surface->format->format : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
}

// The 32-bit format with alpha in its top byte (as RGBA32 has it, which clipping reads) whose colour
// channels lie where the window's do: pictures are copied onto a frame of the window's format, and the
// frame onto the window, channel for channel.
uint32_t pictureFormatFor(uint32_t window) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    // Windows with fewer than 24 bits per pixel have no matching 32-bit layout, so they get none.
    if (!SDL_PixelFormatEnumToMasks(window, &bpp, &r, &g, &b, &a) || bpp < 24) return SDL_PIXELFORMAT_UNKNOWN;
    for (uint32_t candidate : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        int cbpp = 0;
        Uint32 cr = 0, cg = 0, cb = 0, ca = 0;
        SDL_PixelFormatEnumToMasks(candidate, &cbpp, &cr, &cg, &cb, &ca);
        // A window format without alpha matches by colour alone: XRGB8888 has the same colour
        // masks as ARGB8888 and gets that.
        if (cr == r && cg == g && cb == b && (a == 0 || ca == a)) return candidate;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

// Colour already multiplied by its alpha, laid over what lies below.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A pixel coordinate rounded down (or up), kept within [0, limit]; one that is not a number counts as 0.
int pixelIn(float v, int limit, bool up) {
    // The negated test catches NaN along with negative values. Comparing with limit before the
    // cast keeps huge floats from being converted to int, which would be undefined. 10.2 gives 10
    // rounded down and 11 rounded up.
    if (!(v > 0)) return 0;
    return v < static_cast<float>(limit) ? static_cast<int>(up ? std::ceil(v) : std::floor(v)) : limit;
}

// Reads the fourth byte in memory: alpha in RGBA32, and in the two formats of pictureFormatFor on
// a little-endian machine.
uint8_t alphaOf(uint32_t pixel) { return reinterpret_cast<const uint8_t*>(&pixel)[3]; }

// A clipping target holds colour blended over transparent black; undone, the layer composites like
// its content drawn straight onto the frame. Runs of one colour (a dimming cover) are undone once.
void unpremultiply(uint32_t* pixels, size_t count) {
    // Zero is a correct starting pair, since a fully transparent black pixel is its own result.
    uint32_t last = 0, lastDone = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = pixels[i];
        if (pixel == last) {
            pixels[i] = lastDone;
            continue;
        }
        // The untouched value is remembered, because the pixel itself is overwritten and the next
        // one must be compared with its input, not its result.
        last = pixel;
        uint8_t* px = reinterpret_cast<uint8_t*>(&pixels[i]);
        const uint8_t alpha = px[3];
        // Alpha 0 would divide by zero and 255 changes nothing. With alpha 128, a channel of 64
        // becomes 64 * 255 / 128 = 127; rounding can leave a channel above its alpha, 130 giving
        // 258, hence the cap.
        if (alpha != 0 && alpha != 255) {
            for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::min(255, px[k] * 255 / alpha));
        }
        lastDone = pixels[i];
    }
}

// The parts of a width x height frame round a box (above, below, left and right of it): all of the
// frame round an empty box. Their number.
int bandsAround(int x, int y, int w, int h, int width, int height, SDL_Rect bands[4]) {
    if (w <= 0 || h <= 0) {
        bands[0] = {0, 0, width, height};
        return 1;
    }
    int count = 0;
    // The four bands do not overlap, so a translucent draw repeated in each still blends once per
    // pixel. In a 100 x 80 frame with a 30 x 40 box at (20, 10) they are 100 x 10 above, 100 x 30
    // below, 20 x 40 left and 50 x 40 right.
    for (const SDL_Rect band : {SDL_Rect{0, 0, width, y}, SDL_Rect{0, y + h, width, height - y - h},
                                SDL_Rect{0, y, x, h}, SDL_Rect{x + w, y, width - x - w, h}}) {
        // A box that touches an edge of the frame leaves no band on that side.
        if (band.w > 0 && band.h > 0) bands[count++] = band;
    }
    return count;
}

// Clears each pixel whose stencil alpha is above `limit`, or each whose is not when inverted.
void mask(uint32_t* pixels, const uint32_t* stencil, size_t count, uint32_t limit, bool inverted) {
    for (size_t i = 0; i < count; ++i) {
        // A plain clip keeps a pixel where the stencil's alpha exceeds limit, an inverted one
        // where it does not. With limit 127, a stencil alpha of 200 keeps the pixel in the first
        // case and clears it in the second.
        if ((alphaOf(stencil[i]) > limit) == inverted) pixels[i] = 0;
    }
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int outputWidth, int outputHeight, Size designSize)
    : renderer_(renderer), outputWidth_(outputWidth), outputHeight_(outputHeight), width_(outputWidth),
      height_(outputHeight), design_(designSize) {
    pictureFormat_ = SDL_PIXELFORMAT_RGBA32;
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const int w = static_cast<int>(designSize.width), h = static_cast<int>(designSize.height);
        SDL_RendererInfo info{};
        // Software renderers draw turned quads as rotated copies instead of geometry; drawQuadNow
        // reads this flag.
        turnsByCopy_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        const bool software = turnsByCopy_ && (info.flags & SDL_RENDERER_TARGETTEXTURE);
        // A software renderer draws into the window's surface; asking another for it would spoil it.
        const uint32_t window = software ? windowFormat(renderer_) : 0;
        const uint32_t pictures = window ? pictureFormatFor(window) : 0;
        // Only a software renderer whose output differs from the design size gets a frame:
        // everything is then drawn at design size and stretched once in endFrame, instead of each
        // picture being stretched.
        if (pictures && (w != outputWidth || h != outputHeight)) {
            frame_ = SDL_CreateTexture(renderer_, window, SDL_TEXTUREACCESS_TARGET, w, h);
            if (frame_) {
                pictureFormat_ = pictures;
                // The finished frame replaces what the window held, so its alpha must play no
                // part.
                SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
                width_ = w;
                height_ = h;
            } else {
                Log::error("SdlRenderer: cannot make a %d x %d frame to stretch; pictures are stretched one by one: %s",
                           w, h, SDL_GetError());
            }
        }
    }
    // For a 480 x 320 design on a 960 x 640 output the scale is 1 when drawing into the frame and
    // 2 when drawing straight to the output.
    scaleX_ = width_ / designSize.width;
    scaleY_ = height_ / designSize.height;
    // The first clipped frame (a spotlight) then makes no layer of its own.
    if (renderer_) {
        // Has to follow the choices above, since makeTarget uses the size and picture format
        // settled there.
        clipPool_.push_back({makeTarget(), makeTarget()});
        SDL_Texture* probe = clipPool_.back().content;
        // SDL refuses a blend mode the renderer cannot do. The answer decides for good whether
        // clips are composed premultiplied or by way of straight alpha, so it is found on a real
        // layer, which then gets its normal mode back.
        premultiplied_ = probe && SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0;
        if (probe) SDL_SetTextureBlendMode(probe, SDL_BLENDMODE_BLEND);
        memos_.resize(1);
        // Comes after the probe, because makeComposed chooses the texture's access and blending
        // from premultiplied_.
        memos_[0].composed = makeComposed();
        // Written once now, the first spotlight's read-back finds its pages in place.
        const size_t frame = static_cast<size_t>(width_) * height_;
        contentPixels_.assign(frame, 0);
        stencilPixels_.assign(frame, 0);
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, Size designSize) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::error("SdlRenderer: cannot make an off-screen renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        // Failure still gives an object, one without an SDL renderer, so callers need not test for
        // null.
        return std::make_unique<SdlRenderer>(nullptr, width, height, designSize);
    }
    auto r = std::make_unique<SdlRenderer>(renderer, width, height, designSize);
    // Ownership is set only here: the destructor leaves a renderer handed to the constructor to
    // its owner. ownedSurface_ also marks the object as off-screen for endFrame, readFrame and
    // pixelAt.
    r->ownedSurface_ = surface;
    r->ownsRenderer_ = true;
    return r;
}

SdlRenderer::~SdlRenderer() {
    // A clip still open at this point has its layers on the stack rather than in the pool, so both
    // lists are emptied.
    for (auto* list : {&clipStack_, &clipPool_}) {
        for (ClipLevel& level : *list) {
            SDL_DestroyTexture(level.content);
            SDL_DestroyTexture(level.stencil);
        }
    }
    if (combined_) SDL_DestroyTexture(combined_);
    for (ClipMemo& memo : memos_) {
        if (memo.composed) SDL_DestroyTexture(memo.composed);
    }
    if (frame_) SDL_DestroyTexture(frame_);
    // Textures go before the renderer they belong to, and the surface goes last because the
    // software renderer draws into it.
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

// The flip happens in design units, before scaling: with a design height of 320 and a vertical
// scale of 2, y = 300 becomes pixel row 40.
Vec2 SdlRenderer::toPixels(Vec2 p) const { return {p.x * scaleX_, (design_.height - p.y) * scaleY_}; }

bool SdlRenderer::ClipDraw::operator==(const ClipDraw& o) const {
    // Textures are told apart by the serial stored when the draw was recorded, not by pointer.
    // Positions are compared exactly, so the smallest movement counts as a change.
    if (kind != o.kind || serial != o.serial || !(quad.color == o.quad.color)) return false;
    if (kind == Kind::Copy)
        return copy.texels == o.copy.texels && copy.target == o.copy.target && copy.flipX == o.copy.flipX &&
               copy.flipY == o.copy.flipY;
    for (int i = 0; i < 4; ++i) {
        // Texture points are compared for quads alone; a fill shows no picture and leaves them
        // unset.
        if (!(quad.corner[i] == o.quad.corner[i]) || (kind == Kind::Quad && !(quad.texel[i] == o.quad.texel[i])))
            return false;
    }
    return true;
}

void SdlRenderer::beginFrame(Color4B clear) {
    if (!renderer_) return;
    // A null frame_ makes the output itself the target, here and wherever frame_ is passed as one.
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    // Numbering starts again with each frame, so the first outermost clip meets the memo of the
    // first one before it.
    clipsThisFrame_ = 0;
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    // Unbalanced clipping (a node that threw its state away) must not leak into the next frame.
    if (keeping_) drawKeptClip();
    // The layers return to the pool for later frames, whatever state the clip was in.
    while (!clipStack_.empty()) {
        clipPool_.push_back(clipStack_.back());
        clipStack_.pop_back();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    // An off-screen renderer has no window to show the frame in.
    if (!ownedSurface_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::prepare(Texture* texture) {
    if (renderer_ && texture) texture->textureFor(renderer_, pictureFormat_);
}

bool SdlRenderer::covers(Texture* texture, Color4B color) const {
    // An open clip rules this out, whatever the picture; otherwise an opaque picture at full alpha
    // hides what is below and needs no blending.
    return color.a == 255 && texture->isOpaque() && clipStack_.empty();
}

void SdlRenderer::drawQuad(Texture* texture, const Quad& quad) {
    if (!renderer_ || !texture) return;
    // While an outermost clip is being recorded nothing reaches SDL; the draw is stored and may be
    // replayed by drawKeptClip or skipped altogether.
    if (keeping_) {
        kept_.push_back({ClipDraw::Kind::Quad, texture, texture->serial(), quad, {}});
        return;
    }
    drawQuadNow(texture, quad);
}

void SdlRenderer::drawQuadNow(Texture* texture, const Quad& quad) {
    SDL_Texture* t = texture->textureFor(renderer_, pictureFormat_);
    if (!t) return;
    // SDL wants texture coordinates from 0 to 1: texel 32 of a picture 128 pixels wide becomes
    // 0.25.
    float iw = 1.0f / texture->pixelWidth(), ih = 1.0f / texture->pixelHeight();
    SDL_Vertex v[4];
    SDL_Color color = toSdl(quad.color);
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(quad.corner[i]);
        v[i].position = {p.x, p.y};
        v[i].color = color;
        v[i].tex_coord = {quad.texel[i].x * iw, quad.texel[i].y * ih};
    }
    noteDrawn(v);
    TurnedCopy turned;
    // TurnedCopy decides whether the quad can be drawn as one rotated copy and fills in its
    // rectangles, angle and flip; other quads go on to the geometry call.
    const bool copiedTurned = turnsByCopy_ && TurnedCopy::of(v, quad.texel, turned);
    // Turned, its corners show what lies below.
    texture->setBlended(copiedTurned || !covers(texture, quad.color));
    if (copiedTurned) {
        // Tint and alpha are set on the texture, which other draws share, so they go back to white
        // and opaque straight after the copy.
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        SDL_RenderCopyExF(renderer_, t, &turned.from, &turned.to, turned.angle, nullptr, turned.flip);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        return;
    }
    SDL_RenderGeometry(renderer_, t, v, 4, kIndices, 6);
}

void SdlRenderer::copyTexels(Texture* texture, const TexelCopy* copies, size_t count, Color4B color) {
    if (!renderer_ || !texture) return;
    if (keeping_) {
        // Each copy becomes an entry of its own, so that comparison and replay work draw by draw.
        // The quad carries only the tint; its corners are not used for this kind.
        for (size_t i = 0; i < count; ++i) {
            Quad tint;
            tint.color = color;
            kept_.push_back({ClipDraw::Kind::Copy, texture, texture->serial(), tint, copies[i]});
        }
        return;
    }
    copyTexelsNow(texture, copies, count, color);
}

void SdlRenderer::copyTexelsNow(Texture* texture, const TexelCopy* copies, size_t count, Color4B color) {
    SDL_Texture* t = texture->textureFor(renderer_, pictureFormat_);
    if (!t) return;
    texture->setBlended(!covers(texture, color));
    // The tint lives on the shared texture only for these copies; quads carry theirs per vertex.
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    for (size_t i = 0; i < count; ++i) {
        const TexelCopy& c = copies[i];
        const SDL_Rect from{int(c.texels.origin.x), int(c.texels.origin.y), int(c.texels.size.width),
                            int(c.texels.size.height)};
        // The top-left pixel comes from the target's greatest y, because pixel rows run downwards.
        Vec2 topLeft = toPixels({c.target.minX(), c.target.maxY()});
        const SDL_FRect to{topLeft.x, topLeft.y, c.target.size.width * scaleX_, c.target.size.height * scaleY_};
        // A target with a negative extent runs backwards, so its ends are put in order before they
        // are noted.
        noteDrawn(std::min(to.x, to.x + to.w), std::min(to.y, to.y + to.h), std::max(to.x, to.x + to.w),
                  std::max(to.y, to.y + to.h));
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
    if (keeping_) {
        Quad q;
        std::copy(corner, corner + 4, q.corner);
        q.color = color;
        kept_.push_back({ClipDraw::Kind::Fill, nullptr, 0, q, {}});
        return;
    }
    fillQuadNow(corner, color);
}

void SdlRenderer::fillQuadNow(const Vec2 corner[4], Color4B color) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixels(corner[i]);
        v[i].position = {p.x, p.y};
        v[i].color = toSdl(color);
        v[i].tex_coord = {0, 0};
    }
    noteDrawn(v);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

// Calls the variants that draw at once and do not record, so kept_ can be replayed without growing
// under the loop.
void SdlRenderer::replay(const ClipDraw* draws, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ClipDraw& d = draws[i];
        switch (d.kind) {
        case ClipDraw::Kind::Quad: drawQuadNow(d.texture, d.quad); break;
        case ClipDraw::Kind::Copy: copyTexelsNow(d.texture, &d.copy, 1, d.quad.color); break;
        case ClipDraw::Kind::Fill: fillQuadNow(d.quad.corner, d.quad.color); break;
        }
    }
}

SDL_Texture* SdlRenderer::makeTarget() {
    // Layers are as large as the surface they end up on, so a pixel has the same coordinates in
    // each and no offsets are needed when composing.
    SDL_Texture* t = SDL_CreateTexture(renderer_, pictureFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!t) Log::error("SdlRenderer: cannot make a clipping target: %s", SDL_GetError());
    else SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// A premultiplied layer is drawn into on the GPU as well as updated; a straight one only updated.
SDL_Texture* SdlRenderer::makeComposed() {
    SDL_Texture* t = SDL_CreateTexture(renderer_, pictureFormat_,
                                       premultiplied_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING, width_,
                                       height_);
    if (t) SDL_SetTextureBlendMode(t, premultiplied_ ? premultipliedBlend() : SDL_BLENDMODE_BLEND);
    return t;
}

// A turned quad is noted by the upright box round its corners, which may be larger than what it
// covers.
void SdlRenderer::noteDrawn(const SDL_Vertex v[4]) {
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    noteDrawn(minX, minY, maxX, maxY);
}

// A pixel more on each side than the draw's extent: what rasterising rounds stays inside.
void SdlRenderer::noteDrawn(float minX, float minY, float maxX, float maxY) {
    // Only draws into a stencil are tracked, and only for the innermost clip: the box tells
    // compose which pixels need reading back.
    if (clipStack_.empty() || !clipStack_.back().stencilling) return;
    ClipLevel& level = clipStack_.back();
    // A draw from x = 10.2 to 20.5 is noted as 9 to 22. The margin may reach -1 or one past the
    // edge; stencilBox cuts that off.
    const int x0 = pixelIn(minX, width_, false) - 1, y0 = pixelIn(minY, height_, false) - 1;
    const int x1 = pixelIn(maxX, width_, true) + 1, y1 = pixelIn(maxY, height_, true) + 1;
    // The first draw sets the box outright, since there is no earlier extent to widen.
    if (!level.drewStencil) {
        level.drewStencil = true;
        level.minX = x0, level.minY = y0, level.maxX = x1, level.maxY = y1;
        return;
    }
    level.minX = std::min(level.minX, x0);
    level.minY = std::min(level.minY, y0);
    level.maxX = std::max(level.maxX, x1);
    level.maxY = std::max(level.maxY, y1);
}

SdlRenderer::PixelBox SdlRenderer::stencilBox(const ClipLevel& level) const {
    const int x0 = std::max(level.minX, 0), y0 = std::max(level.minY, 0);
    const int x1 = std::min(level.maxX, width_), y1 = std::min(level.maxY, height_);
    // A stencil that drew nothing, or drew wholly off the surface, gives an empty box.
    if (!level.drewStencil || x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::setTarget(SDL_Texture* target) { SDL_SetRenderTarget(renderer_, target); }

SDL_Texture* SdlRenderer::currentTarget() const {
    if (clipStack_.empty()) return frame_;
    // The innermost open clip receives the draws, in its stencil or content layer according to the
    // phase; with no clip open they go to the frame. Callers that close a clip must pop it first.
    return clipStack_.back().stencilling ? clipStack_.back().stencil : clipStack_.back().content;
}

// The draws of an outermost clip are kept, not drawn, until the clip ends: drawn as in the frame
// before, they are not drawn again. A clip inside it draws what was kept and the rest at once.
void SdlRenderer::beginClipContent() {
    if (!renderer_) return;
    // A nested clip needs real layers beneath it, so the recording so far is drawn and the outer
    // clip goes on without one.
    if (keeping_) drawKeptClip();
    const bool outermost = clipStack_.empty();
    ClipLevel level;
    if (!clipPool_.empty()) {
        level.content = clipPool_.back().content;
        level.stencil = clipPool_.back().stencil;
        clipPool_.pop_back();
    } else {
        level.content = makeTarget();
        level.stencil = makeTarget();
    }
    clipStack_.push_back(level);
    if (outermost) {
        // One memo per outermost clip of the frame. The counter is raised right after, so the
        // current clip's memo is found at clipsThisFrame_ - 1.
        if (memos_.size() <= clipsThisFrame_) memos_.resize(clipsThisFrame_ + 1);
        ++clipsThisFrame_;
        keeping_ = true;
        kept_.clear();
        // Stands for a clip whose stencil has not begun, so that its draws so far are content.
        keptStencilFrom_ = SIZE_MAX;
        return;
    }
    // Only nested clips come here. The layer may come from the pool with an earlier clip's pixels,
    // so it starts from transparent.
    setTarget(level.content);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::beginClipStencil() {
    if (!renderer_ || clipStack_.empty()) return;
    if (keeping_) {
        // Recording needs no second list: entries before this index are content, those from it on
        // are stencil.
        keptStencilFrom_ = kept_.size();
        return;
    }
    clipStack_.back().stencilling = true;
    setTarget(clipStack_.back().stencil);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawKeptClip(bool contentInBox) {
    keeping_ = false;
    // The layers are being drawn afresh, so the memo no longer stands for this clip; endClip makes
    // it valid again only after a complete recording was composed.
    memos_[clipsThisFrame_ - 1].valid = false;
    ClipLevel& level = clipStack_.front();
    // When no stencil has begun the marker is SIZE_MAX, and the minimum makes all recorded draws
    // content.
    const size_t contentEnd = std::min(keptStencilFrom_, kept_.size());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    // The stencil goes first here because its draws yield the box to which the content is then
    // limited.
    if (contentInBox) drawKeptStencil(level, contentEnd);
    // Off again before the content is drawn, or noteDrawn would widen the stencil's box by it.
    level.stencilling = false;
    setTarget(level.content);
    SDL_RenderClear(renderer_);
    if (!contentInBox) {
        replay(kept_.data(), contentEnd);
        // Drawn last, so that the stencil layer stays the target for the draws that follow;
        // without a begun stencil the content layer stays it.
        if (keptStencilFrom_ != SIZE_MAX) drawKeptStencil(level, contentEnd);
        return;
    }
    const PixelBox box = stencilBox(level);
    // Nothing is covered, so the cleared content layer is already right.
    if (box.empty()) return;
    const SDL_Rect inside{box.x, box.y, box.w, box.h};
    SDL_RenderSetClipRect(renderer_, &inside);
    replay(kept_.data(), contentEnd);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawKeptStencil(ClipLevel& level, size_t from) {
    // Set before the replay so that noteDrawn measures the stencil's box from these draws.
    level.stencilling = true;
    setTarget(level.stencil);
    SDL_RenderClear(renderer_);
    if (from < kept_.size()) replay(kept_.data() + from, kept_.size() - from);
}

void SdlRenderer::drawContentAround(const ClipDraw* draws, size_t count, PixelBox box) {
    SDL_Rect bands[4];
    const int n = bandsAround(box.x, box.y, box.w, box.h, width_, height_, bands);
    for (int i = 0; i < n; ++i) {
        SDL_RenderSetClipRect(renderer_, &bands[i]);
        // The whole content is replayed for each band, up to four times, with the clip rectangle
        // letting through only that band's pixels.
        replay(draws, count);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::endClip(float alphaThreshold, bool inverted) {
    if (!renderer_ || clipStack_.empty()) return;
    if (!keeping_) {
        PixelBox shown;
        // A nested clip, or an outer one whose recording a nested clip ended, is composed into the
        // shared combined_ layer and is not remembered.
        compose(clipStack_.back(), alphaThreshold, inverted, false, combined_, shown);
        return;
    }
    keeping_ = false;
    // A clip that ends without a stencil has an empty one: plain, it shows nothing; inverted, it
    // shows all its content.
    if (keptStencilFrom_ == SIZE_MAX) keptStencilFrom_ = kept_.size();
    ClipMemo& memo = memos_[clipsThisFrame_ - 1];
    const bool same = memo.valid && memo.composed && memo.stencilFrom == keptStencilFrom_ &&
                      memo.alphaThreshold == alphaThreshold && memo.inverted == inverted && memo.draws == kept_;
    if (same) {
        // The unused layers go back undrawn. The level leaves the stack before currentTarget is
        // asked, so that the answer is the frame.
        clipPool_.push_back(clipStack_.back());
        clipStack_.pop_back();
        setTarget(currentTarget());
        drawComposed(memo.composed, memo.shown);
        // This content is not part of the composed layer, so it has to be drawn again in each
        // frame even when nothing changed.
        if (memo.contentAround) drawContentAround(memo.draws.data(), memo.stencilFrom, memo.shown);
        return;
    }
    // Without a blend for premultiplied colour, an inverted clip's content outside the stencil's box is
    // drawn straight onto the target rather than read back, undone and copied from its layer.
    if (!memo.composed) memo.composed = makeComposed();
    const bool around = inverted && !premultiplied_ && memo.composed;
    drawKeptClip(around);
    // Swapped only after drawKeptClip has replayed from kept_. The memo's old entries land there
    // and are cleared when the next outermost clip begins.
    memo.draws.swap(kept_);
    memo.stencilFrom = keptStencilFrom_;
    memo.alphaThreshold = alphaThreshold;
    memo.inverted = inverted;
    memo.contentAround = around;
    compose(clipStack_.back(), alphaThreshold, inverted, around, memo.composed, memo.shown);
    // Follows compose, which has by then closed the clip and made the frame the target again.
    if (around) drawContentAround(memo.draws.data(), memo.stencilFrom, memo.shown);
    // Without a layer there is nothing to show again, so the next frame must draw afresh.
    memo.valid = memo.composed != nullptr;
}

// level is a copy because its stack entry is removed at once, and into is a reference because the
// premultiplied path exchanges the texture it names.
void SdlRenderer::compose(ClipLevel level, float alphaThreshold, bool inverted, bool contentAround, SDL_Texture*& into,
                          PixelBox& shown) {
    clipStack_.pop_back();
    // Outside the stencil's box nothing is covered: an inverted clip keeps its content there.
    const PixelBox box = stencilBox(level);
    // A plain clip can show pixels only inside the stencil's box, and so can an inverted one whose
    // surroundings are drawn separately.
    shown = inverted && !contentAround ? PixelBox{0, 0, width_, height_} : box;
    if (!into) into = makeComposed();
    // A threshold of 1 or more counts every pixel the stencil drew at all.
    const uint32_t limit = alphaThreshold >= 1.0f ? 0u : static_cast<uint32_t>(alphaThreshold * 255.0f);
    if (!into) shown = {};
    else if (premultiplied_) composePremultiplied(level, limit, inverted, box, into);
    else composeStraight(level, limit, inverted, box, shown, into);
    // Put back only after composing, since composePremultiplied may have given the level a
    // different content texture.
    clipPool_.push_back(level);
    setTarget(currentTarget());
    drawComposed(into, shown);
}

void SdlRenderer::composeStraight(const ClipLevel& level, uint32_t limit, bool inverted, PixelBox box, PixelBox shown,
                                  SDL_Texture* into) {
    if (shown.empty()) return;
    const SDL_Rect area{shown.x, shown.y, shown.w, shown.h};
    contentPixels_.resize(static_cast<size_t>(shown.w) * shown.h);
    setTarget(level.content);
    // The buffer is packed, so a row is the area's width times four bytes, whatever the width of
    // the layer.
    SDL_RenderReadPixels(renderer_, &area, pictureFormat_, contentPixels_.data(), shown.w * 4);
    unpremultiply(contentPixels_.data(), contentPixels_.size());
    // With an empty box an inverted clip keeps its content as it is.
    if (!box.empty()) {
        const SDL_Rect stencilArea{box.x, box.y, box.w, box.h};
        stencilPixels_.resize(static_cast<size_t>(box.w) * box.h);
        setTarget(level.stencil);
        SDL_RenderReadPixels(renderer_, &stencilArea, pictureFormat_, stencilPixels_.data(), box.w * 4);
        for (int y = 0; y < box.h; ++y) {
            // Steps from the shown area to the box inside it: with 100 pixels shown per row and a
            // box at (20, 10), the first row starts at 10 * 100 + 20 = 1020. For a plain clip the
            // two areas are equal and the offset is 0.
            uint32_t* row = contentPixels_.data() + static_cast<size_t>(box.y - shown.y + y) * shown.w +
                            (box.x - shown.x);
            mask(row, stencilPixels_.data() + static_cast<size_t>(y) * box.w, box.w, limit, inverted);
        }
    }
    SDL_UpdateTexture(into, &area, contentPixels_.data(), shown.w * 4);
}

// The content's layer, masked inside the box, becomes the composed layer; the old composed layer takes
// its place as a content layer (both are targets of one size and format).
void SdlRenderer::composePremultiplied(ClipLevel& level, uint32_t limit, bool inverted, PixelBox box,
                                       SDL_Texture*& into) {
    // Only the box is read back and masked. Outside it an inverted clip's content is already
    // final, and a plain clip's is not shown.
    if (!box.empty()) {
        const SDL_Rect area{box.x, box.y, box.w, box.h};
        const size_t count = static_cast<size_t>(box.w) * box.h;
        contentPixels_.resize(count);
        stencilPixels_.resize(count);
        setTarget(level.content);
        SDL_RenderReadPixels(renderer_, &area, pictureFormat_, contentPixels_.data(), box.w * 4);
        setTarget(level.stencil);
        SDL_RenderReadPixels(renderer_, &area, pictureFormat_, stencilPixels_.data(), box.w * 4);
        mask(contentPixels_.data(), stencilPixels_.data(), count, limit, inverted);
        SDL_UpdateTexture(level.content, &area, contentPixels_.data(), box.w * 4);
    }
    std::swap(level.content, into);
    // The blend mode follows the role, so both textures need theirs changed after the exchange.
    SDL_SetTextureBlendMode(into, premultipliedBlend());
    SDL_SetTextureBlendMode(level.content, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawComposed(SDL_Texture* composed, PixelBox shown) {
    if (!composed || shown.empty()) return;
    const SDL_Rect area{shown.x, shown.y, shown.w, shown.h};
    // Whole pixels: inside by the margin noteDrawn adds.
    noteDrawn(float(area.x) + 1, float(area.y) + 1, float(area.x + area.w) - 1, float(area.y + area.h) - 1);
    SDL_RenderCopy(renderer_, composed, &area, &area);
}

void SdlRenderer::drawEachKind(SDL_Texture* picture) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {float(i % 2) * 2, float(i / 2) * 2};
        // With alpha 0 the blended draws leave no visible mark; the calls themselves are what
        // counts.
        v[i].color = {255, 255, 255, 0};
        v[i].tex_coord = {float(i % 2), float(i / 2)};
    }
    const SDL_Rect to{0, 0, 2, 2};
    // Goes through each SDL call that the drawing methods use for pictures, once with blending and
    // once without, and ends with an untextured fill.
    for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
        SDL_SetTextureBlendMode(picture, mode);
        SDL_RenderGeometry(renderer_, picture, v, 4, kIndices, 6);
        SDL_RenderCopy(renderer_, picture, nullptr, &to);
        SDL_RenderCopyEx(renderer_, picture, nullptr, &to, 0, nullptr, SDL_FLIP_HORIZONTAL);
    }
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

// The software renderer has nothing to build: for it this would only draw a frame more.
void SdlRenderer::warmUp() {
    SDL_RendererInfo info{};
    if (!renderer_ || clipPool_.empty() || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE))
        return;
    SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, pictureFormat_);
    SDL_Texture* picture = clear ? SDL_CreateTextureFromSurface(renderer_, clear) : nullptr;
    if (clear) SDL_FreeSurface(clear);
    if (!picture) return;
    // Only a copy of the handles: the layers stay in the pool and are cleared before a clip next
    // draws into them.
    const ClipLevel level = clipPool_.back();
    SDL_Texture* composed = memos_.empty() ? nullptr : memos_[0].composed;
    const SDL_Rect pixel{0, 0, 1, 1};
    uint32_t read = 0;
    for (SDL_Texture* target : {level.content, frame_}) {
        setTarget(target);
        drawEachKind(picture);
    }
    // Takes one pixel through the whole route of a composed clip: read from a layer, written to
    // the composed texture and drawn onto the frame.
    if (composed) {
        setTarget(level.content);
        SDL_RenderReadPixels(renderer_, &pixel, pictureFormat_, &read, 4);
        SDL_UpdateTexture(composed, &pixel, &read, 4);
        setTarget(frame_);
        SDL_RenderCopy(renderer_, composed, &pixel, &pixel);
    }
    SDL_DestroyTexture(picture);
    // Clears the trial draws from the output and, with a window, presents one black frame.
    beginFrame({0, 0, 0, 255});
    endFrame();
}

// The caller owns the surface and must free it, as snapshot does; null means that there is no
// renderer or that no surface could be made.
SDL_Surface* SdlRenderer::readFrame() const {
    if (!renderer_) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (ownedSurface_ && !frame_) {
        // Without an intermediate frame, the off-screen renderer's own surface already holds the
        // picture.
        SDL_BlitSurface(ownedSurface_, nullptr, out, nullptr);
        return out;
    }
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    // Leaves the output as the target, so this belongs between frames; beginFrame chooses the
    // target anew.
    SDL_SetRenderTarget(renderer_, nullptr);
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
    // Only an off-screen renderer has pixels to look up here; for others, and outside the output,
    // the answer is transparent black.
    if (!ownedSurface_ || x < 0 || y < 0 || x >= outputWidth_ || y >= outputHeight_) return {0, 0, 0, 0};
    // Rows are stepped by pitch, which may exceed width * 4. createOffscreen makes the surface
    // RGBA32, so the four bytes are red, green, blue and alpha in that order.
    const uint8_t* p = static_cast<const uint8_t*>(ownedSurface_->pixels) + y * ownedSurface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace qh
