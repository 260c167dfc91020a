// A clip is composed only inside the box its stencil drew. Whatever the box, the
// frame must be the one composed over the whole frame: a stencil that also draws
// a clear full-frame layer (which covers nothing) makes its box the whole frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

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

// Opaque in the middle, translucent round it, so that a threshold cuts inside the picture.
Texture* softDisc(int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 240, 20, 100));
    SDL_Rect middle{side / 4, side / 4, side / 2, side / 2};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 30, 200, 90, 255));
    return Texture::createWithSurface(s, "disc");
}

Texture* solid(int w, int h, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return Texture::createWithSurface(s, "solid");
}

// Bytes in which two frames differ by more than `tolerance` (all of them when their sizes do, or one
// is missing).
size_t differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance = 0) {
    if (a.empty() || a.size() != b.size()) return std::max({a.size(), b.size(), size_t(1)});
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) count += std::abs(int(a[i]) - int(b[i])) > tolerance;
    return count;
}

// Round its stencil's box the software renderer draws an inverted clip's content straight onto the
// frame. Through the clip's layer the same blend comes out up to three levels lower: its colour is
// undone from premultiplied bytes, and its alpha over an opaque frame lands at 252.
constexpr int kStraightRounding = 3;

struct Hole {
    float x, y, scale, rotation;
    bool shown = true;
};

enum class Stencil {
    Holes,
    HolesOverAClearFrame, ///< a box of the whole frame
    HolesInAClipKeepingAll,
};

class ClipComposeTest : public EngineTest {
protected:
    // A dimming cover with a translucent picture on it, clipped by a stencil of holes.
    void build(const std::vector<Hole>& holes, bool inverted, float threshold, Stencil kind) {
        scene->addChild(LayerColor::create({40, 60, 90, 255}), -10);
        Sprite* under = Sprite::createWithTexture(softDisc(90));
        under->setPosition(420, 250);
        scene->addChild(under);
        Node* stencil = Node::create();
        Node* holder = stencil;
        if (kind == Stencil::HolesInAClipKeepingAll) {
            holder = ClippingNode::create(LayerColor::create({255, 255, 255, 255}, kWidth, kHeight));
            stencil->addChild(holder);
        }
        for (const Hole& h : holes) {
            Sprite* hole = Sprite::createWithTexture(softDisc(100));
            hole->setPosition(h.x, h.y);
            hole->setScale(h.scale);
            hole->setRotation(h.rotation);
            hole->setVisible(h.shown);
            holder->addChild(hole);
        }
        if (kind == Stencil::HolesOverAClearFrame) stencil->addChild(LayerColor::create({0, 0, 0, 0}, kWidth, kHeight));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(threshold);
        clip->addChild(LayerColor::create({10, 0, 30, 200}, kWidth, kHeight));
        Sprite* word = Sprite::createWithTexture(solid(200, 60, {230, 90, 40, 170}));
        word->setPosition(300.5f, 230.25f);
        clip->addChild(word);
        scene->addChild(clip);
    }
    // The RGBA bytes of the scene drawn twice by a renderer that has drawn nothing before.
    std::vector<uint8_t> drawn() {
        auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight, {kWidth, kHeight});
        Director::getInstance().setRenderer(renderer.get());
        Director::getInstance().drawScene();
        Director::getInstance().drawScene();
        SDL_Surface* frame = renderer->readFrame();
        std::vector<uint8_t> bytes;
        if (frame) {
            const uint8_t* p = static_cast<const uint8_t*>(frame->pixels);
            bytes.assign(p, p + static_cast<size_t>(frame->pitch) * frame->h);
            SDL_FreeSurface(frame);
        }
        Director::getInstance().setRenderer(nullptr);
        return bytes;
    }
};

TEST_F(ClipComposeTest, AClipComposedInsideItsStencilsBoxIsTheWholeFrameCompose) {
    struct Case {
        const char* name;
        std::vector<Hole> holes;
        float threshold;
    } cases[] = {
        {"a hole between pixels, turned", {{300.3f, 240.6f, 1.13f, 17}}, 0},
        {"a hole over the left edge", {{10, 200, 1, 0}}, 0},
        {"a hole off the bottom right corner", {{790.5f, 5.5f, 1.4f, 30}}, 0},
        {"two holes far apart", {{120, 400, 0.5f, 0}, {700, 80, 0.8f, 45}}, 0},
        {"a threshold inside the hole's soft edge", {{400.7f, 260.2f, 1.2f, 0}}, 0.6f},
        {"a stencil drawing nothing", {{400, 240, 1, 0, false}}, 0},
        {"a hole wholly off the frame", {{-200, 240, 1, 0}}, 0},
    };
    for (const Case& c : cases) {
        for (bool inverted : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inverted ? ", inverted" : ", plain"));
            restart();
            build(c.holes, inverted, c.threshold, Stencil::HolesOverAClearFrame);
            const std::vector<uint8_t> whole = drawn();
            restart();
            build(c.holes, inverted, c.threshold, Stencil::Holes);
            EXPECT_EQ(differing(drawn(), whole, inverted ? kStraightRounding : 0), 0u);
        }
    }
}

// A clip inside a stencil draws onto that stencil: a plain clip that keeps all of its holes is the holes.
TEST_F(ClipComposeTest, AClipInsideAStencilDrawsOntoTheStencil) {
    const std::vector<Hole> holes{{300, 240, 1, 0}, {650, 100, 0.7f, 20}};
    build(holes, true, 0, Stencil::Holes);
    const std::vector<uint8_t> bare = drawn();
    restart();
    build(holes, true, 0, Stencil::HolesInAClipKeepingAll);
    EXPECT_EQ(differing(drawn(), bare, kStraightRounding), 0u);
}

} // namespace
} // namespace qh
