/*
 * Feeds tile layers in each supported encoding through TmxReader and checks the cells that
 * TileDataDecoder's work leaves in the TileLayer. Good data comes from one map file per encoding,
 * all holding the same cells; faulty data is set into a small inline map by layerMap(). A fault
 * must leave the map readable but without the layer, and log one message that names the place and
 * the cause.
 */
#include "engine/tilemap/TileDataDecoder.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/tilemap/TmxReader.h"
#include "support/EngineTest.h"
#include "support/TestData.h"

namespace qh {
namespace {

class TileDataDecoderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({testDataDir()});
    }
};

// The same twelve ids, row by row for a layer 4 wide and 3 high, are expected from each file, so a
// difference points to one encoding's path. Zstd is passed over when the decoder was built without
// it.
TEST_F(TileDataDecoderTest, EveryEncodingReadsTheSameCellsFlipBitsIncluded) {
    const std::vector<uint32_t> expected = {1, 0x80000002, 0, 3, 0, 4, 1, 0, 0x60000003, 0, 0, 4};
    for (const char* encoding : {"csv", "base64", "zlib", "gzip", "zstd", "xml"}) {
        SCOPED_TRACE(encoding);
        if (std::string(encoding) == "zstd" && !TileDataDecoder::hasZstd()) continue;
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::read(std::string("tmx/encoding_") + encoding + ".tmx");
        ASSERT_TRUE(map);
        EXPECT_TRUE(capture.errors().empty()) << capture.errors()[0];
        const TileLayer* layer = map->tileLayer("ground");
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->width(), 4);
        ASSERT_EQ(layer->height(), 3);
        // Index 5, for example, is column 1, row 1. cell() is compared with the flip flags still
        // in the id.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(layer->cell(i % 4, i / 4), expected[size_t(i)]) << "cell " << i;
        // gidAt() gives the same cell without its flags: 0x80000002 becomes 2.
        EXPECT_EQ(layer->gidAt(1, 0), 2u);
    }
}

// A 2 x 2 layer whose <data> is the third line.
std::string layerMap(const std::string& data) {
    return "<map width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" "
           "name=\"t\" "
           "tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" columns=\"2\"><image source=\"t.png\" "
           "width=\"16\" "
           "height=\"16\"/></tileset>\n<layer name=\"l\" width=\"2\" height=\"2\">\n" +
           data + "</layer></map>";
}

// The layer needs 2 x 2 = 4 ids of 4 bytes each, so too few, too many or a byte count such as 15
// that 4 does not divide is refused. Ids must fit 32 bits: 4294967296 is one above the largest.
// Positions in the messages count from 1, so the x in "1,x,3,4" is at position 2.
TEST_F(TileDataDecoderTest, DataThatDoesNotFitItsLayerIsNamedAndTheLayerSkipped) {
    struct Case {
        const char* data;
        const char* fault;
    } cases[] = {
        {"<data encoding=\"csv\">1,2,3</data>", "tile data holds 3 ids, expected 4"},
        {"<data encoding=\"csv\">1,2,\n3,4,1</data>", "tile data holds more than 4 ids, expected 4"},
        {"<data encoding=\"csv\"></data>", "tile data holds 0 ids, expected 4"},
        {"<data encoding=\"csv\">1,x,3,4</data>", "csv value \"x\" at position 2 is not a tile id"},
        {"<data encoding=\"csv\">1,-2,3,4</data>", "csv value \"-2\" at position 2 is not a tile id"},
        {"<data encoding=\"csv\">1,,3,4</data>", "csv value \"\" at position 2 is not a tile id"},
        {"<data encoding=\"csv\">4294967296,2,3,4</data>", "csv value \"4294967296\" at position 1"},
        {"<data encoding=\"base64\">AQAAAAIAAAADAAAA</data>", "tile data holds 3 ids, expected 4"},
        {"<data encoding=\"base64\">AQAAAAIAAAADAAAABAAAAAEAAAA=</data>", "tile data holds 5 ids, expected 4"},
        {"<data encoding=\"base64\">AQAAAAIAAAADAAAABAAA</data>", "tile data is 15 bytes, not a whole number of ids"},
        {"<data encoding=\"base64\">@@@@</data>", "base64 text is malformed"},
        {"<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYAJiZiBmAWJGIAYAAJAADA==</data>",
         "tile data holds more than 4 ids, expected 4"},
        {"<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYAJiZiBmAWIAAA==</data>", "zlib data is broken"},
        {"<data encoding=\"base64\" compression=\"zlib\">bm90IGNvbXByZXNzZWQgYXQgYWxsIQ==</data>",
         "zlib data is broken"},
        {"<data encoding=\"base64\" compression=\"gzip\">eJxjZGBgYAJiZiBmAWIAAGAACw==</data>", "gzip data is broken"},
        {"<data encoding=\"base64\" compression=\"zstd\">bm90IGNvbXByZXNzZWQgYXQgYWxsIQ==</data>",
         TileDataDecoder::hasZstd() ? "zstd data is broken" : "zstd layers are not supported"},
        {"<data encoding=\"base64\" compression=\"lzma\">AAAA</data>", "compression \"lzma\" is not supported"},
        {"<data encoding=\"csv\" compression=\"zlib\">1,2,3,4</data>", "compression \"zlib\" needs base64 encoding"},
        {"<data encoding=\"hex\">01020304</data>", "encoding \"hex\" is not supported"},
        {"<data><tile gid=\"1\"/><tile/><tile/></data>", "tile data holds 3 ids, expected 4"},
        {"<data><tile/><tile/><tile/><tile/><tile/></data>", "tile data holds more than 4 ids, expected 4"},
        {"<data><tile gid=\"one\"/><tile/><tile/><tile/></data>", "<tile> 1 has gid \"one\", not a tile id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::parse(layerMap(c.data), "broken.tmx");
        ASSERT_TRUE(map);
        // The layer is dropped whole; it is neither padded nor cut to size.
        EXPECT_TRUE(map->tileLayers().empty());
        // Exactly one message is allowed, so a fault must not set off follow-up errors. Stopping
        // here also protects the index below.
        ASSERT_EQ(capture.errors().size(), 1u);
        std::string prefix = "tmx broken.tmx: line 3, column 1: layer \"l\": " + std::string(c.fault);
        // rfind with position 0 can match only at the start, so this is a prefix test. A case may
        // therefore give just the beginning of its message, as the one for 4294967296 does.
        EXPECT_EQ(capture.errors()[0].rfind(prefix, 0), 0u) << capture.errors()[0];
    }
}

// One comma after the last id is not taken as an empty fifth value, although an empty value
// between two commas is an error.
TEST_F(TileDataDecoderTest, CsvAllowsTheEditorsLineBreaksAndATrailingComma) {
    for (const char* data :
         {"<data encoding=\"csv\">\n1,2,\n3,4\n</data>", "<data encoding=\"csv\"> 1 ,2,3,4,\n</data>"}) {
        SCOPED_TRACE(data);
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::parse(layerMap(data), "csv.tmx");
        ASSERT_TRUE(map);
        EXPECT_TRUE(capture.errors().empty());
        ASSERT_EQ(map->tileLayers().size(), 1u);
        // The last cell is checked because a value lost or added at a line break would shift it.
        EXPECT_EQ(map->tileLayers()[0].gidAt(1, 1), 4u);
    }
}

} // namespace
} // namespace qh
