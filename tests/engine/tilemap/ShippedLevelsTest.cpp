// The gates the game ships, read by our own reader as the gate loads them: each
// has its picture layer "bg" drawn from a tileset picture that loads, a "logic"
// group whose every object has a typeid, and one settings object.
#include "engine/tilemap/TmxReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/tilemap/TileMap.h"
#include "support/EngineTest.h"

namespace qh {
namespace {

// An object whose typeid equals this counts as a settings object.
constexpr int kSettings = 999;

// Names are returned relative to the search path set in SetUp, for example "tmx/" plus the file
// name. They are sorted because a directory iterator gives no fixed order. Subfolders are not
// entered, and a missing folder throws.
std::vector<std::string> shippedLevels() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QH_TEST_ASSET_ROOT) + "/common/tmx")) {
        if (entry.path().extension() == ".tmx") names.push_back("tmx/" + entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedLevelsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({std::string(QH_TEST_ASSET_ROOT) + "/common"});
    }
};

TEST_F(ShippedLevelsTest, EachReadsWithoutAWordAndHoldsWhatTheGateLoads) {
    const std::vector<std::string> levels = shippedLevels();
    // With no maps found the loop below would check nothing and the test would pass.
    ASSERT_FALSE(levels.empty());
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        LogCapture capture;
        std::unique_ptr<TileMap> map = TmxReader::read(name);
        ASSERT_NE(map, nullptr);

        const TileLayer* bg = map->tileLayer("bg");
        ASSERT_NE(bg, nullptr);
        // The layer must cover 800 x 480 pixels exactly, whatever tile size the map uses: 20
        // columns of 40 pixels would do, for instance.
        EXPECT_EQ(bg->width() * map->tileWidth(), 800);
        EXPECT_EQ(bg->height() * map->tileHeight(), 480);
        // Counts the cells whose id belongs to no tileset, which includes id 0; each comparison
        // adds 0 or 1.
        int empty = 0;
        for (int y = 0; y < bg->height(); ++y)
            for (int x = 0; x < bg->width(); ++x) empty += map->tilesetFor(bg->gidAt(x, y)) == nullptr;
        EXPECT_EQ(empty, 0) << "cells that draw nothing";
        for (const Tileset& tileset : map->tilesets()) {
            const std::string* picture = tileset.picture(0).image;
            ASSERT_NE(picture, nullptr);
            Texture* texture = TextureCache::shared().addImage(*picture);
            ASSERT_NE(texture, nullptr);
            // A non-null texture is not proof enough, as it may be a placeholder, so both are
            // checked.
            EXPECT_FALSE(texture->isPlaceholder()) << *picture;
        }

        const TileMapObjectGroup* logic = map->objectGroup("logic");
        ASSERT_NE(logic, nullptr);
        int settings = 0;
        for (const TileMapObject& object : logic->objects()) {
            const Value& typeId = object.property("typeid");
            EXPECT_EQ(typeId.type(), Value::Type::Int) << "object " << object.id;
            settings += typeId.asInt() == kSettings;
        }
        EXPECT_EQ(settings, 1) << "settings objects";
        // Comes last so that messages logged while the pictures load count as well as those from
        // reading the map.
        EXPECT_TRUE(capture.errors().empty()) << capture.errors().front();
    }
}

} // namespace
} // namespace qh
