// What the renderer saves must not show: a clip drawn as in the frame before
// shows what it showed, a change inside it shows at once, and a software window
// shows the very frame an off-screen renderer of the design size draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "support/EngineTest.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

SDL_Surface* filled(int w, int h, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return s;
}

Texture* solid(int w, int h, Color4B c) { return Texture::createWithSurface(filled(w, h, c), "solid"); }

// A picture with a soft edge: opaque in the middle, translucent at its border.
Texture* ringed(int side) {
    SDL_Surface* s = filled(side, side, {250, 240, 20, 120});
    SDL_Rect middle{side / 4, side / 4, side / 2, side / 2};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 30, 200, 90, 255));
    return Texture::createWithSurface(s, "ringed");
}

// The frame as RGB bytes, row by row (the alpha of a window's frame is not kept).
std::vector<uint8_t> rgbOf(SdlRenderer& renderer) {
    SDL_Surface* frame = renderer.readFrame();
    if (!frame) return {};
    std::vector<uint8_t> rgb(static_cast<size_t>(frame->w) * frame->h * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < frame->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        for (int x = 0; x < frame->w; ++x, out += 3) std::copy(row + x * 4, row + x * 4 + 3, out);
    }
    SDL_FreeSurface(frame);
    return rgb;
}

// Pixels in which two frames of one size differ by more than `by` in a channel (all of them when
// the sizes differ).
size_t differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int by = 0) {
    if (a.size() != b.size()) return std::max(a.size(), b.size()) / 3;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        bool differs = false;
        for (size_t k = i; k < i + 3; ++k) differs = differs || std::abs(a[k] - b[k]) > by;
        count += differs;
    }
    return count;
}

class FrameReuseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ours = SdlRenderer::createOffscreen(kWidth, kHeight, {kWidth, kHeight});
        ASSERT_TRUE(ours->isValid());
        Director::getInstance().setRenderer(ours.get());
        scene->addChild(LayerColor::create({40, 60, 90, 255}), -10);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ours.reset();
    }
    // The scene drawn by a renderer that has drawn nothing before it.
    std::vector<uint8_t> drawnAfresh() {
        auto fresh = SdlRenderer::createOffscreen(kWidth, kHeight, {kWidth, kHeight});
        Director::getInstance().setRenderer(fresh.get());
        Director::getInstance().drawScene();
        Director::getInstance().setRenderer(ours.get());
        return rgbOf(*fresh);
    }
    std::vector<uint8_t> drawnByOurs() {
        Director::getInstance().drawScene();
        return rgbOf(*ours);
    }
    std::unique_ptr<SdlRenderer> ours;
};

// A spotlight: a dimmed cover with a word on it, kept out of a soft-edged hole.
struct Spotlight {
    ClippingNode* clip;
    Sprite* hole;
    LayerColor* cover;
    Sprite* word;
};

Spotlight addSpotlight(Scene* scene) {
    Sprite* hole = Sprite::createWithTexture(ringed(120));
    hole->setPosition(300, 240);
    ClippingNode* clip = ClippingNode::create(hole);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    LayerColor* cover = LayerColor::create({0, 0, 0, 200}, kWidth, kHeight);
    clip->addChild(cover);
    Sprite* word = Sprite::createWithTexture(ringed(80));
    word->setPosition(560, 200);
    clip->addChild(word);
    scene->addChild(clip);
    return {clip, hole, cover, word};
}

TEST_F(FrameReuseTest, AClipShowsEveryChangeInsideItAtOnce) {
    struct Case {
        const char* change;
        std::function<void(Spotlight&)> apply;
    } cases[] = {
        {"nothing", [](Spotlight&) {}},
        {"the hole moves", [](Spotlight& s) { s.hole->setPosition(310, 250); }},
        {"the hole grows", [](Spotlight& s) { s.hole->setScale(1.5f); }},
        {"the cover fades", [](Spotlight& s) { s.cover->setOpacity(120); }},
        {"the word turns", [](Spotlight& s) { s.word->setRotation(20); }},
        {"the word hides", [](Spotlight& s) { s.word->setVisible(false); }},
        {"a new picture for the word",
         [](Spotlight& s) {
             s.word->setTexture(solid(80, 80, {200, 30, 30, 255}));
         }},
        {"a new picture for the hole", [](Spotlight& s) { s.hole->setTexture(ringed(120)); }},
        {"the clip is no longer inverted", [](Spotlight& s) { s.clip->setInverted(false); }},
        {"the clip's threshold rises", [](Spotlight& s) { s.clip->setAlphaThreshold(0.6f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        restart();
        ours = SdlRenderer::createOffscreen(kWidth, kHeight, {kWidth, kHeight});
        Director::getInstance().setRenderer(ours.get());
        scene->addChild(LayerColor::create({40, 60, 90, 255}), -10);
        Spotlight spot = addSpotlight(scene);
        const std::vector<uint8_t> first = drawnByOurs();
        EXPECT_EQ(differing(drawnByOurs(), first), 0u) << "drawn again unchanged";
        c.apply(spot);
        AutoreleasePool::current().drain();
        EXPECT_EQ(differing(drawnByOurs(), drawnAfresh()), 0u);
    }
}

TEST_F(FrameReuseTest, TwoClipsInAFrameAndAClipInsideAClipAreEachTheirOwn) {
    Spotlight a = addSpotlight(scene);
    Spotlight b = addSpotlight(scene);
    b.hole->setPosition(600, 300);
    b.cover->setColor({0, 0, 120});
    Sprite* inner = Sprite::createWithTexture(solid(60, 60, {255, 255, 255, 255}));
    inner->setPosition(100, 100);
    ClippingNode* nested = ClippingNode::create(inner);
    nested->addChild(LayerColor::create({0, 200, 0, 255}, kWidth, kHeight));
    a.clip->addChild(nested);
    drawnByOurs();
    EXPECT_EQ(differing(drawnByOurs(), drawnAfresh()), 0u) << "drawn again unchanged";
    b.hole->setPosition(620, 320);
    inner->setPosition(140, 100);
    EXPECT_EQ(differing(drawnByOurs(), drawnAfresh()), 0u) << "both changed";
}

// The dummy video driver's window surface is a 32-bit one without alpha, as an X11 window's is.
// SDL blends into that format with rounding of its own: a pixel blended twice may differ by two steps.
TEST_F(FrameReuseTest, ASoftwareWindowShowsTheDesignSizeFrameStretchedOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("frame", 0, 0, 1200, 720, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(sdl) << SDL_GetError();
    {
        addSpotlight(scene);
        Sprite* turned = Sprite::createWithTexture(ringed(90));
        turned->setPosition(150, 380);
        turned->setRotation(35);
        scene->addChild(turned);
        Sprite* grown = Sprite::createWithTexture(solid(50, 30, {220, 120, 10, 255}));
        grown->setPosition(700, 420);
        grown->setScale(1.7f);
        scene->addChild(grown);
        Sprite* faded = Sprite::createWithTexture(solid(200, 100, {255, 255, 255, 255}));
        faded->setPosition(420, 80);
        faded->setOpacity(90);
        scene->addChild(faded);

        const std::vector<uint8_t> snapshot = drawnByOurs();
        SdlRenderer windowRenderer(sdl, 1200, 720, {kWidth, kHeight});
        Director::getInstance().setRenderer(&windowRenderer);
        Director::getInstance().drawScene();
        const std::vector<uint8_t> frame = rgbOf(windowRenderer);
        EXPECT_EQ(differing(frame, snapshot, 2), 0u);

        // Each window pixel is the frame's pixel under it.
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_TRUE(shown);
        for (SDL_Point p : {SDL_Point{0, 0}, {450, 360}, {225, 570}, {1050, 90}, {630, 600}, {1199, 719}}) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shown->pixels) +
                                                                      p.y * shown->pitch + p.x * 4);
            uint8_t r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            const size_t at = (static_cast<size_t>(p.y * kHeight / 720) * kWidth + p.x * kWidth / 1200) * 3;
            EXPECT_EQ((std::vector<uint8_t>{r, g, b}), (std::vector<uint8_t>{frame[at], frame[at + 1], frame[at + 2]}))
                << p.x << "," << p.y;
        }
        Director::getInstance().setRenderer(ours.get());
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace qh
