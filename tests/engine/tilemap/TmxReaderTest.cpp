/*
 * Feeds TMX text and files to TmxReader and checks both the TileMap that comes back and the error
 * lines logged on the way. Inline documents go through parse(), whose second argument is the name
 * the messages cite; temporary and fixture files go through read(). A bad number reads as 0 and a
 * bad layer, chunk or cell is dropped with a message, while text that is no well-formed <map>
 * document gives null. The expected lines and columns are counted in the literals, so even a
 * change of white space in a literal can move them. TmxReaderFileTest sets the search path that
 * lets the fixture maps be read by relative name.
 */
#include "engine/tilemap/TmxReader.h"
#include "engine/tilemap/TmxFile.h"
#include "engine/tilemap/TileMapNode.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/EngineTest.h"
#include "support/TempDirectory.h"
#include "support/TestData.h"

#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qh {
namespace {

// What the editor writes for a map that holds every kind of layer; what the game does not use
// (image layers, editor settings, a tile's collision shapes) must load without a word.
const char* kEveryLayerKind = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="25" height="15" tilewidth="32" tileheight="32" infinite="0" nextlayerid="9" nextobjectid="7">
 <editorsettings><export target="gate1.json" format="json"/></editorsettings>
 <properties>
  <property name="gate" type="int" value="3"/>
  <property name="title" value="Gold rush"/>
 </properties>
 <tileset firstgid="1" name="ground" tilewidth="32" tileheight="32" tilecount="4" columns="2">
  <image source="ground.png" width="64" height="64"/>
  <tile id="1">
   <properties><property name="solid" type="bool" value="true"/></properties>
   <objectgroup draworder="index" id="2" name="collision">
    <object id="1" x="0" y="0" width="32" height="16"/>
   </objectgroup>
  </tile>
 </tileset>
 <layer id="1" name="ground csv" width="3" height="2">
  <data encoding="csv">
1,2,0,
0,4,1
</data>
 </layer>
 <layer id="2" name="ground b64" width="2" height="1" opacity="0.5">
  <data encoding="base64" compression="zlib">eJxjZmBgYAFiAAAwAAg=</data>
 </layer>
 <layer id="3" name="plain" width="1" height="1">
  <data><tile gid="1"/></data>
 </layer>
 <imagelayer id="4" name="sky" offsetx="0" offsety="-10">
  <image source="sky.png" width="800" height="480"/>
 </imagelayer>
 <objectgroup id="5" name="movers" color="#ff0000">
  <properties><property name="speed" type="float" value="1.5"/></properties>
  <object id="1" name="gold" type="Gold" x="100" y="200.5" width="40" height="30">
   <properties>
    <property name="value" type="int" value="500"/>
   </properties>
  </object>
  <object id="2" name="spot" x="10" y="20"><point/></object>
  <object id="3" name="zone" x="0" y="0" width="10" height="10"><ellipse/></object>
  <object id="4" name="path" x="5" y="5"><polyline points="0,0 10,10 20,0"/></object>
  <object id="5" name="sign" x="1" y="2" width="50" height="20"><text wrap="1">Hello</text></object>
 </objectgroup>
 <group id="6" name="decor" offsetx="0" offsety="0">
  <layer id="7" name="inner tiles" width="1" height="1"><data encoding="csv">0</data></layer>
  <group id="8" name="deeper">
   <objectgroup id="9" name="gates">
    <object id="6" name="exit" class="Gate" x="700" y="400" width="64" height="80"/>
   </objectgroup>
  </group>
 </group>
</map>
)";

// Runs the whole sample through parse() and then picks it apart: map attributes first, then tile
// layers, then object groups. The ASSERT lines guard the indexing and the pointers after them,
// since going on after a wrong count or a null would crash the test program instead of failing one
// test.
TEST(TmxReaderTest, MapWithEveryLayerKindLoadsItsTileLayersAndObjectGroups) {
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::parse(kEveryLayerKind, "gate1.tmx");
    ASSERT_TRUE(map);
    // GoogleTest evaluates what is streamed after a check only if the check fails, so errors()[0]
    // is never read from an empty list.
    EXPECT_TRUE(capture.errors().empty()) << capture.errors()[0];
    EXPECT_EQ(map->orientation(), "orthogonal");
    EXPECT_EQ(map->width(), 25);
    EXPECT_EQ(map->height(), 15);
    EXPECT_EQ(map->tileWidth(), 32);
    EXPECT_EQ(map->tileHeight(), 32);
    EXPECT_EQ(map->property("gate"), Value(3));
    EXPECT_EQ(map->property("title"), Value("Gold rush"));
    // A property the map does not have reads as a none Value; asking for it is no error.
    EXPECT_TRUE(map->property("missing").isNone());

    // Tile layers come out as one flat list in document order. "inner tiles" sits inside the group
    // "decor" and still counts as the fourth, while the image layer adds nothing.
    ASSERT_EQ(map->tileLayers().size(), 4u);
    const char* layerNames[] = {"ground csv", "ground b64", "plain", "inner tiles"};
    for (size_t i = 0; i < std::size(layerNames); ++i) EXPECT_EQ(map->tileLayers()[i].name(), layerNames[i]);
    const TileLayer* b64 = map->tileLayer("ground b64");
    ASSERT_NE(b64, nullptr);
    EXPECT_FLOAT_EQ(b64->opacity(), 0.5f);
    // The two ids come from the compressed data, so they show that base64 and zlib were both
    // undone; "plain" below covers the form with one <tile> element per cell.
    EXPECT_EQ(b64->gidAt(0, 0), 3u);
    EXPECT_EQ(b64->gidAt(1, 0), 4u);
    EXPECT_EQ(map->tileLayer("plain")->gidAt(0, 0), 1u);
    // Tile properties are looked up by global id, not by the id inside the tileset: firstgid 1
    // plus the local id 1 of the solid tile gives 2.
    EXPECT_EQ(map->tileProperties(2).at("solid"), Value(true));

    // The tileset's per-tile collision group is not a map layer.
    ASSERT_EQ(map->objectGroups().size(), 2u);
    // Both lookups give null, for the name used only inside the tileset and for one used nowhere,
    // so callers have to check the result of objectGroup().
    EXPECT_EQ(map->objectGroup("collision"), nullptr);
    EXPECT_EQ(map->objectGroup("nope"), nullptr);

    const TileMapObjectGroup* movers = map->objectGroup("movers");
    ASSERT_NE(movers, nullptr);
    EXPECT_EQ(movers->property("speed"), Value(1.5));
    // The point, ellipse, polyline and text objects all count as objects beside the plain
    // rectangle; their shape elements neither drop them nor log anything.
    ASSERT_EQ(movers->objects().size(), 5u);
    const TileMapObject& gold = movers->objects()[0];
    EXPECT_EQ(gold.id, 1);
    EXPECT_EQ(gold.name, "gold");
    EXPECT_EQ(gold.type, "Gold");
    EXPECT_FLOAT_EQ(gold.x, 100);
    EXPECT_FLOAT_EQ(gold.y, 200.5f);
    EXPECT_FLOAT_EQ(gold.width, 40);
    EXPECT_FLOAT_EQ(gold.height, 30);
    EXPECT_EQ(gold.property("value"), Value(500));
    // A point object states no size and no type. Missing attributes read as 0 and as an empty
    // string, without a message.
    const TileMapObject& spot = movers->objects()[1];
    EXPECT_EQ(spot.name, "spot");
    EXPECT_EQ(spot.type, "");
    EXPECT_FLOAT_EQ(spot.width, 0);
    EXPECT_FLOAT_EQ(spot.height, 0);
    EXPECT_TRUE(spot.properties.empty());

    // "gates" lies two groups deep, in "deeper" within "decor", yet the map finds it directly by
    // name: nesting does not show in the lookup.
    const TileMapObjectGroup* gates = map->objectGroup("gates");
    ASSERT_NE(gates, nullptr);
    ASSERT_EQ(gates->objects().size(), 1u);
    EXPECT_EQ(gates->objects()[0].name, "exit");
    // This object carries class= where "gold" carries type=; both end up in the same field.
    EXPECT_EQ(gates->objects()[0].type, "Gate");
}

// Puts one property of each kind on a single object and compares the values read. A property with
// no value attribute takes its element text, as "text" and "text int" do, and of two properties
// with the same name the later one wins.
TEST(TmxReaderTest, TypedProperties) {
    std::unique_ptr<TileMap> map = TmxReader::parse(R"(<map width="1" height="1"><objectgroup name="g"><object id="1">
  <properties>
   <property name="s" type="string" value="hook"/>
   <property name="untyped" value="42"/>
   <property name="i" type="int" value="-7"/>
   <property name="f" type="float" value="2.25"/>
   <property name="whole float" type="float" value="3"/>
   <property name="yes" type="bool" value="true"/>
   <property name="no" type="bool" value="false"/>
   <property name="color" type="color" value="#ff00ff00"/>
   <property name="file" type="file" value="../sounds/hit.ogg"/>
   <property name="target" type="object" value="12"/>
   <property name="empty" value=""/>
   <property name="text">line one
line two</property>
   <property name="text int" type="int">17</property>
   <property name="dup" value="first"/>
   <property name="dup" value="second"/>
  </properties>
</object></objectgroup></map>)",
                                                    "props.tmx");
    ASSERT_TRUE(map);
    const TileMapObject& o = map->objectGroup("g")->objects().at(0);
    // The color, file and object kinds are expected as plain strings, so the object reference "12"
    // is not turned into a number. An untyped 42 stays text as well: only the stated type decides,
    // never the look of the value.
    struct Case {
        const char* name;
        Value expected;
    } cases[] = {
        {"s", Value("hook")},    {"untyped", Value("42")},      {"i", Value(-7)},
        {"f", Value(2.25)},      {"whole float", Value(3.0)},   {"yes", Value(true)},
        {"no", Value(false)},    {"color", Value("#ff00ff00")}, {"file", Value("../sounds/hit.ogg")},
        {"target", Value("12")}, {"empty", Value("")},          {"text", Value("line one\nline two")},
        {"text int", Value(17)}, {"dup", Value("second")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.property(c.name), c.expected);
        // The type is compared besides the value, so "whole float" has to hold a float and not the
        // int 3, whatever the equality of Value makes of the two.
        EXPECT_EQ(o.property(c.name).type(), c.expected.type());
    }
}

// When an object has both attributes, type wins over class: object 3 reads as "Old", not "New".
// With neither, the type is empty.
TEST(TmxReaderTest, TypeComesFromTypeOrClass) {
    std::unique_ptr<TileMap> map = TmxReader::parse(R"(<map><objectgroup name="g">
  <object id="1" type="Stone"/>
  <object id="2" class="Diamond"/>
  <object id="3" type="Old" class="New"/>
  <object id="4"/>
</objectgroup></map>)",
                                                    "types.tmx");
    ASSERT_TRUE(map);
    const auto& objects = map->objectGroup("g")->objects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0].type, "Stone");
    EXPECT_EQ(objects[1].type, "Diamond");
    EXPECT_EQ(objects[2].type, "Old");
    EXPECT_EQ(objects[3].type, "");
}

// Game y is the map's height in pixels less the editor's y. The height is 15 rows of 32, which is
// 480, so the editor's top edge 0 maps to 480 and its bottom edge 480 maps to 0.
TEST(TmxReaderTest, ConvertsEditorYDownToGameYUp) {
    std::unique_ptr<TileMap> map = TmxReader::parse(R"(<map width="25" height="15" tilewidth="32" tileheight="32">
  <objectgroup name="g"><object id="1" x="64" y="100" width="40" height="50"/></objectgroup></map>)",
                                                    "coords.tmx");
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->heightInPixels(), 480);
    EXPECT_FLOAT_EQ(map->toGameY(0), 480);
    EXPECT_FLOAT_EQ(map->toGameY(480), 0);
    const TileMapObject& o = map->objectGroup("g")->objects().at(0);
    // The editor's y is the rectangle's top edge.
    EXPECT_FLOAT_EQ(map->toGameY(o.y), 380);
    // The bottom edge is at 100 + 50 = 150 in the editor and so at 480 - 150 = 330 in the game.
    // That is below the top edge's 380, so the lower left corner has to be worked out from y +
    // height.
    EXPECT_FLOAT_EQ(map->toGameY(o.y + o.height), 330);
}

// Gives each number a different fault and checks that it reads as 0, that its neighbours keep
// their values, and that every fault has its own message with line, column and owner. A number has
// to be valid as a whole: "32.5" is not cut to 32, nor "1.5.2" to 1.5.
TEST(TmxReaderTest, BadNumbersAreNamedAndReadAsZero) {
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::parse(R"(<map width="abc" height="10" tilewidth="32.5" tileheight="32">
<objectgroup name="g">
  <object id="3" name="coin" x="1e99" y="20" width="abc" height="7"/>
  <object id="x9" x="5"/>
  <object id="5" x="nan" y="">
   <properties>
    <property name="n" type="int" value="twelve"/>
    <property name="big" type="int" value="99999999999"/>
    <property name="f" type="float" value="1.5.2"/>
    <property name="b" type="bool" value="maybe"/>
    <property type="int" value="1"/>
   </properties>
  </object>
</objectgroup></map>)",
                                                    "bad.tmx");
    ASSERT_TRUE(map);
    // A map width that reads as 0 does not stop the load. This map has no tile layers, and the
    // list below holds no complaint about its size.
    EXPECT_EQ(map->width(), 0);
    EXPECT_EQ(map->height(), 10);
    EXPECT_EQ(map->tileWidth(), 0);
    const auto& objects = map->objectGroup("g")->objects();
    ASSERT_EQ(objects.size(), 3u);
    // The value 1e99 is well formed but beyond the range of a float, so it counts as no number and
    // does not become infinity.
    EXPECT_FLOAT_EQ(objects[0].x, 0);
    EXPECT_FLOAT_EQ(objects[0].y, 20);
    EXPECT_FLOAT_EQ(objects[0].width, 0);
    EXPECT_FLOAT_EQ(objects[0].height, 7);
    // The id falls back to 0, but the message for this object still shows the text "x9", so the
    // place can be found in the file. Its y is missing altogether and gives no message, unlike the
    // empty y of the third object.
    EXPECT_EQ(objects[1].id, 0);
    EXPECT_FLOAT_EQ(objects[1].x, 5);
    EXPECT_EQ(objects[2].property("n"), Value(0));
    // 99999999999 does not fit a 32-bit int; it becomes 0 rather than a wrapped or clamped value.
    EXPECT_EQ(objects[2].property("big"), Value(0));
    EXPECT_EQ(objects[2].property("f"), Value(0.0));
    EXPECT_EQ(objects[2].property("b"), Value(false));
    // Five properties are written and four kept. One with a bad value stays under its name with
    // the fallback of its type, while the one without a name has no key to be stored under and is
    // dropped.
    EXPECT_EQ(objects[2].properties.size(), 4u);

    // These are in document order. An object is named by its id, followed by its quoted name if it
    // has one, and a property is reported at the position of its own element rather than at the
    // object's.
    const char* expected[] = {
        "tmx bad.tmx: line 1, column 1: map: attribute width=\"abc\" is not a whole number; using 0",
        "tmx bad.tmx: line 1, column 1: map: attribute tilewidth=\"32.5\" is not a whole number; using 0",
        "tmx bad.tmx: line 3, column 3: object 3 \"coin\": attribute x=\"1e99\" is not a number; using 0",
        "tmx bad.tmx: line 3, column 3: object 3 \"coin\": attribute width=\"abc\" is not a number; using 0",
        "tmx bad.tmx: line 4, column 3: object x9: attribute id=\"x9\" is not a whole number; using 0",
        "tmx bad.tmx: line 5, column 3: object 5: attribute x=\"nan\" is not a number; using 0",
        "tmx bad.tmx: line 5, column 3: object 5: attribute y=\"\" is not a number; using 0",
        "tmx bad.tmx: line 7, column 5: object 5: property \"n\": int value \"twelve\" is not a whole "
        "number; using 0",
        "tmx bad.tmx: line 8, column 5: object 5: property \"big\": int value \"99999999999\" is not a whole "
        "number; using 0",
        "tmx bad.tmx: line 9, column 5: object 5: property \"f\": float value \"1.5.2\" is not a number; "
        "using 0",
        "tmx bad.tmx: line 10, column 5: object 5: property \"b\": bool value \"maybe\" is not true or "
        "false; using false",
        "tmx bad.tmx: line 11, column 5: object 5: property without a name; skipped",
    };
    // Comparing the count first keeps the loop inside both lists, and makes an extra message fail
    // the test just as a missing one does.
    ASSERT_EQ(capture.errors().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(capture.errors()[i], expected[i]);
}

// Three texts are not well-formed XML and one is well formed with the wrong root. Each gives null
// and one message. The position is where the parser stopped: in <map width=1/> the unquoted 1 is
// the twelfth character, hence column 12.
TEST(TmxReaderTest, BadDocumentsGiveNoMapAndNameTheFile) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"unclosed tag", "<map width=\"1\">\n<objectgroup name=\"g\">\n</map>",
         "tmx broken.tmx: line 3, column 3: malformed XML: Start-end tags mismatch"},
        {"bad attribute quoting", "<map width=1/>", "tmx broken.tmx: line 1, column 12: malformed XML"},
        {"empty", "", "tmx broken.tmx: line 1, column 1: malformed XML: No document element found"},
        {"wrong root", "<?xml version=\"1.0\"?>\n<tileset name=\"t\"/>",
         "tmx broken.tmx: line 2, column 1: root element is <tileset>, expected <map>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        EXPECT_EQ(TmxReader::parse(c.text, "broken.tmx"), nullptr);
        ASSERT_EQ(capture.errors().size(), 1u);
        // rfind() with position 0 can match only at the very start, so this is a prefix test. It
        // leaves free whatever follows the expected part, such as the parser's wording in the
        // quoting case, and prints the whole message on failure.
        EXPECT_EQ(capture.errors()[0].rfind(c.error, 0), 0u) << capture.errors()[0];
    }
}

// Writes the sample to disk and reads it back, then asks for a file that was never written. The
// second read has to give null and name the full path.
TEST(TmxReaderTest, LoadsFilesAndNamesMissingOnes) {
    TempDirectory dir("qh-tmx");
    std::string path = dir.file("gate1.tmx");
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before read() opens the file. With a named stream, part of it could still be in the
    // buffer.
    std::ofstream(path) << kEveryLayerKind;

    std::unique_ptr<TileMap> map = TmxReader::read(path);
    ASSERT_TRUE(map);
    EXPECT_NE(map->objectGroup("gates"), nullptr);

    LogCapture capture;
    std::string missing = dir.file("gate99.tmx");
    EXPECT_EQ(TmxReader::read(missing), nullptr);
    EXPECT_EQ(capture.countErrors("tmx " + missing + ": file not found"), 1);
}

// Tests both sides of the limit: a file of exactly kMaxTextBytes loads and one byte more is
// refused. The two files hold the same map, so the size alone decides.
TEST(TmxReaderTest, FilesAreReadUpToTheCapAndRefusedPastIt) {
    TempDirectory dir("qh-tmx");
    struct Case {
        size_t bytes;
        bool loads;
    } cases[] = {{TmxFile::kMaxTextBytes, true}, {TmxFile::kMaxTextBytes + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string path = dir.file("padded.tmx");
        std::string text = kEveryLayerKind;
        // Trailing spaces after the root element are legal XML, so the padding changes the length
        // without changing the document.
        text.resize(c.bytes, ' ');
        // Binary mode keeps the byte count exact; in text mode Windows would write each newline as
        // two bytes and push the first case over the limit. Opening the file again also empties
        // what the case before left there.
        std::ofstream(path, std::ios::binary) << text;
        LogCapture capture;
        EXPECT_EQ(TmxReader::read(path) != nullptr, c.loads);
        EXPECT_EQ(capture.countErrors("tmx " + path + ": larger than 16 MiB; not read"), c.loads ? 0 : 1);
    }
}

// A group at the deepest allowed level is still read, and anything nested deeper is left out with
// a message while the map itself loads. The limit keeps a hostile depth from turning into equally
// deep work in the reader.
TEST(TmxReaderTest, DeepGroupNestingIsBounded) {
    // Everything is written on one line, so the column in a message tells the depth. A depth of 1
    // gives <map><group><objectgroup name="bottom"/></group></map>.
    auto nested = [](int depth) {
        std::string s = "<map>";
        for (int i = 0; i < depth; ++i) s += "<group>";
        s += "<objectgroup name=\"bottom\"/>";
        for (int i = 0; i < depth; ++i) s += "</group>";
        return s + "</map>";
    };
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::parse(nested(TmxReader::kMaxGroupDepth), "deep.tmx");
    ASSERT_TRUE(map);
    EXPECT_NE(map->objectGroup("bottom"), nullptr);
    // This has to be checked before the second parse, because the same capture goes on to collect
    // that document's message.
    EXPECT_TRUE(capture.errors().empty());

    map = TmxReader::parse(nested(100000), "abyss.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->objectGroup("bottom"), nullptr);
    // <map> takes 5 characters and 64 groups take 7 each, 453 in all, so column 454 is the start
    // of the 65th group. It is reported once, not once for each of the thousands of levels below
    // it.
    EXPECT_EQ(capture.countErrors("tmx abyss.tmx: line 1, column 454: group layers nested deeper than 64"), 1);
}

class TmxReaderFileTest : public EngineTest {
protected:
    // The base sets up the engine first; the one search path then makes a name such as
    // "tmx/infinite.tmx" resolve inside the test data.
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({testDataDir()});
    }
};

// The layer's cells are addressed by map coordinates, which can be negative, and not by an index
// counted from the layer's corner. The origin is the smallest chunk corner, and cells that no
// chunk covers read as 0.
TEST_F(TmxReaderFileTest, InfiniteMapsPlaceTheirChunksAroundTheOrigin) {
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::read("tmx/infinite.tmx");
    ASSERT_TRUE(map);
    EXPECT_TRUE(capture.errors().empty()) << capture.errors()[0];
    EXPECT_TRUE(map->isInfinite());
    const TileLayer* world = map->tileLayer("world");
    ASSERT_NE(world, nullptr);
    // Chunks at (-4, -2) and (4, 2), each 4 x 2: their bounding box.
    EXPECT_EQ(world->originX(), -4);
    EXPECT_EQ(world->originY(), -2);
    // Across, the chunks reach from -4 to 4 + 4 = 8, which is 12 columns; down, from -2 to 2 + 2 =
    // 4, which is 6 rows.
    EXPECT_EQ(world->width(), 12);
    EXPECT_EQ(world->height(), 6);
    // The first five cells are filled. Of the empty ones, (0, 0) lies in the gap between the
    // chunks, (-3, -2) inside a chunk, and (8, 3) and (-5, -2) one step outside the box. Reading
    // outside gives 0 instead of failing.
    struct Case {
        int x, y;
        uint32_t raw;
    } cases[] = {
        {-4, -2, 1}, {-1, -2, 2}, {-1, -1, 3}, {4, 2, 4},   {7, 3, 0x80000001},
        {0, 0, 0},   {-3, -2, 0}, {8, 3, 0},   {-5, -2, 0}, {100, -100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(world->cell(c.x, c.y), c.raw) << c.x << ", " << c.y;
    // cell() keeps the top bit that is stored along with the id, and gidAt() takes it off:
    // 0x80000001 becomes 1.
    EXPECT_EQ(world->gidAt(7, 3), 1u);
}

// The limit on cells holds for the map as a whole besides the one for each layer: 4 x 1048576 =
// 4194304. Layers are taken in document order until the next would go past it, so the earlier ones
// stay.
TEST_F(TmxReaderFileTest, LayersBeyondTheCapsAreSkippedAndNamed) {
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::read("tmx/huge.tmx");
    ASSERT_TRUE(map);
    // Four layers of the largest size fill the map's budget; the fifth is refused.
    ASSERT_EQ(map->tileLayers().size(), 4u);
    EXPECT_EQ(map->tileLayers()[3].name(), "huge4");
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0], "tmx tmx/huge.tmx: line 16, column 2: layer \"huge5\": the tile layers would "
                                   "hold more than 4194304 cells in all; skipped");
}

// A map with an 8 x 8 tileset of four tiles; `body` follows on the second line.
std::string tiledMap(const std::string& mapAttributes, const std::string& body) {
    return "<map " + mapAttributes +
           "><tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" "
           "tilecount=\"4\" columns=\"2\"><image source=\"t.png\" width=\"16\" height=\"16\"/></tileset>\n" +
           body + "</map>";
}

// In each case a single size is wrong, or the data is missing. The map still comes back, without
// tile layers and with exactly one message.
TEST(TmxReaderTest, BadSizesAreRefusedAndNamed) {
    const std::string fine = "width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"";
    // A layer that states no size takes the map's, so these two ids fill a map of 2 x 1 and only
    // the map's own attributes can spoil the first two cases.
    const std::string layer = "<layer name=\"l\"><data encoding=\"csv\">1,2</data></layer>";
    // The cell count is worked out without overflow: 100000 x 100000 is reported as 10000000000,
    // which a 32-bit product would wrap. The distant chunks span x from -100000 to 100000 and y
    // from 0 to 100, so 200001 x 101 = 20200101 cells for just two tiles.
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"zero tile width", tiledMap("width=\"2\" height=\"1\" tilewidth=\"0\" tileheight=\"8\"", layer),
         "tmx sizes.tmx: line 1, column 1: map: tile size 0 x 8 is not positive; tile layers skipped"},
        {"negative map width", tiledMap("width=\"-2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"", layer),
         "tmx sizes.tmx: line 1, column 1: map: size -2 x 1 tiles is not positive; tile layers skipped"},
        {"zero layer height", tiledMap(fine, "<layer name=\"l\" width=\"2\" height=\"0\"><data/></layer>"),
         "tmx sizes.tmx: line 2, column 1: layer \"l\": size 2 x 0 tiles is not positive; skipped"},
        {"absurd layer", tiledMap(fine, "<layer name=\"l\" width=\"100000\" height=\"100000\"><data/></layer>"),
         "tmx sizes.tmx: line 2, column 1: layer \"l\": 10000000000 cells, more than the 1048576 a layer may "
         "have; skipped"},
        {"layer without data", tiledMap(fine, "<layer name=\"l\"/>"),
         "tmx sizes.tmx: line 2, column 1: layer \"l\": no <data>; skipped"},
        {"infinite chunks too far apart",
         tiledMap("infinite=\"1\" " + fine,
                  "<layer name=\"l\"><data encoding=\"csv\"><chunk x=\"-100000\" y=\"0\" width=\"1\" "
                  "height=\"1\">1"
                  "</chunk><chunk x=\"100000\" y=\"100\" width=\"1\" height=\"1\">1</chunk></data></layer>"),
         "tmx sizes.tmx: line 2, column 1: layer \"l\": 20200101 cells, more than the 1048576 a layer may "
         "have; "
         "skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::parse(c.text, "sizes.tmx");
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->tileLayers().empty());
        // A fault in the map's size is told once for the map and not repeated for the layer that
        // is skipped because of it.
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_EQ(capture.errors()[0], c.error);
    }
}

// Four chunks, of which only the first is sound: the second has too few ids, the third no width,
// and the fourth lies close to the largest int. The layer survives, so the far chunk cannot have
// counted towards its bounding box; its two billion rows would have broken the limit on cells.
TEST(TmxReaderTest, ABadChunkIsSkippedAndTheRestOfItsLayerKept) {
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::parse(
        tiledMap("infinite=\"1\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"",
                 "<layer name=\"l\"><data encoding=\"csv\">\n"
                 "<chunk x=\"0\" y=\"0\" width=\"2\" height=\"1\">1,2</chunk>\n"
                 "<chunk x=\"0\" y=\"1\" width=\"2\" height=\"1\">3</chunk>\n"
                 "<chunk x=\"5\" y=\"5\" width=\"0\" height=\"1\"></chunk>\n"
                 "<chunk x=\"0\" y=\"2147483600\" width=\"1\" height=\"1\">1</chunk>\n"
                 "</data></layer>"),
        "chunks.tmx");
    ASSERT_TRUE(map);
    const TileLayer* layer = map->tileLayer("l");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->gidAt(1, 0), 2u);
    // The short chunk did hold an id for this cell, 3, but a chunk with the wrong number of ids is
    // dropped whole rather than filled in part.
    EXPECT_EQ(layer->gidAt(0, 1), 0u);
    const char* expected[] = {
        "tmx chunks.tmx: line 5, column 1: layer \"l\": chunk of 0 x 1 tiles at 5, 5; skipped",
        "tmx chunks.tmx: line 6, column 1: layer \"l\": chunk of 1 x 1 tiles at 0, 2147483600; skipped",
        "tmx chunks.tmx: line 4, column 1: layer \"l\": chunk at 0, 1: tile data holds 1 ids, expected 2; "
        "skipped",
    };
    ASSERT_EQ(capture.errors().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(capture.errors()[i], expected[i]);
}

// An id is matched against the tilesets without its high flag bits. 2147483652 is 0x80000004, tile
// 4 with a flag, and is kept; 2147483653 is the same flag with tile 5, which does not exist, so
// that cell is emptied completely, flag included.
TEST(TmxReaderTest, TileIdsBeyondEveryTilesetLeaveTheirCellsEmpty) {
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::parse(
        tiledMap("width=\"4\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"",
                 "<layer name=\"l\"><data encoding=\"csv\">1,99,4,0,\n5,2147483652,2147483653,268435458</data>"
                 "</layer>"),
        "ids.tmx");
    ASSERT_TRUE(map);
    const TileLayer* layer = map->tileLayer("l");
    ASSERT_NE(layer, nullptr);
    const uint32_t expected[] = {1, 0, 4, 0, 0, 0x80000004, 0, 0x10000002};
    // The ids run row by row in a layer 4 wide, so index 5 is column 1, row 1.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(layer->cell(i % 4, i / 4), expected[i]) << i;
    // The flag in 0x10000002 is masked off as well, leaving tile 2.
    EXPECT_EQ(layer->gidAt(3, 1), 2u);
    // One message covers the whole layer: it counts the misses, here 99, 5 and 2147483653, and
    // shows just the first. A layer full of bad ids therefore cannot flood the log.
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0], "tmx ids.tmx: line 2, column 1: layer \"l\": 3 tile ids match no tile of any "
                                   "tileset (the first, 99, at column 1, row 0); those cells are empty");
}

// Offsets add up, opacities multiply and a hidden group hides what is in it, however deep. An
// attribute that is not given leaves the inherited value as it is.
TEST(TmxReaderTest, GroupLayersHandTheirOffsetOpacityAndVisibilityDown) {
    std::unique_ptr<TileMap> map = TmxReader::parse(
        tiledMap("width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"",
                 "<group offsetx=\"10\" offsety=\"5\" opacity=\"0.5\">"
                 "<group offsetx=\"1\" visible=\"0\"><layer name=\"in\" offsety=\"2\" opacity=\"0.5\">"
                 "<data encoding=\"csv\">1</data></layer></group>"
                 "<layer name=\"shown\" visible=\"1\"><properties><property name=\"z\" type=\"int\" "
                 "value=\"-999\"/>"
                 "</properties><data encoding=\"csv\">1</data></layer></group>"),
        "groups.tmx");
    ASSERT_TRUE(map);
    const TileLayer* in = map->tileLayer("in");
    const TileLayer* shown = map->tileLayer("shown");
    ASSERT_TRUE(in && shown);
    // Across it is 10 + 1 + 0 and down 5 + 0 + 2. The opacity is 0.5 x 0.5, as the inner group
    // states none.
    EXPECT_EQ(in->offset(), Vec2(11, 7));
    EXPECT_FLOAT_EQ(in->opacity(), 0.25f);
    // The layer has no visible attribute of its own; the inner group's visible="0" reaches it.
    // "shown" sits outside that group and is not affected.
    EXPECT_FALSE(in->isVisible());
    EXPECT_EQ(shown->offset(), Vec2(10, 5));
    EXPECT_FLOAT_EQ(shown->opacity(), 0.5f);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->property("z"), Value(-999));
}

// One small map per feature of the format (tests/data/tmx/make_fixtures.py writes them), read as
// the editor reads it; what cannot be followed is named, each in its own line, by the time the
// map is shown.
TEST_F(TmxReaderFileTest, EachFeatureMapReadsAsTheEditorReadsIt) {
    // The check looks at the map as read. An empty errors list means that nothing at all may be
    // logged, while a filled one requires each listed message once and does not rule out others.
    struct Case {
        const char* file;
        std::vector<std::string> errors; // each logged once
        std::function<void(const TileMap&)> check;
    } cases[] = {
        {"tmx/unsized.tmx",
         {"tileset \"misstated\": picture \"tmx/tiles.png\" is 20 x 20 px, not the 40 x 40 stated; drawn as it is"},
         [](const TileMap& map) {
             for (const Tileset& tileset : map.tilesets()) {
                 SCOPED_TRACE(tileset.name());
                 EXPECT_EQ(tileset.tileCount(), 4);
                 // picture() takes the id within the tileset, counted from 0, so 3 is the last of
                 // the four tiles.
                 EXPECT_EQ(tileset.picture(3).rect.origin, Vec2(11, 11));
             }
             const TileLayer& layer = map.tileLayers().at(0);
             // An id that matches no tile would read as 0, so these four also show that the
             // counted tiles reach far enough for each of them.
             for (int x = 0; x < 4; ++x) EXPECT_EQ(layer.gidAt(x, 0), uint32_t(std::array{1, 4, 5, 8}[size_t(x)])) << x;
         }},
        {"tmx/trans.tmx",
         {},
         [](const TileMap& map) {
             // The expected colour is wrapped in an optional, so a tileset with no transparent
             // colour fails the comparison instead of being read through.
             EXPECT_EQ(map.tilesets().at(0).imageTrans(), std::optional(Color3B{255, 0, 255}));
         }},
        {"tmx/infinite_plain.tmx",
         {},
         [](const TileMap& map) {
             const TileLayer& layer = map.tileLayers().at(0);
             EXPECT_EQ(layer.originX(), 0);
             EXPECT_EQ(layer.originY(), 0);
             EXPECT_EQ(layer.width(), 3);
             EXPECT_EQ(layer.height(), 2);
             EXPECT_EQ(layer.gidAt(2, 0), 3u);
             EXPECT_EQ(layer.gidAt(0, 1), 4u);
             EXPECT_EQ(layer.cell(2, 1), 0x80000001u);
         }},
        {"tmx/absolute.tmx",
         {"file \"/tilesets/outside.tsx\" leaves the asset folders; not read",
          "file \"/pictures/outside.png\" leaves the asset folders; not read",
          "file \"/templates/outside.tx\" leaves the asset folders; not read"},
         [](const TileMap& map) {
             // Refusing the outside files does not fail the map. Both cells are empty, and the
             // group "logic" is still there, without objects.
             EXPECT_EQ(map.tileLayers().at(0).gidAt(0, 0), 0u);
             EXPECT_EQ(map.tileLayers().at(0).gidAt(1, 0), 0u);
             EXPECT_TRUE(map.objectGroup("logic")->objects().empty());
         }},
        {"tmx/overlap.tmx",
         {"tileset \"second\": its ids from 3 overlap tileset \"tiles\"'s, which run to 4; ids 3..4 are drawn "
          "from this one"},
         [](const TileMap& map) { EXPECT_EQ(map.tilesetFor(4)->name(), "second"); }},
        {"tmx/tile_objects.tmx",
         {},
         [](const TileMap& map) {
             // An object's gid is kept raw, with its high bit, like cell() and unlike gidAt().
             EXPECT_EQ(map.objectGroup("decor")->objects().at(1).gid, 0x80000001u);
             EXPECT_FLOAT_EQ(map.objectGroup("faded")->opacity(), 0.5f);
         }},
        {"tmx/collection_rect.tmx",
         {"tileset \"cut\" tile 2: rectangle 12, 0, 8 x 8 does not lie inside its 16 x 8 px picture; the whole "
          "picture is drawn"},
         [](const TileMap& map) {
             const Tileset& cut = map.tilesets().at(0);
             // Tile 2 asks for columns 12 to 20 of a picture 16 wide, so its rectangle is replaced
             // by the whole picture, 16 x 8. The other two fit and are kept as stated.
             const Rect expected[] = {{0, 0, 8, 8}, {8, 0, 8, 8}, {0, 0, 16, 8}};
             for (uint32_t id = 0; id < 3; ++id) {
                 EXPECT_EQ(cut.picture(id).rect.origin, expected[id].origin) << id;
                 EXPECT_EQ(cut.picture(id).rect.size, expected[id].size) << id;
             }
         }},
        {"tmx/isometric.tmx",
         {"map: orientation \"isometric\" is not supported; its layers are drawn as an orthogonal grid"},
         [](const TileMap& map) { EXPECT_EQ(map.tileLayers().at(0).gidAt(1, 1), 4u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::read(c.file);
        ASSERT_TRUE(map);
        // This has to come before the node is made, because create() takes the map over by move
        // and leaves the pointer empty.
        c.check(*map);
        // Pictures are looked at when they load, as a node is made.
        ASSERT_NE(TileMapNode::create(std::move(map)), nullptr);
        // The messages are counted only now, so those from reading and those from loading pictures
        // are both in the capture.
        for (const std::string& error : c.errors) EXPECT_EQ(capture.countErrors(error), 1) << error;
        if (c.errors.empty()) { EXPECT_TRUE(capture.errors().empty()) << capture.errors().front(); }
    }
}

} // namespace
} // namespace qh
