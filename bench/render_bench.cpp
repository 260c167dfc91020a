// - software_frame_300_rotated_sprites: software drawing of an 800×480 frame of 300
//   rotated, translucent 64×64 sprites through the node tree, against its bare twin:
//   the same sprites drawn by SDL2 alone down the path our renderer takes (a software
//   renderer over an RGBA32 surface, blended RGBA32 textures made from a surface, each
//   turned sprite one turned copy with its opacity as the texture's alpha,
//   SDL_RenderCopyExF). The sprite's picture is made here.
// - gate_frame_window: one frame of a game on the busiest test gate (its pictures from
//   the game's assets) drawn into a hidden 1200×720 window by the software renderer,
//   against a bare twin that draws the same pictures with the same SDL calls (the
//   quads, turned copies, copies and fills our renderer made, in order, each picture
//   blended as ours blended it) into a frame of the game's size, stretched once onto
//   the window.
// Both frames of each case must come out alike, so that the ratio compares like with like.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/BenchAssets.h"
#include "bench/support/BusyGameRun.h"
#include "bench/support/TwinTimer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnedCopy.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace qh;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kSide = 64;
constexpr int kSprites = 300;
// Edges may round differently between the node transforms and the twin's maths.
constexpr double kMostDifferingPixels = 0.01;

struct Placement {
    float x, y, rotation;
    uint8_t alpha;
};

SDL_Surface* boxPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    return s;
}

std::vector<Placement> placements() {
    Random::shared().seed(3);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) {
        out.push_back({float(Random::shared().range(0, kWidth)), float(Random::shared().range(0, kHeight)),
                       float(Random::shared().range(0, 359)), uint8_t(Random::shared().range(64, 224))});
    }
    return out;
}

// The bare twin: its own surface, renderer and texture, set up as SdlRenderer and Texture set theirs.
class BareFrame {
public:
    BareFrame() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_Surface* picture = boxPicture();
        texture_ = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~BareFrame() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool isValid() const { return texture_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }

    void draw(const std::vector<Placement>& placements) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Placement& p : placements) drawBox(p);
        // Our frame ends by resetting the target, which flushes the queued draws.
        SDL_SetRenderTarget(renderer_, nullptr);
    }

private:
    // The box turned clockwise on screen about its centre, one copy.
    void drawBox(const Placement& p) {
        const float half = kSide / 2.0f;
        const SDL_FRect to{p.x - half, kHeight - p.y - half, float(kSide), float(kSide)};
        SDL_SetTextureAlphaMod(texture_, p.alpha);
        SDL_RenderCopyExF(renderer_, texture_, nullptr, &to, p.rotation, nullptr, SDL_FLIP_NONE);
        SDL_SetTextureAlphaMod(texture_, 255);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// Share of pixels whose colour differs by more than rounding between two frames of one size.
double differingPixels(SDL_Surface* a, SDL_Surface* b) {
    long differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const uint8_t* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < kWidth * 4; x += 4) {
            for (int k = 0; k < 4; ++k) {
                if (std::abs(ra[x + k] - rb[x + k]) > 2) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return double(differing) / (kWidth * kHeight);
}

Scene* spriteScene(Texture* texture, const std::vector<Placement>& placements) {
    Scene* scene = Scene::create();
    for (const Placement& p : placements) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setOpacity(p.alpha);
        scene->addChild(sprite);
    }
    return scene;
}

void renderScene(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight, {float(kWidth), float(kHeight)});
    BareFrame bare;
    if (!renderer->isValid() || !bare.isValid()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    director.setRenderer(renderer.get());
    Texture* texture = Texture::createWithSurface(boxPicture(), "box");
    texture->retain();
    const std::vector<Placement> boxes = placements();
    director.runWithScene(spriteScene(texture, boxes));

    TwinTimer twin("bare_sdl");
    for (auto _ : state) {
        twin.timeOurs(state, [&] { director.drawScene(); });
        twin.timeTwin([&] { bare.draw(boxes); });
    }
    SDL_Surface* ours = renderer->readFrame();
    double differing = ours ? differingPixels(ours, bare.surface()) : 1;
    SDL_FreeSurface(ours);
    if (differing > kMostDifferingPixels) {
        state.SkipWithError("the bare twin's frame differs from ours; the ratio would compare unlike frames");
    } else {
        state.counters["differing_pixels"] = differing;
        twin.report(state);
    }
    director.reset();
    texture->release();
    AutoreleasePool::current().drain();
}


// What our renderer drew, kept as the bare SDL calls that draw it again.
class RecordingRenderer : public Renderer {
public:
    struct Draw {
        enum class Kind { Quad, Turned, Copy, Fill } kind = Kind::Quad;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_Vertex v[4]{};
        SDL_Rect from{};
        SDL_FRect to{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        double angle = 0;
        Color4B color;
    };
    explicit RecordingRenderer(SdlRenderer& ours) : ours_(ours), sdl_(ours.sdlRenderer()) {}

    void beginFrame(Color4B clear) override {
        clear_ = clear;
        draws.clear();
        ours_.beginFrame(clear);
    }
    void endFrame() override { ours_.endFrame(); }
    void drawQuad(Texture* texture, const Quad& quad) override {
        ours_.drawQuad(texture, quad);
        Draw d = drawn(Draw::Kind::Quad, texture, quad.color);
        const float iw = 1.0f / texture->pixelWidth(), ih = 1.0f / texture->pixelHeight();
        for (int i = 0; i < 4; ++i) {
            d.v[i].position = pixel(quad.corner[i]);
            d.v[i].color = {quad.color.r, quad.color.g, quad.color.b, quad.color.a};
            d.v[i].tex_coord = {quad.texel[i].x * iw, quad.texel[i].y * ih};
        }
        TurnedCopy turned;
        if (TurnedCopy::of(d.v, quad.texel, turned)) {
            d.kind = Draw::Kind::Turned;
            d.from = turned.from;
            d.to = turned.to;
            d.angle = turned.angle;
            d.flip = turned.flip;
        }
        draws.push_back(d);
    }
    void copyTexels(Texture* texture, const TexelCopy* copies, size_t count, Color4B color) override {
        ours_.copyTexels(texture, copies, count, color);
        for (size_t i = 0; i < count; ++i) {
            const TexelCopy& c = copies[i];
            Draw d = drawn(Draw::Kind::Copy, texture, color);
            d.from = {int(c.texels.origin.x), int(c.texels.origin.y), int(c.texels.size.width),
                      int(c.texels.size.height)};
            const SDL_FPoint topLeft = pixel({c.target.minX(), c.target.maxY()});
            d.to = {topLeft.x, topLeft.y, c.target.size.width, c.target.size.height};
            d.flip = SDL_RendererFlip((c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0));
            draws.push_back(d);
        }
    }
    void fillQuad(const Vec2 corner[4], Color4B color) override {
        ours_.fillQuad(corner, color);
        Draw d = drawn(Draw::Kind::Fill, nullptr, color);
        for (int i = 0; i < 4; ++i) d.v[i] = {pixel(corner[i]), {color.r, color.g, color.b, color.a}, {0, 0}};
        draws.push_back(d);
    }
    void beginClipContent() override {
        clipped = true;
        ours_.beginClipContent();
    }
    void beginClipStencil() override { ours_.beginClipStencil(); }
    void endClip(float threshold, bool inverted) override { ours_.endClip(threshold, inverted); }
    Size designSize() const override { return ours_.designSize(); }
    void prepare(Texture* texture) override { ours_.prepare(texture); }

    Color4B clear() const { return clear_; }
    std::vector<Draw> draws;
    bool clipped = false;

private:
    // Our renderer draws a software window at the game's size: one pixel a design point.
    SDL_FPoint pixel(Vec2 p) const { return {p.x, ours_.designSize().height - p.y}; }
    Draw drawn(Draw::Kind kind, Texture* texture, Color4B color) const {
        Draw d;
        d.kind = kind;
        d.color = color;
        if (texture) {
            d.texture = texture->textureFor(sdl_);
            SDL_GetTextureBlendMode(d.texture, &d.mode);
        }
        return d;
    }

    SdlRenderer& ours_;
    SDL_Renderer* sdl_;
    Color4B clear_;
};

// The bare twin of a window frame: the recorded draws into a frame of its own, stretched onto the window.
class BareWindowFrame {
public:
    BareWindowFrame(SDL_Renderer* sdl, SDL_Window* window, int w, int h) : sdl_(sdl) {
        const uint32_t format = SDL_GetWindowPixelFormat(window);
        frame_ = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    ~BareWindowFrame() {
        if (frame_) SDL_DestroyTexture(frame_);
    }
    bool isValid() const { return frame_ != nullptr; }

    void draw(const RecordingRenderer& recorded) {
        static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
        SDL_SetRenderTarget(sdl_, frame_);
        const Color4B c = recorded.clear();
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sdl_);
        for (const RecordingRenderer::Draw& d : recorded.draws) {
            if (d.texture) SDL_SetTextureBlendMode(d.texture, d.mode);
            switch (d.kind) {
            case RecordingRenderer::Draw::Kind::Quad:
            case RecordingRenderer::Draw::Kind::Fill: SDL_RenderGeometry(sdl_, d.texture, d.v, 4, kIndices, 6); break;
            case RecordingRenderer::Draw::Kind::Turned:
            case RecordingRenderer::Draw::Kind::Copy:
                SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
                SDL_SetTextureAlphaMod(d.texture, d.color.a);
                if (d.flip == SDL_FLIP_NONE && d.angle == 0) SDL_RenderCopyF(sdl_, d.texture, &d.from, &d.to);
                else SDL_RenderCopyExF(sdl_, d.texture, &d.from, &d.to, d.angle, nullptr, d.flip);
                SDL_SetTextureColorMod(d.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(d.texture, 255);
                break;
            }
        }
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderCopy(sdl_, frame_, nullptr, nullptr);
        SDL_RenderPresent(sdl_);
    }
    /// The twin's frame of the game's size as RGBA32 pixels.
    std::vector<uint32_t> pixels(int w, int h) {
        std::vector<uint32_t> out(size_t(w) * h);
        SDL_SetRenderTarget(sdl_, frame_);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
        SDL_SetRenderTarget(sdl_, nullptr);
        return out;
    }

private:
    SDL_Renderer* sdl_;
    SDL_Texture* frame_ = nullptr;
};

std::vector<uint32_t> framePixels(const SdlRenderer& renderer) {
    SDL_Surface* frame = renderer.readFrame();
    std::vector<uint32_t> pixels;
    if (!frame) return pixels;
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                            y * frame->pitch);
        pixels.insert(pixels.end(), row, row + frame->w);
    }
    SDL_FreeSurface(frame);
    return pixels;
}

// A hidden window of the desktop host's usual size, drawn by the software renderer.
struct HiddenWindow {
    HiddenWindow() {
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("gate frame", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_HIDDEN);
        sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    }
    ~HiddenWindow() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static constexpr int kWindowWidth = 1200;
    static constexpr int kWindowHeight = 720;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
};

void gateFrameWindow(benchmark::State& state) {
    // The window outlives the run: the game's pictures are uploaded to its renderer.
    HiddenWindow window;
    if (!window.sdl) return state.SkipWithError(SDL_GetError());
    BusyGameRun run;
    if (!run.game()) return state.SkipWithError(BusyGameRun::missing("as a game").c_str());
    Director& director = Director::getInstance();
    const Size design = director.getWinSize();
    {
        SdlRenderer ours(window.sdl, HiddenWindow::kWindowWidth, HiddenWindow::kWindowHeight, design);
        RecordingRenderer recorder(ours);
        BareWindowFrame bare(window.sdl, window.window, int(design.width), int(design.height));
        director.setRenderer(&recorder);
        director.drawScene();
        director.setRenderer(&ours);
        const std::vector<uint32_t> drawn = framePixels(ours);
        bare.draw(recorder);
        const std::vector<uint32_t> twinDrawn = bare.pixels(int(design.width), int(design.height));
        if (!bare.isValid() || recorder.clipped || drawn.empty() || drawn != twinDrawn)
            return state.SkipWithError("the gate frame and its bare twin drew different frames");
        TwinTimer twin("bare_sdl");
        for (auto _ : state) {
            twin.timeOurs(state, [&] { director.drawScene(); });
            twin.timeTwin([&] { bare.draw(recorder); });
        }
        state.counters["draws"] = double(recorder.draws.size());
        twin.report(state);
        director.setRenderer(nullptr);
    }
}
} // namespace

BENCHMARK(renderScene)->Name("software_frame_300_rotated_sprites")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(gateFrameWindow)->Name("gate_frame_window")->UseManualTime()->Unit(benchmark::kMillisecond);
