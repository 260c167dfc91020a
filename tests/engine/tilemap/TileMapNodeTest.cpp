#include "engine/tilemap/TileMapNode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/tilemap/TileLayerNode.h"
#include "engine/tilemap/TileMap.h"
#include "support/EngineTest.h"
#include "support/TestData.h"

namespace qh {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255}, kGreen{0, 255, 0, 255}, kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255}, kMagenta{255, 0, 255, 255}, kOrange{255, 128, 0, 255};
constexpr Color4B kGrey{128, 128, 128, 255}, kBlack{0, 0, 0, 255};

// picture.tmx drawn 4 times its size with its bottom edge at y 100: 4 x 3 cells of 8 x 8 texels.
class TileMapNodeTest : public EngineTest {
protected:
    static constexpr float kScale = 4, kBottom = 100;

    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({testDataDir()});
        renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
        ASSERT_TRUE(renderer->isValid());
        Director::getInstance().setRenderer(renderer.get());
        scene->addChild(LayerColor::create({0, 0, 0, 255}), -10);
        map = TileMapNode::create("tmx/picture.tmx");
        ASSERT_NE(map, nullptr);
        map->setScale(kScale);
        map->setPosition(0, kBottom);
        scene->addChild(map);
    }
    void TearDown() override {
        EngineTest::TearDown();
        renderer.reset();
    }
    /// The drawn colour at texel (u, v) of the map's cell (column, row), both counted from the top left.
    Color4B at(int column, int row, float u, float v) const {
        float x = (float(column) * 8 + u + 0.5f) * kScale;
        float yDown = (float(row) * 8 + v + 0.5f) * kScale; // from the map's top edge
        return renderer->pixelAt(int(x), int(480 - kBottom - (24 * kScale - yDown)));
    }

    /// Shows only the map file, `scale` times its size, its bottom edge on the screen's.
    TileMapNode* showOnly(const char* file, float scale = 1) {
        TileMapNode* shown = TileMapNode::create(file);
        if (!shown) return nullptr;
        map->setVisible(false);
        shown->setScale(scale);
        scene->addChild(shown);
        shownScale = scale;
        shownHeight = shown->getContentSize().height;
        frames(1);
        return shown;
    }
    /// The drawn colour at pixel (x, y) of the map showOnly() shows, counted from its top left.
    Color4B shownAt(float x, float y) const {
        return renderer->pixelAt(int((x + 0.5f) * shownScale), int(480 - (shownHeight - y - 0.5f) * shownScale));
    }

    std::unique_ptr<SdlRenderer> renderer;
    TileMapNode* map = nullptr;
    float shownScale = 1, shownHeight = 0;
};

TEST_F(TileMapNodeTest, DrawsEachTileWhereTheMapPutsItFlippedAsItSays) {
    frames(1);
    struct Case {
        const char* what;
        int column, row;
        float u, v;
        Color4B colour;
    } cases[] = {
        {"plain: white top left", 0, 0, 1, 1, kWhite},
        {"plain: green top right", 0, 0, 6, 1, kGreen},
        {"plain: red bottom", 0, 0, 3, 6, kRed},
        {"flipped horizontally", 1, 0, 1, 1, kGreen},
        {"flipped horizontally", 1, 0, 6, 1, kWhite},
        {"flipped vertically", 2, 0, 1, 6, kWhite},
        {"flipped vertically", 2, 0, 6, 6, kGreen},
        {"flipped vertically", 2, 0, 1, 1, kRed},
        {"flipped diagonally", 3, 0, 1, 1, kWhite},
        {"flipped diagonally", 3, 0, 1, 6, kGreen},
        {"flipped diagonally", 3, 0, 6, 1, kRed},
        {"second tile of the sheet", 0, 1, 4, 4, kBlue},
        {"a tall tile grows up from its cell over the one above", 1, 1, 4, 4, kOrange},
        {"a tall tile fills its own cell", 1, 2, 4, 4, kOrange},
        {"fourth tile of the sheet", 2, 1, 4, 4, kMagenta},
        {"collection tile after a gap in the ids", 2, 2, 4, 4, kGrey},
        {"empty cell; the hidden layer draws nothing", 3, 1, 4, 4, kBlack},
        {"empty cell", 0, 2, 4, 4, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(c.column, c.row, c.u, c.v), c.colour) << c.column << ", " << c.row;
    }
    // The group's offset (8, -8) and the layer's (0, 16) move its tile one cell right and one
    // down, below the map, at the group's half opacity.
    Color4B shifted = at(1, 3, 4, 4);
    EXPECT_NEAR(shifted.r, 128, 2);
    EXPECT_EQ(shifted.g, 0);
    EXPECT_NEAR(shifted.b, 128, 2);
}

TEST_F(TileMapNodeTest, EachTileLayerIsOneChildFoundByName) {
    const char* names[] = {"bg", "hidden", "shifted"};
    ASSERT_EQ(map->getChildrenCount(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        TileLayerNode* layer = map->getLayer(names[i]);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(map->getChildByName(names[i]), layer);
        EXPECT_EQ(layer->getLocalZOrder(), int(i));
        // Drawn in one pass: no node per tile.
        EXPECT_EQ(layer->getChildrenCount(), 0u);
    }
    EXPECT_FALSE(map->getLayer("hidden")->isVisible());
    EXPECT_EQ(map->getLayer("nope"), nullptr);
    EXPECT_EQ(map->getMap().tileLayers().size(), 3u);

    // A caller can put a layer behind everything and hide it.
    TileLayerNode* bg = map->getLayer("bg");
    bg->setLocalZOrder(-999);
    map->sortChildren();
    EXPECT_EQ(map->getChildren().front(), bg);
    bg->setVisible(false);
    frames(1);
    EXPECT_EQ(at(0, 1, 4, 4), kBlack);
}

TEST_F(TileMapNodeTest, AtItsOwnSizeATileShowsNoneOfTheTilesBesideItInItsSheet) {
    // A sheet of five 40 px tiles with no spacing, drawn at its own size: the first and last
    // pixel columns of a cell are its own tile's, never a seam of the neighbour's edge.
    TileMapNode* strip = TileMapNode::create("tmx/strip.tmx");
    ASSERT_NE(strip, nullptr);
    map->setVisible(false);
    scene->addChild(strip);
    frames(1);
    const Color4B colours[] = {kRed, kGreen, kBlue, {255, 255, 0, 255}, {0, 255, 255, 255}};
    for (int cell = 0; cell < 5; ++cell)
        for (int x : {cell * 40, cell * 40 + 39}) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << ", x " << x);
            EXPECT_EQ(renderer->pixelAt(x, 460), colours[cell]);
        }
}

TEST_F(TileMapNodeTest, AtItsOwnSizeEveryTexelOfEveryTileIsTheSheetsFlippedAsTheCellSays) {
    // striped.tmx shows its 3 x 2 sheet of 40 px tiles five times: as it is, mirrored
    // horizontally, vertically, diagonally (x and y swapped) and with all three flips.
    constexpr int kTile = 40, kColumns = 3, kRows = 2;
    ASSERT_NE(showOnly("tmx/striped.tmx"), nullptr);
    SDL_Surface* sheet = TextureCache::shared().addImage("tmx/pictures/striped.png")->surface();
    ASSERT_EQ(sheet->w, kTile * kColumns);
    auto sheetAt = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(sheet->pixels) + y * sheet->pitch + 4 * x;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    struct Flip {
        const char* what;
        bool horizontal, vertical, diagonal;
    } flips[] = {{"as it is", false, false, false},
                 {"mirrored horizontally", true, false, false},
                 {"mirrored vertically", false, true, false},
                 {"mirrored diagonally", false, false, true},
                 {"all three flips", true, true, true}};
    for (size_t f = 0; f < std::size(flips); ++f) {
        SCOPED_TRACE(flips[f].what);
        int wrong = 0;
        for (int y = 0; y < kTile * kRows; ++y)
            for (int x = 0; x < kTile * kColumns; ++x) {
                // The texel of the sheet that the cell's flips bring to (u, v) of its tile.
                int u = x % kTile, v = y % kTile;
                if (flips[f].diagonal) std::swap(u, v);
                if (flips[f].horizontal) u = kTile - 1 - u;
                if (flips[f].vertical) v = kTile - 1 - v;
                Color4B expected = sheetAt(x / kTile * kTile + u, y / kTile * kTile + v);
                Color4B drawn = shownAt(float(x), float(y + int(f) * kTile * kRows));
                if (drawn != expected && wrong++ == 0) ADD_FAILURE() << "first wrong texel at " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(TileMapNodeTest, FeaturesOfTheFormatDrawAsTheEditorDrawsThem) {
    struct Case {
        const char* what;
        const char* file;
        float scale;
        float x, y; // map pixels from the top left
        Color4B colour;
    } cases[] = {
        {"the transparent colour is keyed out", "tmx/trans.tmx", 8, 0, 0, kBlack},
        {"the rest of the picture stays", "tmx/trans.tmx", 8, 3, 3, kWhite},
        {"a collection tile shows its own part of a shared picture", "tmx/collection_rect.tmx", 8, 4, 4, kRed},
        {"the other part", "tmx/collection_rect.tmx", 8, 12, 4, kBlue},
        {"a part outside its picture gives the whole picture", "tmx/collection_rect.tmx", 8, 28, 4, kBlue},
        {"a tile object: white top left", "tmx/tile_objects.tmx", 4, 1, 1, kWhite},
        {"its green top right", "tmx/tile_objects.tmx", 4, 6, 1, kGreen},
        {"its red bottom", "tmx/tile_objects.tmx", 4, 3, 6, kRed},
        {"mirrored horizontally", "tmx/tile_objects.tmx", 4, 17, 1, kGreen},
        {"mirrored vertically", "tmx/tile_objects.tmx", 4, 33, 1, kRed},
        {"mirrored vertically", "tmx/tile_objects.tmx", 4, 33, 6, kWhite},
        {"a hidden object draws nothing", "tmx/tile_objects.tmx", 4, 52, 4, kBlack},
        {"stretched to its size: white", "tmx/tile_objects.tmx", 4, 2, 26, kWhite},
        {"stretched to its size: red", "tmx/tile_objects.tmx", 4, 13, 37, kRed},
        // Turned a quarter clockwise about its bottom-left corner (40, 24): its top now faces right.
        {"turned: white top left", "tmx/tile_objects.tmx", 4, 46, 25, kWhite},
        {"turned: red bottom", "tmx/tile_objects.tmx", 4, 41, 27, kRed},
        {"turned: green top right", "tmx/tile_objects.tmx", 4, 46, 30, kGreen},
        {"turned: nothing where it stood", "tmx/tile_objects.tmx", 4, 44, 20, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " (" << c.file << ")");
        TileMapNode* shown = showOnly(c.file, c.scale);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shownAt(c.x, c.y), c.colour) << c.x << ", " << c.y;
        shown->removeFromParent();
    }
    // The group's half opacity fades its object, tile 3 of the sheet, yellow.
    showOnly("tmx/tile_objects.tmx", 4);
    Color4B faded = shownAt(68, 4);
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_NEAR(faded.g, 128, 2);
    EXPECT_EQ(faded.b, 0);
}

TEST_F(TileMapNodeTest, AMapThatCannotBeReadGivesNoNode) {
    LogCapture capture;
    EXPECT_EQ(TileMapNode::create("tmx/none.tmx"), nullptr);
    EXPECT_EQ(capture.countErrors("tmx tmx/none.tmx: file not found in the search paths"), 1);
    EXPECT_EQ(TileMapNode::create(std::unique_ptr<TileMap>()), nullptr);
}

} // namespace
} // namespace qh
