// Every tile-map fixture opens in the map editor itself (`tiled --export-map json`):
// what the reader is tested on is what a designer can open and what the editor
// writes. Skipped where the editor is not installed (tools/deps --editor installs it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDirectory.h"
#include "support/TestData.h"

namespace qh {
namespace {

TEST(FixturesInEditorTest, EveryFixtureMapOpensInTheEditor) {
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "the map editor (tiled) is not installed";
    TempDirectory out("qh-tiled");
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(testDataDir() + "/tmx")) {
        if (entry.path().extension() == ".tmx") maps.push_back(entry.path().string());
    }
    std::sort(maps.begin(), maps.end());
    ASSERT_FALSE(maps.empty());
    for (const std::string& map : maps) {
        const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + map + "' '" +
                                    out.file("map.json") + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << map;
    }
}

} // namespace
} // namespace qh
