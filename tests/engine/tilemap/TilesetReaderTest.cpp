/*
 * Checks how tilesets, embedded in a map or kept in files of their own, are cut into tile
 * pictures, and how a map finds the tileset for an id. Maps are read with TmxReader, from the test
 * data folder or from text built by mapWithTilesets(), and then queried through TileMap and
 * Tileset. Map-wide ids start at each tileset's first id and may carry flip flags, while a Tileset
 * counts its own tiles from 0, so the tests move between the two. Unusable tilesets must be
 * reported without the map being lost.
 */
#include "engine/tilemap/TilesetReader.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/tilemap/TmxReader.h"
#include "support/EngineTest.h"
#include "support/TestData.h"

namespace qh {
namespace {

class TilesetReaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({testDataDir()});
    }
};

// An external and an embedded tileset must give the same four rectangles. The first tile starts at
// 1, the margin; the next one starts at 1 + 8 + 2 = 11, after a tile of 8 and a spacing of 2.
TEST_F(TilesetReaderTest, ExternalAndEmbeddedSheetsAreCutByMarginAndSpacing) {
    LogCapture capture;
    std::unique_ptr<TileMap> external = TmxReader::read("tmx/encoding_csv.tmx");
    std::unique_ptr<TileMap> embedded = TmxReader::read("tmx/picture.tmx");
    ASSERT_TRUE(external && embedded);
    EXPECT_TRUE(capture.errors().empty()) << capture.errors()[0];
    const Tileset& fromFile = external->tilesets().at(0);
    EXPECT_EQ(fromFile.source(), "tmx/tiles.tsx");
    EXPECT_EQ(embedded->tilesets().at(0).source(), "");
    const Rect expected[] = {{1, 1, 8, 8}, {11, 1, 8, 8}, {1, 11, 8, 8}, {11, 11, 8, 8}};
    for (const Tileset* tileset : {&fromFile, &embedded->tilesets()[0]}) {
        SCOPED_TRACE(tileset->name());
        EXPECT_EQ(tileset->tileCount(), 4);
        for (uint32_t id = 0; id < 4; ++id) {
            Tileset::Picture p = tileset->picture(id);
            ASSERT_NE(p.image, nullptr);
            // The sheet is named from the tileset's own folder.
            EXPECT_EQ(*p.image, "tmx/tiles.png");
            EXPECT_EQ(p.rect.origin, expected[id].origin) << id;
            EXPECT_EQ(p.rect.size, expected[id].size) << id;
        }
        // Id 4 is one past the last tile and gives a null image, so callers have to check the
        // image before using the rectangle.
        EXPECT_EQ(tileset->picture(4).image, nullptr);
    }
    EXPECT_EQ(external->tileProperties(2).at("solid"), Value(true));
    // A tile without properties gives an empty set, not an error.
    EXPECT_TRUE(external->tileProperties(1).empty());
}

// An id belongs to the tileset that its range falls in, even when that tileset has no such tile.
// Props starts at 5 and holds only its tiles 0 and 3, so ids 5 and 8 have a tile, while 6, 7 and 9
// find the tileset but no tile.
TEST_F(TilesetReaderTest, TilesetsAreFoundByFirstIdAndCollectionsKeepTheirGaps) {
    std::unique_ptr<TileMap> map = TmxReader::read("tmx/picture.tmx");
    ASSERT_TRUE(map);
    struct Case {
        uint32_t gid;
        const char* tileset; // null: none holds it
        bool hasTile;
    } cases[] = {
        {0, nullptr, false},         {1, "sheet", true},          {4, "sheet", true}, {5, "props", true},
        {6, "props", false},         {7, "props", false},         {8, "props", true}, {9, "props", false},
        {0x80000005, "props", true}, {0x40000004, "sheet", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gid);
        const Tileset* t = map->tilesetFor(c.gid);
        if (!c.tileset) {
            EXPECT_EQ(t, nullptr);
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), c.tileset);
        // The top four bits are flags and must go before the subtraction: 0x80000005 becomes 5,
        // less the first id 5 is tile 0. tilesetFor() above takes the id with its flags.
        EXPECT_EQ(t->hasTile((c.gid & ~0xF0000000u) - t->firstGid()), c.hasTile);
    }
    const Tileset& props = map->tilesets().at(1);
    EXPECT_TRUE(props.isCollection());
    Tileset::Picture tall = props.picture(0);
    ASSERT_NE(tall.image, nullptr);
    EXPECT_EQ(*tall.image, "tmx/pictures/tall.png");
    // In a collection each tile has its own picture and size, so this one is 8 x 16 rather than a
    // common tile size.
    EXPECT_EQ(tall.rect.size, Size(8, 16));
    EXPECT_EQ(props.tile(0)->type, "Tall");
    // Unlike tile(), which takes the tileset's own number, this takes the map-wide id and ignores
    // its flip flag: 0x80000005 is tile 0 of props.
    EXPECT_EQ(map->tileProperties(0x80000005).at("weight"), Value(7));
}

std::string mapWithTilesets(const std::string& tilesets, const std::string& cells) {
    return "<map width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">\n" + tilesets +
           "<layer name=\"l\" width=\"2\" height=\"1\"><data encoding=\"csv\">" + cells + "</data></layer></map>";
}

// Covers ids 1 to 4, so the next tileset can start at 5.
const char* kGood = "<tileset firstgid=\"1\" name=\"good\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" "
                    "columns=\"2\"><image source=\"t.png\" width=\"16\" height=\"16\"/></tileset>\n";

// Each case puts a faulty tileset after the good one and uses ids 1 and 6 in the layer. Two
// messages are expected: one naming the tileset's fault, one for the cell left without a tile. The
// tiny case shows a derived fault: a picture 4 pixels wide has no room for a tile of 8, which
// gives 0 columns and 0 tiles.
TEST_F(TilesetReaderTest, AnUnusableTilesetIsNamedAndItsIdsDrawNothing) {
    struct Case {
        const char* what;
        std::string tileset; // second tileset, first id 5
        const char* error;
    } cases[] = {
        {"missing file", "<tileset firstgid=\"5\" source=\"nowhere.tsx\"/>",
         "tmx tmx/m.tmx: line 3, column 1: tileset \"nowhere.tsx\" not loaded; its tiles draw nothing"},
        {"leaves the assets", "<tileset firstgid=\"5\" source=\"../../x.tsx\"/>",
         "tmx tmx/m.tmx: line 3, column 1: file \"../../x.tsx\" leaves the asset folders; not read"},
        {"zero tile size",
         "<tileset firstgid=\"5\" name=\"flat\" tilewidth=\"0\" tileheight=\"8\"><image "
         "source=\"t.png\"/></tileset>",
         "tmx tmx/m.tmx: line 3, column 1: tileset \"flat\": tile size 0 x 8 is not within 1..4096"},
        {"absurd tile size",
         "<tileset firstgid=\"5\" name=\"vast\" tilewidth=\"100000\" tileheight=\"8\"><image "
         "source=\"t.png\"/></tileset>",
         "tileset \"vast\": tile size 100000 x 8 is not within 1..4096"},
        {"nothing fits",
         "<tileset firstgid=\"5\" name=\"tiny\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\" "
         "width=\"4\" height=\"4\"/></tileset>",
         "tileset \"tiny\": no tile fits its picture (columns 0, tilecount 0)"},
        {"first id not rising",
         "<tileset firstgid=\"1\" name=\"again\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"8\" "
         "columns=\"2\"><image source=\"u.png\"/></tileset>",
         "tileset \"again\": firstgid 1 does not follow 1 of tileset \"good\"; tilesets must be listed by "
         "rising firstgid; skipped"},
        {"first id 0",
         "<tileset firstgid=\"0\" name=\"zero\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"8\" "
         "columns=\"2\"><image source=\"u.png\"/></tileset>",
         "tileset \"zero\": firstgid \"0\" is not a tile id from 1 up; give it the id after the last tile of the "
         "tileset before it (1 for the first); skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::parse(mapWithTilesets(kGood + c.tileset + "\n", "1,6"), "tmx/m.tmx");
        // A bad tileset must not cost the map or its layer; only the cells that use it are
        // affected.
        ASSERT_TRUE(map);
        EXPECT_EQ(capture.countErrors(c.error), 1) << (capture.errors().empty() ? "" : capture.errors()[0]);
        // Id 6 is in the broken tileset's range: it must not fall back to the good tileset's tiles.
        ASSERT_EQ(map->tileLayers().size(), 1u);
        EXPECT_EQ(map->tileLayers()[0].gidAt(0, 0), 1u);
        // The unmatched id is replaced by 0, the empty cell, so later code does not meet an id
        // without a tileset.
        EXPECT_EQ(map->tileLayers()[0].gidAt(1, 0), 0u);
        // The message gives the number of such cells and the place of the first only, so a layer
        // full of bad ids still logs one line.
        EXPECT_EQ(capture.countErrors("layer \"l\": 1 tile ids match no tile of any tileset (the first, 6, at "
                                      "column 1, row 0); those cells are empty"),
                  1);
    }
}

} // namespace
} // namespace qh
