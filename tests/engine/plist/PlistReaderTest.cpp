/*
 * Feeds property-list text to PlistReader and checks the Value tree that comes back as well as the
 * error text that is returned and logged. Valid inputs are compared value by value, while
 * malformed ones run through a table that pairs each text with a piece of the expected message.
 * Many of the inputs are built by one helper whose fixed header decides the line numbers those
 * messages must name. The last test takes the same route through real files in a temporary
 * directory.
 */
#include "engine/plist/PlistReader.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace qh {
namespace {

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

TEST(PlistReaderTest, ReadsEveryValueType) {
    LogCapture capture;
    PlistResult r = PlistReader::parse(wrap(R"(<dict>
  <key>name</key><string>gold &amp; stone</string>
  <key>blank</key><string> </string>
  <key>empty</key><string/>
  <key>count</key><integer>-42</integer>
  <key>plus</key><integer> +7 </integer>
  <key>speed</key><real>2.5e1</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2024-05-01T10:00:00Z</date>
  <key>blob</key><data>
    AAEC
    AwQ=
  </data>
  <key>list</key><array><integer>1</integer><string>x</string><array/></array>
  <key>nested</key><dict><key>deeper</key><dict><key>v</key><real>-0.5</real></dict></dict>
</dict>)"),
                                       "all.plist");
    // A failed ASSERT leaves the test here, so the lookups below run just on a tree that was
    // really read.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_TRUE(capture.errors().empty());
    const Value& v = r.root;
    ASSERT_EQ(v.type(), Value::Type::Map);
    EXPECT_EQ(v["name"], Value("gold & stone"));
    // A string keeps its whitespace even when it holds nothing else, unlike the integer " +7 "
    // below, which is read as 7 despite its spaces and sign.
    EXPECT_EQ(v["blank"], Value(" "));
    EXPECT_EQ(v["empty"], Value(""));
    EXPECT_EQ(v["count"], Value(-42));
    EXPECT_EQ(v["plus"], Value(7));
    EXPECT_EQ(v["speed"], Value(25.0));
    EXPECT_EQ(v["on"], Value(true));
    EXPECT_EQ(v["off"], Value(false));
    EXPECT_EQ(v["when"], Value("2024-05-01T10:00:00Z"));
    // Data stays base64 text and is not turned into bytes. The line breaks and indentation inside
    // the element are dropped, so "AAEC" and "AwQ=" join into one string.
    EXPECT_EQ(v["blob"], Value("AAECAwQ="));
    EXPECT_EQ(v["list"], Value(ValueVector{Value(1), Value("x"), Value(ValueVector{})}));
    EXPECT_EQ(v["nested"]["deeper"]["v"], Value(-0.5));
}

TEST(PlistReaderTest, RootMayBeAnyValue) {
    // The CDATA section holds one space, which is ignored between array items, so the list has a
    // single element. Text that is not blank fails there, as the "text in array" case further down
    // shows.
    PlistResult r = PlistReader::parse(wrap("<array><string>a</string><![CDATA[ ]]></array>"), "list.plist");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.root, Value(ValueVector{Value("a")}));
    // Plain text and CDATA join into one string, and the <b> inside the CDATA is mere characters.
    // A real child element in a string is an error.
    r = PlistReader::parse(wrap("<string>a<![CDATA[<b>]]>c</string>"), "s.plist");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.root, Value("a<b>c"));
}

TEST(PlistReaderTest, IntegerOutsideIntRangeBecomesRealWithErrorLine) {
    LogCapture capture;
    // The first two numbers are the limits of a 32-bit int and stay integers. The third is 2 to
    // the power 53, which a double holds exactly, so it can be compared without a tolerance.
    PlistResult r = PlistReader::parse(wrap("<array><integer>2147483647</integer><integer>-2147483648</integer>"
                                            "<integer>9007199254740992</integer></array>"),
                                       "big.plist");
    ASSERT_TRUE(r.ok) << r.error;
    const ValueVector& items = r.root.asVector();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], Value(2147483647));
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(items[1], Value(-2147483647 - 1));
    EXPECT_EQ(items[2], Value(9007199254740992.0));
    // A count of one shows that the two limits log nothing. The result is still ok, so a logged
    // line does not by itself mean that parsing failed.
    EXPECT_EQ(capture.countErrors("plist big.plist: line 4"), 1);
    EXPECT_EQ(capture.countErrors("outside int range"), 1);
}

// Opens all arrays before closing them, so a depth of 2 gives "<array><array></array></array>".
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

TEST(PlistReaderTest, NestingIsBounded) {
    PlistResult r = PlistReader::parse(wrap(nested(PlistReader::kMaxDepth)), "deep.plist");
    EXPECT_TRUE(r.ok) << r.error;
    r = PlistReader::parse(wrap(nested(PlistReader::kMaxDepth + 1)), "deep.plist");
    EXPECT_FALSE(r.ok);
    // The limit is spelled out here and again in the "too deep" case, which nests 65 arrays. A
    // change to kMaxDepth needs both updated.
    EXPECT_NE(r.error.find("nested deeper than 64"), std::string::npos) << r.error;
    // Far beyond any limit: must fail cleanly, not exhaust the stack.
    r = PlistReader::parse(wrap(nested(200000)), "abyss.plist");
    EXPECT_FALSE(r.ok);
}

TEST(PlistReaderTest, MalformedInputsFailWithOneLineNamingFileAndPlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"unclosed tag", wrap("<dict><key>a</key><string>x</dict>"),
         "plist bad.plist: line 4, column 30: malformed XML: Start-end tags mismatch"},
        {"empty text", "", "plist bad.plist: line 1, column 1: malformed XML: No document element found"},
        {"not XML", "garbage", "malformed XML"},
        {"key without value at end", wrap("<dict><key>a</key><integer>1</integer><key>lonely</key></dict>"),
         "plist bad.plist: line 4, column 39: <key> \"lonely\" has no value"},
        {"key followed by key", wrap("<dict><key>a</key>\n<key>b</key><true/></dict>"),
         "line 4, column 7: <key> \"a\" has no value"},
        {"value without key", wrap("<dict><true/></dict>"), "line 4, column 7: <true> in <dict> without a <key>"},
        {"wrong root", "<root><dict/></root>",
         "plist bad.plist: line 1, column 1: root element is <root>, expected <plist>"},
        {"empty plist", "<plist version=\"1.0\"/>", "<plist> holds no value"},
        {"two values", wrap("<dict/><dict/>"), "<plist> holds more than one value"},
        {"two roots", "<plist><dict/></plist><plist/>", "more than one root element"},
        {"unknown element", wrap("<dict><key>a</key><color>red</color></dict>"),
         "line 4, column 19: unknown element <color>"},
        {"key outside dict", wrap("<array><key>a</key></array>"), "<key> outside a <dict>"},
        {"element in string", wrap("<string>a<b/></string>"), "element <b> inside <string>"},
        {"text in dict", wrap("<dict>stray</dict>"), "text \"stray\" inside <dict>"},
        {"text in array", wrap("<array>stray</array>"), "text \"stray\" inside <array>"},
        {"text in plist", wrap("stray<dict/>"), "text \"stray\" inside <plist>"},
        {"integer with junk", wrap("<integer>12abc</integer>"), "<integer> \"12abc\" is not a whole number"},
        {"integer as real", wrap("<integer>1.5</integer>"), "<integer> \"1.5\" is not a whole number"},
        {"empty integer", wrap("<integer/>"), "<integer> \"\" is not a whole number"},
        {"double sign", wrap("<integer>+-3</integer>"), "is not a whole number"},
        {"huge integer", wrap("<integer>1" + std::string(400, '0') + "</integer>"), "is out of range"},
        {"real with junk", wrap("<real>1.0f</real>"), "<real> \"1.0f\" is not a number"},
        {"real overflow", wrap("<real>1e999</real>"), "<real> \"1e999\" is out of range"},
        {"real nan", wrap("<real>nan</real>"), "<real> \"nan\" is not a finite number"},
        {"too deep", wrap(nested(65)), "containers nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the count of one line below from including errors of
        // earlier cases.
        LogCapture capture;
        PlistResult r = PlistReader::parse(c.text, "bad.plist");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.root.isNone());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.error.rfind("plist bad.plist: ", 0), 0u) << r.error;
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_EQ(capture.errors()[0], r.error);
    }
}

TEST(PlistReaderTest, ReadsFilesAndNamesUnreadableOnes) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qh_plist_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string good = (dir / "good.plist").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(good) << wrap("<dict><key>n</key><integer>3</integer></dict>");

    PlistResult r = PlistReader::readFile(good);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.root["n"], Value(3));

    struct Case {
        std::string path;
        const char* error;
    } cases[] = {
        {(dir / "missing.plist").string(), "cannot read file: No such file or directory"},
        {dir.string(), "cannot read file: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        r = PlistReader::readFile(c.path);
        EXPECT_FALSE(r.ok);
        // The whole message is compared, including the system's own wording for the failure, so
        // both the path and the reason must match exactly.
        EXPECT_EQ(r.error, "plist " + c.path + ": " + c.error);
        EXPECT_EQ(capture.countErrors(c.path), 1);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qh
