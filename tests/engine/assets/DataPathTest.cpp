// Every reader that takes a file name from a data file keeps to the asset folders: a name that is
// absolute or climbs out with ".." is refused, with the file that gave it, and never opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/EngineTest.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/tilemap/TmxReader.h"
#include "AssetFolder.h"
#include "PngBytes.h"

namespace qh {
namespace {

// A complete sheet with one 4 by 4 frame, far.png; only the picture name varies, so that name is
// the one thing a reader can object to.
std::string sheetNaming(const std::string& picture) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>far.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
      <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
      <key>sourceSize</key><string>{4,4}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>)" +
           picture + "</string></dict>\n</dict></plist>";
}

std::string particleNaming(const std::string& picture) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>4</integer>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>1</real>
  <key>textureFileName</key><string>)" +
           picture + "</string>\n</dict></plist>";
}

std::string layoutNaming(const std::string& key, const std::string& picture) {
    // The quotes next to the raw string ends belong to the JSON: key file and picture a.png give
    // "file": "a.png". The name is not escaped, so a quote or backslash in it would break the
    // text.
    return R"({"class": "lytFar", "size": [10, 10], "children": [{"class": "Sprite", ")" + key + R"(": ")" + picture +
           R"("}]})";
}

std::string mapNaming(const std::string& picture) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="1" height="1" tilewidth="4"
     tileheight="4" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="far" tilewidth="4" tileheight="4" tilecount="1" columns="1">
  <image source=")" +
           picture + R"(" width="4" height="4"/>
 </tileset>
 <layer id="1" name="bg" width="1" height="1"><data encoding="csv">1</data></layer>
</map>)";
}

// Unlike the others this takes the name of a sheet, and its bone shows the frame far.png that such
// a sheet would bring in.
std::string skeletonNaming(const std::string& sheet) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<skeleton sheet=")" +
           sheet + R"(">
  <armature name="far"><bone name="body"><display frame="far.png"/></bone></armature>
</skeleton>)";
}

class DataPathTest : public EngineTest {
protected:
    void SetUp() override {
        // The base goes first, and the asset root and search path are then set on top of it.
        EngineTest::SetUp();
        // A real file of 4 by 4, so a reader that did not refuse the name would find something to
        // open. The folder lies beside assets, outside the only search path.
        outside = folder.write("outside/far.png", pngHeaderBytes({4, 4}));
        // The sheet for the rows that name one; it points to the picture next to it.
        folder.write("outside/far.plist", sheetNaming("far.png"));
        FileUtils::shared().setAssetRoot(folder.path());
        FileUtils::shared().setSearchPaths({"assets"});
    }
    AssetFolder folder;
    std::string outside;
};

TEST_F(DataPathTest, EveryReaderRefusesANameOutsideTheAssetFoldersWithTheFileThatGaveIt) {
    struct Case {
        const char* reader;
        std::string file; // under the asset folder
        std::function<std::string(const std::string&)> naming;
        std::function<void(const std::string&)> read;
        std::string namedBy; // what the refusal line names
        // Holds only the folder that goes in front of the name for the second cache lookup, and is
        // empty for the layouts.
        std::string opened;  // the outside file as it would be asked for, when read
    };
    // Fixes the key and returns a function of the name alone, so one field type serves both layout
    // rows and the other builders.
    auto layout = [](const char* key) { return [key](const std::string& name) { return layoutNaming(key, name); }; };
    auto readLayout = [](const std::string& file) {
        LoaderRegistry registry;
        // The root class of layoutNaming, registered as a plain Node.
        registry.addClass<Node>("lytFar");
        LayoutReader::read(file, registry);
    };
    auto readSheet = [](const std::string& file) { SpriteFrameCache::shared().addSpriteFramesWithFile(file); };
    auto readParticle = [](const std::string& file) { ParticleSystem::create(file); };
    auto readMap = [](const std::string& file) { TmxReader::read(file); };
    auto readSkeleton = [](const std::string& file) { ArmatureDataManager::shared().addArmatureFile(file); };
    const Case cases[] = {
        {"layout picture", "ui/far.lyti", layout("file"), readLayout, "layout \"ui/far.lyti\"", ""},
        {"layout sheet", "ui/far.lyti", layout("plist"), readLayout, "layout \"ui/far.lyti\"", ""},
        {"sheet picture", "ui/far.plist", sheetNaming, readSheet, "sprite sheet ui/far.plist", "ui/"},
        {"particle texture", "fx/far.plist", particleNaming, readParticle, "particle fx/far.plist", "fx/"},
        {"tileset picture", "tmx/far.tmx", mapNaming, readMap, "tmx tmx/far.tmx", "tmx/"},
        {"skeleton sheet", "bones/far.xml", skeletonNaming, readSkeleton, "skeleton bones/far.xml", "bones/"},
    };
    const std::string absolute = outside;
    // From assets/ui/ the two steps up lead to the test's own folder, and from there into outside.
    const std::string climbing = "../../outside/far.png";
    for (const Case& c : cases) {
        // Taken by value because the sheet rows change its ending: far.png becomes far.plist.
        for (std::string name : {absolute, climbing}) {
            // The sheet and skeleton rows name a sheet, not a picture.
            if (c.reader == std::string("skeleton sheet") || c.reader == std::string("layout sheet"))
                name.replace(name.size() - 3, 3, "plist");
            SCOPED_TRACE(std::string(c.reader) + " naming " + name);
            restart();
            // The settings of SetUp are made again after the restart, for each name of each row.
            FileUtils::shared().setAssetRoot(folder.path());
            FileUtils::shared().setSearchPaths({"assets"});
            folder.write("assets/" + c.file, c.naming(name));
            // Starts after the setup, so it holds only the errors of this one read.
            LogCapture log;
            c.read(c.file);
            int refusals = 0;
            for (const std::string& line : log.errors()) {
                // One line must carry all three parts: the file that gave the name, the refusal
                // and the start of the name. Twenty characters are enough to tell it, as in
                // ../../outside/far.pn.
                if (line.find(c.namedBy) != std::string::npos &&
                    line.find("leaves the asset folders; not read") != std::string::npos &&
                    line.find(name.substr(0, 20)) != std::string::npos)
                    ++refusals;
            }
            // Exactly one line: a silent refusal fails, and so does one that is reported twice.
            EXPECT_EQ(refusals, 1) << ::testing::PrintToString(log.errors());
            EXPECT_EQ(TextureCache::shared().getTextureForKey(name), nullptr);
            // The same picture under the key it would have if the reader had put its own folder in
            // front.
            EXPECT_EQ(TextureCache::shared().getTextureForKey(c.opened + name), nullptr);
            // Holds for the "sheet picture" row too, whose sheet is inside the assets: with its
            // picture refused, its frame must not be registered either.
            EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("far.png"), nullptr);
        }
    }
}

TEST_F(DataPathTest, NamesInsideTheAssetFoldersAreKept) {
    // Two dots count only as a whole part of the path, so the folder ui..x is an ordinary name.
    for (const char* name : {"far.png", "ui/far.png", "./ui/far.png", "ui..x/far.png"})
        EXPECT_TRUE(FileUtils::isAssetName(name)) << name;
    // The empty name is refused as well, and so is ui/.., which does not climb out but ends on the
    // asset folder itself.
    for (const char* name : {"", "/far.png", "../far.png", "ui/../../far.png", "ui/.."})
        EXPECT_FALSE(FileUtils::isAssetName(name)) << name;
}

} // namespace
} // namespace qh
