/*
 * Checks PngHeader against headers that pngHeaderBytes builds in memory, so the tests need no
 * stored pictures. Valid headers must give back their size, while damaged ones must give an empty
 * optional and a reason in the error string. The last test goes through readFile instead, once
 * with a file written to a temporary folder and once with a path where there is none.
 */
#include <gtest/gtest.h>

#include "engine/assets/PngHeader.h"
#include "AssetFolder.h"
#include "PngBytes.h"

namespace qh {
namespace {

TEST(PngHeaderTest, ReadsTheSizeOfAnyValidHeader) {
    // 0x7fffffff is 2^31 - 1, the largest height an int holds, so the casts below lose nothing.
    // These headers carry a zero CRC, so parse has to accept them without checking it.
    PngFields cases[] = {
        {.width = 20000, .height = 20000},
        {.width = 1, .height = 0x7fffffff, .depth = 16, .colourType = 0},
        {.width = 3, .height = 4, .depth = 1, .colourType = 3, .interlace = 1},
    };
    for (const PngFields& c : cases) {
        std::string error;
        std::optional<PngHeader> header = PngHeader::parse(pngHeaderBytes(c) + "IDAT...", error);
        ASSERT_TRUE(header) << c.width << " x " << c.height << ": " << error;
        EXPECT_EQ(header->width, static_cast<int>(c.width));
        EXPECT_EQ(header->height, static_cast<int>(c.height));
    }
}

TEST(PngHeaderTest, RefusesWhatIsNotAPngHeader) {
    std::string good = pngHeaderBytes({});
    // Offsets into the header: signature 0 to 7, chunk length 8 to 11, type 12 to 15, width and
    // height 16 to 23, depth 24, colour type 25, compression 26, filter 27, interlace 28. Numbers
    // are big-endian, so edited(11, 14) turns the length 13 into 14.
    auto edited = [&](size_t at, char byte) {
        std::string s = good;
        s[at] = byte;
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "no PNG signature"},
        {"another format", "GIF89a" + good.substr(6), "no PNG signature"},
        {"a signature with a damaged line end", edited(4, '\n'), "no PNG signature"},
        {"ends inside the header", good.substr(0, PngHeader::kBytes - 1), "ends inside its header"},
        {"a first chunk of another length", edited(11, 14), "13-byte IHDR"},
        {"a first chunk of another type", edited(12, 'i'), "13-byte IHDR"},
        {"no width", pngHeaderBytes({.width = 0}), "size of 0 x 1"},
        {"a height beyond 2^31 - 1", pngHeaderBytes({.height = 0x80000000u}), "size of 1 x 2147483648"},
        {"RGBA of 4 bits", pngHeaderBytes({.depth = 4}), "invalid bit depth"},
        {"an unknown colour type", pngHeaderBytes({.colourType = 5}), "invalid bit depth"},
        {"an unknown compression", edited(26, 1), "invalid bit depth"},
        {"an unknown filter method", edited(27, 1), "invalid bit depth"},
        {"an unknown interlace method", pngHeaderBytes({.interlace = 2}), "invalid bit depth"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PngHeader::parse(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PngHeaderTest, ReadsOnlyTheStartOfAFile) {
    AssetFolder folder;
    std::string error;
    std::optional<PngHeader> header = PngHeader::readFile(
        folder.write("a.png", pngHeaderBytes({.width = 7, .height = 9}) + "rest"), error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->width, 7);
    EXPECT_EQ(header->height, 9);
    EXPECT_FALSE(PngHeader::readFile(folder.path() + "/none.png", error));
    EXPECT_EQ(error, "cannot open the file");
}

} // namespace
} // namespace qh
