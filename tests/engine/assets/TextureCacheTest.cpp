#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/PicturePreloader.h"
#include "engine/base/Log.h"
#include "support/TestData.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "AssetFolder.h"
#include "PngBytes.h"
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
    /// Writes a picture of one colour into the folder.
    static void writePicture(const AssetFolder& folder, const std::string& name, int width, int height,
                             Color4B colour = {255, 0, 0, 255}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
        ASSERT_TRUE(s && PngWriter::write(s, folder.path() + "/" + name)) << name;
        SDL_FreeSurface(s);
    }
};

TEST_F(TextureCacheTest, MissingPictureIsAPlaceholderOfTheCatalogueSizeLoggedOnce) {
    LogCapture logs;
    Sprite* a = Sprite::create("gam/g_zhadan.png");
    // The second sprite must be served from the cache. That gives the single log line and the
    // shared texture checked below.
    Sprite* b = Sprite::create("gam/g_zhadan.png");
    EXPECT_EQ(logs.countErrors("missing picture \"gam/g_zhadan.png\""), 1);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    EXPECT_EQ(a->getContentSize(), Size(120, 50)); // the language folder's row wins
    EXPECT_EQ(Sprite::create("EN/only.png")->getContentSize(), Size(10, 12));
    EXPECT_EQ(a->getPictureName(), "gam/g_zhadan.png");
    // No catalogue row exists for this name, so the default size applies.
    EXPECT_EQ(Sprite::create("unlisted.png")->getContentSize(), Size(64, 64));
    // Changing the paths alone isn't enough. The catalogue would keep its EN rows and the cache
    // its 120 x 50 placeholder, so both are emptied before the common row of 90 x 40 can show.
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
    // A row with an unusable size is reported and then treated like no row at all, which gives the
    // default 64 x 64.
    Sprite* bad = Sprite::create("bad.png");
    EXPECT_EQ(bad->getContentSize(), Size(64, 64));
    EXPECT_EQ(logs.countErrors("picture \"bad.png\": size must be"), 1);
    EXPECT_FALSE(AssetCatalogue::shared().parse("{ not json", "inline"));
}

TEST_F(TextureCacheTest, PictureOverTheSizeLimitIsRefusedFromItsHeader) {
    AssetFolder folder;
    FileUtils::shared().addSearchPath(folder.path());
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this lambda.
    // The surface is tested before the write so that a failed allocation isn't passed on.
    auto writePicture = [&](const std::string& name, int width, int height) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s && PngWriter::write(s, folder.path() + "/" + name)) << name;
        SDL_FreeSurface(s);
    };
    // With a limit of 4096, the first two pictures are one pixel over on one side each, so width
    // and height are checked separately. The third lies exactly on the limit, which is still
    // allowed.
    constexpr int kMax = TextureCache::kMaxPictureSide;
    writePicture("wide.png", kMax + 1, 1);
    writePicture("tall.png", 1, kMax + 1);
    writePicture("edge.png", kMax, 1);
    // A square of 20000 pixels whose rows are never reached: only the header says how large it is.
    folder.write("huge.png", pngHeaderBytes({.width = 20000, .height = 20000}) + "IDAT");
    folder.write("fake.png", "GIF89a, a picture in another format");

    struct Case {
        const char* name;
        const char* error;
    } refused[] = {
        {"wide.png", "picture \"wide.png\" is 4097 x 1 pixels, larger than the 4096 x 4096 limit"},
        {"tall.png", "picture \"tall.png\" is 1 x 4097 pixels, larger than the 4096 x 4096 limit"},
        {"huge.png", "picture \"huge.png\" is 20000 x 20000 pixels, larger than the 4096 x 4096 limit"},
        {"fake.png", "cannot read picture \"fake.png\": not a PNG file"},
    };
    for (const Case& c : refused) {
        // A new capture for each case starts the counts at zero.
        LogCapture logs;
        Texture* t = TextureCache::shared().addImage(c.name);
        EXPECT_TRUE(t->isPlaceholder()) << c.name;
        EXPECT_EQ(t->size(), Size(64, 64)) << c.name;
        EXPECT_EQ(logs.countErrors(c.error), 1) << c.name;
        // The expected error contains the name too, so a count of one here means that no other
        // error mentions the picture.
        EXPECT_EQ(logs.countErrors(c.name), 1) << c.name; // and no second line from a decode
    }
    Texture* edge = TextureCache::shared().addImage("edge.png");
    EXPECT_FALSE(edge->isPlaceholder());
    EXPECT_EQ(edge->size(), Size(kMax, 1));
}

// A picture is sized from its header when it is loaded and decoded only when it is first drawn; one
// whose pixels then prove unreadable stands in as a placeholder of the size already laid out.
TEST_F(TextureCacheTest, PicturesDecodeWhenFirstDrawnAtTheSizeTheirHeaderGives) {
    AssetFolder folder;
    FileUtils::shared().addSearchPath(folder.path());
    writePicture(folder, "red.png", 6, 4);
    folder.write("torn.png", pngHeaderBytes({.width = 5, .height = 3}) + "IDAT but no pixels");
    auto renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
    Director::getInstance().setRenderer(renderer.get());

    Sprite* red = Sprite::create("red.png");
    Sprite* torn = Sprite::create("torn.png");
    for (Sprite* s : {red, torn}) {
        EXPECT_FALSE(s->getTexture()->isDecoded()) << s->getPictureName();
        EXPECT_FALSE(s->getTexture()->isPlaceholder()) << s->getPictureName();
    }
    EXPECT_EQ(red->getContentSize(), Size(6, 4));
    EXPECT_EQ(torn->getContentSize(), Size(5, 3));

    LogCapture logs;
    red->setPosition(100, 100);
    scene->addChild(red);
    scene->addChild(torn);
    frames(1);
    EXPECT_TRUE(red->getTexture()->isDecoded());
    EXPECT_FALSE(red->getTexture()->isPlaceholder());
    EXPECT_EQ(renderer->pixelAt(100, 380), (Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(torn->getTexture()->isPlaceholder());
    EXPECT_EQ(torn->getTexture()->pixelWidth(), 5);
    EXPECT_EQ(torn->getTexture()->pixelHeight(), 3);
    EXPECT_EQ(logs.countErrors("cannot read picture \"torn.png\""), 1);
    EXPECT_EQ(logs.errors().size(), 1u);
    resetAll(); // the pictures go before the renderer they were uploaded to
}

// Decoding ahead takes the pictures still put off, oldest first, only while frames are drawn; the
// first of a call goes whatever its budget.
TEST_F(TextureCacheTest, PendingPicturesDecodeOldestFirstWithinTheirBudgetOnlyWhileFramesAreDrawn) {
    AssetFolder folder;
    FileUtils::shared().addSearchPath(folder.path());
    for (const char* name : {"a.png", "b.png", "c.png"}) writePicture(folder, name, 2, 2);
    TextureCache& cache = TextureCache::shared();
    Texture* a = cache.addImage("a.png");
    Texture* b = cache.addImage("b.png");
    Texture* c = cache.addImage("c.png");
    c->surface(); // needed at once: nothing left to do ahead for it

    Director::getInstance().setDrawing(false);
    EXPECT_EQ(PicturePreloader::prepareWithin(1 << 20), 0);
    EXPECT_FALSE(PicturePreloader::hasPending());
    EXPECT_FALSE(a->isDecoded());
    Director::getInstance().setDrawing(true);
    EXPECT_TRUE(PicturePreloader::hasPending());
    EXPECT_TRUE(cache.decodeNextPending());
    EXPECT_TRUE(a->isDecoded());
    EXPECT_FALSE(b->isDecoded());
    EXPECT_EQ(PicturePreloader::prepareWithin(1), 1);
    EXPECT_TRUE(b->isDecoded());
    EXPECT_TRUE(PicturePreloader::hasPending()) << "its upload waits for the next call";
    EXPECT_EQ(PicturePreloader::prepareWithin(1 << 20), 0);
    EXPECT_FALSE(PicturePreloader::hasPending());
}

// Each picture costs its pixels and a fixed share: a picture that would overrun the rest of the budget
// waits for the next call, so many small ones are split over calls; one costing more than the whole
// budget goes alone.
TEST_F(TextureCacheTest, DecodingAheadChargesEachPictureItsPixelsAndAFixedShare) {
    constexpr long kShare = PicturePreloader::kPixelsPerPicture;
    constexpr long kBudget = PicturePreloader::kFramePixelBudget;
    constexpr int kMostTiny = static_cast<int>(kBudget / (1 + kShare));
    const struct {
        const char* what;
        int side, count;
        long budget;
        std::vector<int> perCall;
    } cases[] = {
        {"two fit, the third waits", 10, 5, 2 * (100 + kShare), {2, 2, 1}},
        {"a pixel short of two", 10, 3, 2 * (100 + kShare) - 1, {1, 1, 1}},
        {"many small ones", 1, 2 * kMostTiny + 3, kBudget, {kMostTiny, kMostTiny, 3}},
        {"each larger than the budget, uploaded in the call after", 10, 2, 50, {1, 0, 1, 0}},
    };
    Director::getInstance().setDrawing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssetFolder folder;
        FileUtils::shared().addSearchPath(folder.path());
        TextureCache& cache = TextureCache::shared();
        cache.removeAllTextures();
        std::vector<Texture*> pictures;
        for (int i = 0; i < c.count; ++i) {
            const std::string name = std::to_string(i) + ".png";
            writePicture(folder, name, c.side, c.side);
            pictures.push_back(cache.addImage(name));
        }
        int decoded = 0;
        for (int expected : c.perCall) {
            EXPECT_EQ(PicturePreloader::prepareWithin(c.budget), expected);
            decoded += expected;
            for (int i = 0; i < c.count; ++i) ASSERT_EQ(pictures[i]->isDecoded(), i < decoded) << "picture " << i;
        }
        EXPECT_FALSE(PicturePreloader::hasPending());
    }
}

// Records which pictures it was handed to upload.
struct UploadLog : Renderer {
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    void drawQuad(Texture*, const Quad&) override {}
    void fillQuad(const Vec2[4], Color4B) override {}
    void beginClipContent() override {}
    void beginClipStencil() override {}
    void endClip(float, bool) override {}
    Size designSize() const override { return {800, 480}; }
    void prepare(Texture* texture) override { uploaded.push_back(texture->name()); }
    std::vector<std::string> uploaded;
};

// Decoding and uploading a picture larger than a frame's budget would each take most of a frame: the
// upload waits for the next call, which does nothing else.
TEST_F(TextureCacheTest, APictureLargerThanTheBudgetIsUploadedInTheCallAfterItsDecode) {
    AssetFolder folder;
    FileUtils::shared().addSearchPath(folder.path());
    writePicture(folder, "large.png", 10, 10);
    writePicture(folder, "small.png", 2, 2);
    TextureCache& cache = TextureCache::shared();
    Texture* large = cache.addImage("large.png");
    Texture* small = cache.addImage("small.png");
    UploadLog log;
    Director::getInstance().setRenderer(&log);
    Director::getInstance().setDrawing(true);
    const long budget = 100 + PicturePreloader::kPixelsPerPicture - 1;
    EXPECT_EQ(PicturePreloader::prepareWithin(budget), 1);
    EXPECT_TRUE(large->isDecoded());
    EXPECT_TRUE(log.uploaded.empty());
    EXPECT_TRUE(PicturePreloader::hasPending());
    EXPECT_EQ(PicturePreloader::prepareWithin(budget), 0);
    EXPECT_EQ(log.uploaded, std::vector<std::string>{"large.png"});
    EXPECT_FALSE(small->isDecoded());
    EXPECT_EQ(PicturePreloader::prepareWithin(budget), 1);
    EXPECT_EQ(log.uploaded, (std::vector<std::string>{"large.png", "small.png"}));
    EXPECT_FALSE(PicturePreloader::hasPending());
    Director::getInstance().setRenderer(nullptr);
}

// The game frees every picture at a screen change and loads the same ones again: a picture comes
// back sized from the header read the first time, without its file being opened, until a reset.
TEST_F(TextureCacheTest, PictureLoadedAgainAfterAFreeIsSizedFromTheHeaderAlreadyRead) {
    AssetFolder folder;
    FileUtils::shared().addSearchPath(folder.path());
    writePicture(folder, "kept.png", 7, 3);
    TextureCache& cache = TextureCache::shared();
    EXPECT_EQ(cache.addImage("kept.png")->size(), Size(7, 3));
    folder.write("kept.png", "no longer a picture");

    LogCapture logs;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("after a free, round " + std::to_string(round));
        cache.removeAllTextures();
        Texture* again = cache.addImage("kept.png");
        EXPECT_FALSE(again->isPlaceholder());
        EXPECT_EQ(again->size(), Size(7, 3));
    }
    EXPECT_TRUE(logs.errors().empty());
    cache.reset();
    EXPECT_TRUE(cache.addImage("kept.png")->isPlaceholder());
    EXPECT_EQ(logs.countErrors("cannot read picture \"kept.png\""), 1);
}

// A texture counts as used while a sprite holds it. The scene keeps the first sprite alive; the
// second has no parent and goes with the next frame, which leaves its texture to the cache alone.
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
