/*
 * Gives the catalogue unusable JSON, first as text passed to parse and then as a file found
 * through the search paths, and checks that each costs one logged error, throws nothing and leaves
 * good rows readable. The second test changes the shared FileUtils and puts its root and paths
 * back at the end.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "AssetFolder.h"

namespace qh {
namespace {

// Puts depth nested arrays where a picture's size belongs; nested(2) has [[]] there. The brackets
// stay balanced at any depth.
std::string nested(int depth) {
    return "{\"pictures\": {\"a.png\": " + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

TEST(AssetCatalogueTest, AnUnusableTextIsLoggedUnderItsSourceAndAddsNoRow) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a number as the root", "4"},
        {"an array as the root", "[{\"pictures\": {\"a.png\": [1, 2]}}]"},
        {"a string as the root", "\"pictures\""},
        {"nesting beyond the parser's stack", nested(5000)},
        {"no pictures object", "{\"pictures\": [[1, 2]]}"},
        {"malformed JSON", "{\"pictures\": {\"a.png\": [1, 2]"},
    };
    for (const Case& c : cases) {
        AssetCatalogue catalogue;
        LogCapture logs;
        // Starts as true so that a parse that throws, and so assigns nothing, fails the next check
        // as well.
        bool parsed = true;
        EXPECT_NO_THROW(parsed = catalogue.parse(c.text, "cat.json")) << c.what;
        EXPECT_FALSE(parsed) << c.what;
        EXPECT_EQ(logs.countErrors("AssetCatalogue cat.json: "), 1) << c.what;
        EXPECT_EQ(catalogue.pictureSize("a.png"), std::nullopt) << c.what;
    }
}

TEST(AssetCatalogueTest, ABadFileAtStartUpLeavesTheOtherSearchPathsRows) {
    AssetFolder folder;
    std::string bad = folder.write("EN/catalogue.json", "4");
    folder.write("common/catalogue.json", "{\"pictures\": {\"a.png\": [3, 4]}}");
    FileUtils& files = FileUtils::shared();
    std::string root = files.getAssetRoot();
    std::vector<std::string> paths = files.getSearchPaths();
    files.setAssetRoot(folder.path());
    files.setSearchPaths({"EN", "common"});

    AssetCatalogue catalogue;
    LogCapture logs;
    std::optional<Size> size;
    // Nothing is parsed beforehand: the lookup itself makes the catalogue read its files, so the
    // root and search paths must be set by now.
    EXPECT_NO_THROW(size = catalogue.pictureSize("a.png"));
    EXPECT_EQ(size, Size(3, 4));
    EXPECT_EQ(logs.countErrors("AssetCatalogue " + bad + ": "), 1);

    files.setAssetRoot(root);
    files.setSearchPaths(paths);
}

} // namespace
} // namespace qh
