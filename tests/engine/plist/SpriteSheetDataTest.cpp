/*
 * Checks how SpriteSheetData turns a parsed property list into named frames for sheet formats 0 to
 * 3. The tests assemble plist text from a frames part and a metadata part, parse it with
 * PlistReader and hand the resulting root to the converter. Good sheets are compared frame by
 * frame, including the values used when optional keys are absent. Bad data is checked at two
 * levels: a faulty frame is dropped with one logged line while the rest of the sheet survives, but
 * a sheet with no frames dict or an unknown format yields nothing.
 */
#include "engine/plist/SpriteSheetData.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/plist/PlistReader.h"

#include <string>

namespace qh {
namespace {

// The metadata text goes in as it is, after the frames dict, so it must bring its own key. An
// empty string leaves the key out altogether.
std::optional<SpriteSheetData> sheetFrom(const std::string& frames, const std::string& metadata) {
    std::string text = "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames + "</dict>" + metadata +
                       "</dict></plist>";
    PlistResult r = PlistReader::parse(text, "sheet.plist");
    // An ASSERT macro needs a function that returns void, so this one can only record the failure
    // and carry on.
    EXPECT_TRUE(r.ok) << r.error;
    return SpriteSheetData::fromPlist(r.root, "sheet.plist");
}

// The texture name is placed in the XML unescaped, so it must not contain characters such as & or
// <.
std::string metadata(int format, const char* texture) {
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict>";
}

void expectFrame(const SpriteSheetData& sheet, const std::string& name, Rect rect, Vec2 offset, bool rotated,
                 Size sourceSize) {
    SCOPED_TRACE(name);
    auto it = sheet.frames.find(name);
    // Leaves this helper before the end iterator is dereferenced. It returns from the helper
    // alone, so the calling test goes on to its next frame.
    ASSERT_NE(it, sheet.frames.end());
    EXPECT_EQ(it->second.rect, rect);
    EXPECT_EQ(it->second.offset, offset);
    EXPECT_EQ(it->second.rotated, rotated);
    EXPECT_EQ(it->second.sourceSize, sourceSize);
}

// Without metadata the format is 0 and the texture name is empty. This format spreads a frame over
// separate number keys instead of packing it into brace text.
TEST(SpriteSheetDataTest, Format0) {
    LogCapture capture;
    auto sheet = sheetFrom(R"(
      <key>a.png</key><dict>
        <key>x</key><integer>2</integer><key>y</key><integer>4</integer>
        <key>width</key><integer>30</integer><key>height</key><integer>40</integer>
        <key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>
        <key>originalWidth</key><integer>34</integer><key>originalHeight</key><integer>44</integer>
      </dict>
      <key>b.png</key><dict>
        <key>x</key><integer>40</integer><key>y</key><integer>0</integer>
        <key>width</key><integer>8</integer><key>height</key><integer>9</integer>
      </dict>)",
                           "");
    // The optional is dereferenced below, so the test must stop here if it is empty.
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(capture.errors().empty());
    EXPECT_EQ(sheet->format, 0);
    EXPECT_EQ(sheet->textureFileName, "");
    EXPECT_EQ(sheet->frames.size(), 2u);
    expectFrame(*sheet, "a.png", {2, 4, 30, 40}, {1.5f, -2}, false, {34, 44});
    // This frame gives no offset and no original size, so the offset is zero and the source size
    // is that of its rect, 8 by 9.
    expectFrame(*sheet, "b.png", {40, 0, 8, 9}, {0, 0}, false, {8, 9});
}

TEST(SpriteSheetDataTest, Format1And2) {
    // One set of frames serves both formats, which must give the same result. The spaces in "{ 33
    // , 44 }" are deliberate input: blanks around the numbers are accepted.
    const char* frames = R"(
      <key>hook.png</key><dict>
        <key>frame</key><string>{{10,20},{30,40}}</string>
        <key>offset</key><string>{-1.5,2}</string>
        <key>rotated</key><true/>
        <key>sourceColorRect</key><string>{{0,0},{30,40}}</string>
        <key>sourceSize</key><string>{ 33 , 44 }</string>
      </dict>
      <key>rope.png</key><dict>
        <key>frame</key><string>{{0,0},{4,5}}</string>
      </dict>)";
    for (int format : {1, 2}) {
        SCOPED_TRACE(format);
        auto sheet = sheetFrom(frames, metadata(format, "gam/hook.png"));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->format, format);
        EXPECT_EQ(sheet->textureFileName, "gam/hook.png");
        // For a rotated frame the rect keeps its width and height as written, 30 by 40, and is not
        // swapped. Rotation is reported just through the flag.
        expectFrame(*sheet, "hook.png", {10, 20, 30, 40}, {-1.5f, 2}, true, {33, 44});
        expectFrame(*sheet, "rope.png", {0, 0, 4, 5}, {0, 0}, false, {4, 5});
    }
}

// The same frame data arrives under other key names: textureRect for the rect, spriteOffset for
// the offset, spriteSourceSize for the source size and textureRotated for the flag.
TEST(SpriteSheetDataTest, Format3) {
    auto sheet = sheetFrom(R"(
      <key>gold.png</key><dict>
        <key>aliases</key><array/>
        <key>spriteOffset</key><string>{1,-1}</string>
        <key>spriteSize</key><string>{20,22}</string>
        <key>spriteSourceSize</key><string>{24,26}</string>
        <key>textureRect</key><string>{{100,50},{20,22}}</string>
        <key>textureRotated</key><false/>
      </dict>
      <key>stone.png</key><dict>
        <key>textureRect</key><string>{{1,2},{3,4}}</string>
        <key>textureRotated</key><true/>
      </dict>)",
                           metadata(3, "gold.png"));
    ASSERT_TRUE(sheet);
    expectFrame(*sheet, "gold.png", {100, 50, 20, 22}, {1, -1}, false, {24, 26});
    // With no spriteSourceSize the size comes from textureRect, 3 by 4, and it too stays unswapped
    // although the frame is rotated.
    expectFrame(*sheet, "stone.png", {1, 2, 3, 4}, {0, 0}, true, {3, 4});
}

// Brace text must match in full: a missing number, trailing characters, an unclosed brace, a
// negative size and a number that is infinite or too large are all refused. A present but broken
// optional key, such as offset, drops the frame too instead of falling back to its default.
TEST(SpriteSheetDataTest, FrameWithBadDataIsSkippedAndNamed) {
    struct Case {
        int format;
        const char* frame;
        const char* error;
    } cases[] = {
        {2, "<key>frame</key><string>{{1,2},{3}}</string>", "bad \"frame\" text \"{{1,2},{3}}\""},
        {2, "<key>frame</key><string>{{1,2},{3,4}}x</string>", "bad \"frame\" text"},
        {2, "<key>frame</key><string>{{1,2},{3,4}</string>", "bad \"frame\" text"},
        {2, "<key>frame</key><string>{{1,2},{-3,4}}</string>", "bad \"frame\" text"},
        {2, "<key>frame</key><string>{{1,2},{3,4e99}}</string>", "bad \"frame\" text"},
        {2, "<key>frame</key><string>{{a,2},{3,4}}</string>", "bad \"frame\" text"},
        {2, "<key>frame</key><string>{{1,2},{inf,4}}</string>", "bad \"frame\" text"},
        {2, "<key>frame</key><string></string>", "bad \"frame\" text \"\""},
        {2, "<key>frame</key><integer>3</integer>", "bad \"frame\" text \"3\""},
        {2, "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{1;2}</string>",
         "bad \"offset\" text \"{1;2}\""},
        {2, "<key>frame</key><string>{{1,2},{3,4}}</string><key>sourceSize</key><string>{1,2,3}</string>",
         "bad \"sourceSize\" text"},
        {2, "<key>offset</key><string>{1,2}</string>", "\"frame\" is missing"},
        {3, "<key>textureRect</key><string>{1,2,3,4}</string>", "bad \"textureRect\" text"},
        {3, "<key>textureRect</key><string>{{1,2},{3,4}}</string><key>spriteSize</key><string>{-1,2}</string>",
         "bad \"spriteSize\" text"},
        {0,
         "<key>x</key><integer>1</integer><key>y</key><integer>1</integer><key>width</key><string>abc</"
         "string>"
         "<key>height</key><integer>1</integer>",
         "\"width\" is not a number"},
        {0,
         "<key>x</key><integer>1</integer><key>width</key><integer>1</integer><key>height</key><integer>1</"
         "integer>",
         "\"y\" is missing"},
        {0,
         "<key>x</key><integer>1</integer><key>y</key><integer>1</integer><key>width</key><integer>-1</"
         "integer>"
         "<key>height</key><integer>1</integer>",
         "negative size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        LogCapture capture;
        // The good frame carries the keys of all the layouts used in the table, so it is valid
        // whichever format the case picks. A new case with another layout needs its keys added
        // here.
        std::string frames = std::string("<key>bad.png</key><dict>") + c.frame +
                             "</dict><key>good.png</key><dict>"
                             "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                             "<key>width</key><integer>1</integer><key>height</key><integer>1</integer>"
                             "<key>frame</key><string>{{0,0},{1,1}}</string>"
                             "<key>textureRect</key><string>{{0,0},{1,1}}</string></dict>";
        auto sheet = sheetFrom(frames, metadata(c.format, "t.png"));
        // One bad frame must not cost the whole sheet, so a result is still expected.
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->frames.count("bad.png"), 0u);
        EXPECT_EQ(sheet->frames.count("good.png"), 1u);
        // Exactly one line is allowed, so the good frame must log nothing and the bad one must not
        // be reported twice.
        ASSERT_EQ(capture.errors().size(), 1u);
        // A reverse search from position 0 tests for a prefix, so the line must open with the
        // sheet and the frame at fault.
        EXPECT_EQ(capture.errors()[0].rfind("sprite sheet sheet.plist: frame \"bad.png\": ", 0), 0u)
            << capture.errors()[0];
        EXPECT_NE(capture.errors()[0].find(c.error), std::string::npos) << capture.errors()[0];
    }
}

// These roots are built directly as Values, without the parser. In the last two cases the frames
// dict is present but empty, which leaves the format as the sole fault. A format of "2" given as
// text is refused although the number 2 is valid.
TEST(SpriteSheetDataTest, SheetWithoutFramesOrWithUnknownFormatGivesNothing) {
    struct Case {
        Value root;
        const char* error;
    } cases[] = {
        {Value(ValueMap{}), "sprite sheet s.plist: no \"frames\" dict"},
        {Value("text"), "sprite sheet s.plist: no \"frames\" dict"},
        {Value(ValueMap{{"frames", Value(ValueVector{})}}), "no \"frames\" dict"},
        {Value(ValueMap{{"frames", Value(ValueMap{})}, {"metadata", Value(ValueMap{{"format", Value(4)}})}}),
         "sprite sheet s.plist: unknown format \"4\""},
        {Value(ValueMap{{"frames", Value(ValueMap{})}, {"metadata", Value(ValueMap{{"format", Value("2")}})}}),
         "unknown format \"2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        LogCapture capture;
        EXPECT_FALSE(SpriteSheetData::fromPlist(c.root, "s.plist"));
        // The capture starts empty for each case, so this count covers a single conversion.
        EXPECT_EQ(capture.countErrors(c.error), 1);
    }
}

} // namespace
} // namespace qh
