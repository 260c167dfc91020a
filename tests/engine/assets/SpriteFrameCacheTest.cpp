/*
 * Runs SpriteFrameCache on small sheets written to a temporary folder, from the plist text to the
 * frames, the shared picture and the sprites made from them. The fixture writes one good sheet,
 * one cut short and a 32 x 16 picture, then points the file search at that folder. The tests cover
 * what a frame carries, how bad input is logged, what a purge leaves and when a frame counts as
 * lying outside its picture. The caches are shared objects, so each test loads the sheets it needs
 * itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineTest.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace qh {
namespace {

// The frame size is given as the picture stands upright. gem.png is 8 x 12 but turned, so it
// covers 12 x 8 from x = 20 and ends exactly at the right edge, 20 + 12 = 32.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>coin.png</key><dict>
      <key>frame</key><string>{{2,4},{10,6}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{14,10}</string>
    </dict>
    <key>gem.png</key><dict>
      <key>frame</key><string>{{20,0},{8,12}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{8,12}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

class SpriteFrameCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("qh-sheet-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "gam");
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before anything reads it.
        std::ofstream(dir / "gam/sheet.plist") << kSheet;
        std::ofstream(dir / "gam/bad.plist") << "<plist><dict><key>frames</key>";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (dir / "gam/sheet.png").c_str());
        SDL_FreeSurface(s);
        FileUtils::shared().setSearchPaths({dir.string()});
    }
    void TearDown() override {
        // The engine is torn down first, while the files it was pointed at still exist.
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(SpriteFrameCacheTest, SheetFramesCarryRectOffsetRotationAndSourceSize) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("gam/sheet.plist"));
    SpriteFrame* coin = cache.getSpriteFrameByName("coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getRect(), Rect(2, 4, 10, 6));
    EXPECT_EQ(coin->getOffset(), Vec2(1, -1));
    EXPECT_EQ(coin->getOriginalSize(), Size(14, 10));
    // The sheet names its picture just "sheet.png"; the key gains the folder of the plist.
    EXPECT_EQ(coin->getTexture()->name(), "gam/sheet.png");
    EXPECT_FALSE(coin->getTexture()->isPlaceholder());
    EXPECT_TRUE(cache.getSpriteFrameByName("gem.png")->isRotated());

    Sprite* sprite = Sprite::createWithSpriteFrameName("coin.png");
    // A sprite takes the untrimmed source size, 14 x 10, not the 10 x 6 cut out of the sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(14, 10));
    EXPECT_TRUE(sprite->isFrameDisplayed(coin));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAndUnknownFramesLogAndGoOn) {
    LogCapture logs;
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("gam/bad.plist"));
    EXPECT_GE(logs.countErrors("bad.plist"), 1);
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("gam/none.plist"));
    EXPECT_EQ(logs.countErrors("missing sheet \"gam/none.plist\""), 1);
    Sprite* s = Sprite::createWithSpriteFrameName("nope.png");
    // An unknown name still yields a sprite, only without a texture, so callers need no null
    // check.
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(logs.countErrors("no sprite frame \"nope.png\""), 1);
    frames(1);
}

TEST_F(SpriteFrameCacheTest, PurgeKeepsFramesInUse) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("gam/sheet.plist"));
    scene->addChild(Sprite::createWithSpriteFrameName("gem.png"));
    // Running a frame lets go of objects that only their creation kept alive; after it, gem.png is
    // held by the sprite in the scene and coin.png by no sprite.
    frames(1);
    // Frames go before textures, so the picture is judged by the frames that remain. gem.png still
    // uses it, which keeps the whole sheet picture loaded.
    cache.removeUnusedSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(cache.getSpriteFrameByName("coin.png"), nullptr);
    ASSERT_NE(cache.getSpriteFrameByName("gem.png"), nullptr);
    EXPECT_NE(TextureCache::shared().getTextureForKey("gam/sheet.png"), nullptr);
    frames(1);
}

// Builds a sheet from pairs of name and frame text. A trailing "r" sets the rotated flag and is
// cut off after the last brace: "{{24,0},{4,12}}r" is written as "{{24,0},{4,12}}". The text must
// not be empty, since back() is called on it.
std::string sheetOf(const std::vector<std::pair<std::string, std::string>>& frames) {
    std::string out = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>)";
    for (const auto& [name, rect] : frames) {
        const bool rotated = rect.back() == 'r';
        out += "<key>" + name + "</key><dict><key>frame</key><string>" + rect.substr(0, rect.rfind('}') + 1) +
               "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + "</dict>";
    }
    return out + R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)";
}

TEST_F(SpriteFrameCacheTest, FramesOutsideTheirPictureAreSaidOncePerSheet) {
    // The picture is 32 x 16; "r" marks a frame the packer turned, which covers height x width.
    std::ofstream(dir / "gam/stray.plist") << sheetOf({
        {"a_edge.png", "{{22,10},{10,6}}"},
        {"b_right.png", "{{30,0},{4,4}}"},
        {"c_below.png", "{{0,14},{4,4}}"},
        {"d_turned.png", "{{24,0},{4,12}}r"},
        {"e_upright.png", "{{24,0},{4,12}}"},
        {"f_turned_fits.png", "{{0,0},{12,4}}r"},
        {"g_before.png", "{{-1,0},{4,4}}"},
    });
    LogCapture logs;
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("gam/stray.plist"));
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("gam/stray.plist"));
    // Two loads, one error. This has to be an ASSERT because the message of the next check reads
    // errors()[0].
    ASSERT_EQ(logs.countErrors("gam/stray.plist"), 1) << ::testing::PrintToString(logs.errors());
    // The four are b (30 + 4 = 34 > 32), c (14 + 4 = 18 > 16), d (turned, 24 + 12 = 36 > 32) and g
    // (x below 0). a ends exactly on both edges, 32 and 16, and counts as inside.
    EXPECT_EQ(logs.countErrors("sprite sheet gam/stray.plist: 4 frames (the first \"b_right.png\") lie outside "
                               "its 32 x 16 px picture \"gam/sheet.png\""),
              1)
        << logs.errors()[0];

    logs.clear();
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("gam/sheet.plist"));
    EXPECT_TRUE(logs.errors().empty()) << ::testing::PrintToString(logs.errors());
}

} // namespace
} // namespace qh
