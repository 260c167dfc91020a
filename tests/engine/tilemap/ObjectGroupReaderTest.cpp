/*
 * Reads object groups through TmxReader, partly from map files in the test data folder and partly
 * from XML written in the test, and checks what ends up in the TileMap: inherited template values,
 * positions turned to y up, and ids rebased to the map's tilesets. Log messages are gathered by a
 * LogCapture that is created before the read, so a broken template or tile is checked by its
 * message as well as by the objects that remain. Objects from files are looked up by id with
 * object(), those from inline maps by group name and index.
 */
#include "engine/tilemap/ObjectGroupReader.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/tilemap/TmxReader.h"
#include "support/EngineTest.h"
#include "support/TestData.h"

namespace qh {
namespace {

class ObjectGroupReaderTest : public EngineTest {
protected:
    // Templates are found from the map's own folder: nothere.tx used by tmx/inline.tmx is looked
    // up as tmx/nothere.tx below this search path. That is why the inline maps get names that
    // begin with tmx/ although no such file is opened.
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({testDataDir()});
    }
    // Searches the groups in order and returns the first object with this id, or null, which
    // callers check before use. The pointer refers to an object of the map, so the map has to
    // outlive it.
    static const TileMapObject* object(const TileMap& map, int id) {
        for (const TileMapObjectGroup& group : map.objectGroups()) {
            for (const TileMapObject& o : group.objects()) {
                if (o.id == id) return &o;
            }
        }
        return nullptr;
    }
};

TEST_F(ObjectGroupReaderTest, TemplatesGiveWhatTheInstanceDoesNotStateItself) {
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::read("tmx/objects.tmx");
    ASSERT_TRUE(map);
    // The streamed message is evaluated only when the expectation fails, so errors()[0] is not
    // reached while the list is empty.
    EXPECT_TRUE(capture.errors().empty()) << capture.errors()[0];
    const TileMapObject* plain = object(*map, 1);
    const TileMapObject* heavy = object(*map, 2);
    ASSERT_TRUE(plain && heavy);
    EXPECT_EQ(plain->name, "crate");
    EXPECT_EQ(plain->type, "Crate");
    EXPECT_FLOAT_EQ(plain->width, 16);
    EXPECT_EQ(plain->property("typeid"), Value(4001));
    EXPECT_EQ(plain->property("point"), Value(1));
    // A property that neither the instance nor its template states reads as a none value, so
    // asking for it needs no check beforehand.
    EXPECT_TRUE(plain->property("cloudin").isNone());
    // The template's tile 2 is tile 2 of its tileset, which this map lists from id 5.
    EXPECT_EQ(plain->gid, 6u);

    EXPECT_EQ(heavy->name, "heavy");
    EXPECT_EQ(heavy->type, "Crate");
    EXPECT_FLOAT_EQ(heavy->width, 32);
    // Properties are merged one by one: this instance states its own point and adds cloudin, yet
    // still inherits typeid 4001 from the template.
    EXPECT_EQ(heavy->property("typeid"), Value(4001));
    EXPECT_EQ(heavy->property("point"), Value(3));
    EXPECT_EQ(heavy->property("cloudin"), Value(2));
    // The id is 5, the tileset's first id in this map, plus 1 for the second tile. The instance's
    // own name, size and properties leave it as it is.
    EXPECT_EQ(heavy->gid, 6u);
}

// Checks the step from the map's y-down coordinates to the game's y-up ones. The rectangle, object
// 3, shows the sum: its lower edge is at 20 and it is 40 high, so its top is at 60, which is 80 -
// 60 = 20 down from the top of the map.
TEST_F(ObjectGroupReaderTest, GamePositionIsTheLowerLeftCornerWithYUp) {
    std::unique_ptr<TileMap> map = TmxReader::read("tmx/objects.tmx");
    ASSERT_TRUE(map);
    // Every expected y below is counted from the bottom of a map 80 pixels high, so another height
    // would make all of them meaningless; hence the test stops here.
    ASSERT_FLOAT_EQ(map->heightInPixels(), 80);
    struct Case {
        int id;
        const char* what;
        Vec2 position;
        Size size;
    } cases[] = {
        {1, "tile object from a template: (x, y) is its lower-left corner", {32, 32}, {16, 16}},
        {2, "the instance's own size", {64, 16}, {32, 32}},
        {3, "rectangle: (x, y) is its top-left corner", {10, 20}, {30, 40}},
        {4, "flipped tile object without a size takes its tile's", {0, 0}, {8, 8}},
        {5, "inside a group layer with an offset", {100, 80}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TileMapObject* o = object(*map, c.id);
        ASSERT_NE(o, nullptr);
        EXPECT_FLOAT_EQ(o->gamePosition.x, c.position.x);
        EXPECT_FLOAT_EQ(o->gamePosition.y, c.position.y);
        EXPECT_FLOAT_EQ(o->width, c.size.width);
        EXPECT_FLOAT_EQ(o->height, c.size.height);
    }
    // The top bit is the format's horizontal flip flag. It stays on the stored id 6, so code that
    // wants the bare tile id must mask it off first.
    EXPECT_EQ(object(*map, 4)->gid, 0x80000006u);
}

// The map is 10 x 10 cells of 10 pixels, so the object's y of 40 down is 60 up. The alignment says
// which point of the 10 x 10 tile sits at (40, 60). For center the lower-left corner is half a
// tile back on both axes, (35, 55); for top it is half a tile left and a whole tile down, (35,
// 50).
TEST_F(ObjectGroupReaderTest, TileObjectsAreAnchoredByTheirTilesetsAlignment) {
    struct Case {
        const char* alignment;
        Vec2 position;
    } cases[] = {
        {"", {40, 60}},        {"bottomleft", {40, 60}},  {"center", {35, 55}},
        {"topleft", {40, 50}}, {"bottomright", {30, 60}}, {"top", {35, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        // For an empty alignment the whole attribute is left out instead of being written with no
        // value, so the reader has to apply its own default.
        std::string align = *c.alignment ? std::string(" objectalignment=\"") + c.alignment + "\"" : "";
        std::unique_ptr<TileMap> map = TmxReader::parse(
            "<map width=\"10\" height=\"10\" tilewidth=\"10\" tileheight=\"10\"><tileset firstgid=\"1\" "
            "name=\"t\" "
            "tilewidth=\"10\" tileheight=\"10\" tilecount=\"1\" columns=\"1\"" +
                align +
                "><image source=\"t.png\" width=\"10\" height=\"10\"/></tileset><objectgroup name=\"g\">"
                "<object id=\"1\" gid=\"1\" x=\"40\" y=\"40\"/></objectgroup></map>",
            "align.tmx");
        ASSERT_TRUE(map);
        Vec2 p = map->objectGroup("g")->objects().at(0).gamePosition;
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.y, c.position.y);
    }
}

// Each fault costs at most the one object: the map is still returned, and `kept` tells whether the
// object survives. Without a usable template the object is dropped, whereas an unknown tile id or
// a template naming itself leaves a plain object.
TEST_F(ObjectGroupReaderTest, BrokenTemplatesAndTilesAreNamed) {
    struct Case {
        const char* what;
        const char* object;
        bool kept;
        const char* error;
    } cases[] = {
        {"missing template", "<object id=\"7\" template=\"nothere.tx\" x=\"1\" y=\"2\"/>", false,
         "tmx tmx/inline.tmx: line 2, column 1: object 7: template \"nothere.tx\" not loaded; object "
         "skipped"},
        {"template outside the assets", "<object id=\"7\" template=\"../../up.tx\"/>", false,
         "tmx tmx/inline.tmx: line 2, column 1: file \"../../up.tx\" leaves the asset folders; not read"},
        {"template without an object", "<object id=\"7\" template=\"hollow.tx\"/>", false,
         "tx tmx/hollow.tx: line 2, column 1: template holds no <object>"},
        {"template that names itself", "<object id=\"7\" template=\"selfish.tx\"/>", true,
         "tx tmx/selfish.tx: line 3, column 2: template names itself; its template \"selfish.tx\" is "
         "ignored"},
        {"tile id beyond every tileset", "<object id=\"7\" gid=\"99\" x=\"1\" y=\"2\"/>", true,
         "tmx tmx/inline.tmx: line 2, column 1: object 7: tile id 99 matches no tile of any tileset; read as "
         "a "
         "plain object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::parse(
            std::string("<map width=\"4\" height=\"4\" tilewidth=\"8\" tileheight=\"8\"><objectgroup "
                        "name=\"g\">\n") +
                c.object + "</objectgroup></map>",
            "tmx/inline.tmx");
        ASSERT_TRUE(map);
        EXPECT_EQ(capture.countErrors(c.error), 1) << (capture.errors().empty() ? "" : capture.errors()[0]);
        const auto& objects = map->objectGroup("g")->objects();
        // Has to stop the test on a wrong count, because the next line indexes the list.
        ASSERT_EQ(objects.size(), c.kept ? 1u : 0u);
        if (c.kept) { EXPECT_EQ(objects[0].gid, 0u); }
    }
    // Only the self-reference is ignored: what the template itself states, here its typeid, still
    // reaches the instance.
    std::unique_ptr<TileMap> map = TmxReader::parse(
        "<map><objectgroup name=\"g\"><object id=\"1\" template=\"selfish.tx\"/></objectgroup></map>", "tmx/s.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->objectGroup("g")->objects().at(0).property("typeid"), Value(9001));
}

// The missing file is reported once for three instances, so a failed load is remembered just like
// a good one, while each instance still reports its own skipping.
TEST_F(ObjectGroupReaderTest, ATemplateIsReadOnceForAllItsInstances) {
    std::string objects;
    for (int i = 1; i <= 3; ++i) objects += "<object id=\"" + std::to_string(i) + "\" template=\"nothere.tx\"/>";
    LogCapture capture;
    std::unique_ptr<TileMap> map = TmxReader::parse("<map><objectgroup name=\"g\">" + objects + "</objectgroup></map>",
                                                    "tmx/many.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(capture.countErrors("tx tmx/nothere.tx: file not found in the search paths"), 1);
    EXPECT_EQ(capture.countErrors("not loaded; object skipped"), 3);
}

} // namespace
} // namespace qh
