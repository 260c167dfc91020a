#include <gtest/gtest.h>

#include <cstdlib>

#include "support/EngineTest.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "support/TestData.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

class TextureCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setAssetRoot(testAssets());
        FileUtils::shared().setSearchPaths({"EN", "common"});
    }
};

TEST_F(TextureCacheTest, MissingPictureIsAPlaceholderOfTheCatalogueSizeLoggedOnce) {
    LogCapture logs;
    Sprite* a = Sprite::create("gam/g_zhadan.png");
    Sprite* b = Sprite::create("gam/g_zhadan.png");
    EXPECT_EQ(logs.countErrors("missing picture \"gam/g_zhadan.png\""), 1);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    EXPECT_EQ(a->getContentSize(), Size(120, 50)); // the language folder's row wins
    EXPECT_EQ(Sprite::create("EN/only.png")->getContentSize(), Size(10, 12));
    EXPECT_EQ(a->getPictureName(), "gam/g_zhadan.png");
    EXPECT_EQ(Sprite::create("unlisted.png")->getContentSize(), Size(64, 64));
    FileUtils::shared().setSearchPaths({"common"});
    AssetCatalogue::shared().clear();
    TextureCache::shared().removeAllTextures();
    EXPECT_EQ(Sprite::create("gam/g_zhadan.png")->getContentSize(), Size(90, 40));
}

TEST_F(TextureCacheTest, UnreadablePictureAndBadCatalogueRowLogAndGoOn) {
    LogCapture logs;
    Sprite* broken = Sprite::create("broken.png");
    EXPECT_TRUE(broken->getTexture()->isPlaceholder());
    EXPECT_EQ(logs.countErrors("cannot read picture \"broken.png\""), 1);
    Sprite* bad = Sprite::create("bad.png");
    EXPECT_EQ(bad->getContentSize(), Size(64, 64));
    EXPECT_EQ(logs.countErrors("picture \"bad.png\": size must be"), 1);
    EXPECT_FALSE(AssetCatalogue::shared().parse("{ not json", "inline"));
}

TEST_F(TextureCacheTest, PurgeFreesOnlyPicturesNothingUses) {
    Sprite* used = Sprite::create("used.png");
    scene->addChild(used);
    Sprite::create("loose.png");
    frames(1); // the loose sprite is gone
    TextureCache::shared().removeUnusedTextures();
    EXPECT_NE(TextureCache::shared().getTextureForKey("used.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("loose.png"), nullptr);
    frames(1); // and the survivor still draws
}

} // namespace
} // namespace qh
