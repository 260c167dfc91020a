/*
 * Draws small scenes through an offscreen SdlRenderer and checks single pixels of the finished
 * frame. Each test fills the base fixture's scene with plain-coloured nodes, runs one frame and
 * reads points back through at(), which turns a design point with y up into a pixel row with y
 * down. The offscreen target and the design size are both 800 by 480, so one design point is one
 * pixel. A black layer behind everything gives every uncovered point a known colour.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "support/EngineTest.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

Texture* solid(int w, int h, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return Texture::createWithSurface(s, "solid");
}

class SnapshotTest : public EngineTest {
protected:
    // The base setup comes first because the last step adds to the scene. The opaque black layer
    // sits at z -10, below nodes added at 0, so a point that nothing covers reads as kBlack.
    void SetUp() override {
        EngineTest::SetUp();
        renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
        ASSERT_TRUE(renderer->isValid());
        Director::getInstance().setRenderer(renderer.get());
        scene->addChild(LayerColor::create({0, 0, 0, 255}), -10);
    }
    // The Director was handed a raw pointer to the renderer, so the base teardown runs while that
    // renderer still exists, and only then is it freed.
    void TearDown() override {
        EngineTest::TearDown();
        renderer.reset();
    }
    // Pixel at a design point (y up).
    Color4B at(float x, float y) { return renderer->pixelAt(static_cast<int>(x), static_cast<int>(480 - y)); }
    std::unique_ptr<SdlRenderer> renderer;
};

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

TEST_F(SnapshotTest, SpriteDrawsItsColourAtItsPlaceAndWritesAPng) {
    Sprite* s = Sprite::createWithTexture(solid(40, 20, kRed));
    s->setPosition(100, 100); // centre anchor: covers x 80..120, y 90..110
    scene->addChild(s);
    frames(1);
    EXPECT_EQ(at(100, 100), kRed);
    // One point inside the lower left corner at (80, 90): it is read at pixel row 480 - 91 = 389,
    // so a wrong anchor or a missed y flip would show here.
    EXPECT_EQ(at(81, 91), kRed);
    EXPECT_EQ(at(125, 100), kBlack);
    EXPECT_EQ(at(100, 113), kBlack);
    auto path = std::filesystem::temp_directory_path() / "qh-snapshot-test.png";
    EXPECT_TRUE(renderer->snapshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

TEST_F(SnapshotTest, RotatedAndTranslucentSprites) {
    Sprite* tall = Sprite::createWithTexture(solid(100, 10, kRed));
    tall->setPosition(400, 240);
    tall->setRotation(90); // now 10 wide and 100 high
    scene->addChild(tall);
    Sprite* ghost = Sprite::createWithTexture(solid(20, 20, {255, 255, 255, 255}));
    ghost->setPosition(600, 100);
    ghost->setOpacity(128);
    scene->addChild(ghost);
    frames(1);
    // 40 above the centre is red only after the turn: unturned, the bar reaches just 5 up and
    // down. The next point, 40 to the right, is black for the same reason.
    EXPECT_EQ(at(400, 280), kRed);
    EXPECT_EQ(at(440, 240), kBlack);
    Color4B g = at(600, 100);
    // White at opacity 128 over black gives 255 * 128 / 255 = 128; the margin of 2 leaves room for
    // rounding in the blend.
    EXPECT_NEAR(g.r, 128, 2);
}

TEST_F(SnapshotTest, ClippingKeepsContentInsideTheStencilOrOutsideWhenInverted) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        // On the first pass there is nothing with this tag. On the second it takes away the plain
        // clip, whose blue square would otherwise still cover (400, 240), where the inverted one
        // must leave black.
        scene->removeChildByTag(7);
        Sprite* hole = Sprite::createWithTexture(solid(100, 100, {255, 255, 255, 255}));
        hole->setPosition(400, 240);
        ClippingNode* clip = ClippingNode::create(hole);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create({0, 0, 255, 255}));
        scene->addChild(clip, 0, 7);
        frames(1);
        Color4B blue{0, 0, 255, 255};
        // The stencil covers x 350..450 and y 190..290, so the first point lies inside it and the
        // second outside; inverting swaps the two colours.
        EXPECT_EQ(at(400, 240), inverted ? kBlack : blue);
        EXPECT_EQ(at(100, 100), inverted ? blue : kBlack);
    }
}

TEST_F(SnapshotTest, DigitStripAndProgressBarShowTheirCells) {
    // A strip of two cells: "0" red, "1" green.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("qh-strip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    IMG_SavePNG(s, (dir / "strip.png").c_str());
    FileUtils::shared().setSearchPaths({dir.string()});
    // '0' names the first cell, so "10" draws cell 1 (green) and then cell 0 (red), the reverse of
    // the strip itself.
    LabelAtlas* digits = LabelAtlas::create("10", "strip.png", 10, 10, '0');
    digits->setPosition(200, 200); // anchor (0, 0): cells at x 200..210 and 210..220
    scene->addChild(digits);
    Texture* strip = Texture::createWithSurface(s, "strip.png");
    // The test holds its own reference until the release at the end, whatever the sprite and the
    // pool do with theirs.
    strip->retain();
    Sprite* bar = Sprite::createWithTexture(strip);
    ProgressBar* progress = ProgressBar::create(bar);
    progress->setPosition(100, 300); // covers x 90..110
    // Half of the 20 wide bar is x 90..100, the strip's red cell. A full bar would show green at
    // 106.
    progress->setPercentage(50);
    scene->addChild(progress);
    frames(1);
    EXPECT_EQ(at(95, 300), kRed);
    EXPECT_EQ(at(106, 300), kBlack); // the right half is not shown yet
    EXPECT_EQ(at(205, 205), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(215, 205), kRed);
    EXPECT_EQ(digits->getContentSize(), Size(20, 10));
    strip->release();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qh
