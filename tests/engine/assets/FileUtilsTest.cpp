/*
 * Looks up test assets by name and checks which search folder wins and what a missing or refused
 * name gives. FileUtils is shared by the whole process, so each test begins and ends with an
 * engine reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "support/TestData.h"
#include "engine/app/EngineState.h"

namespace qh {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come first, because it also puts back the default asset root and would
        // undo the line below.
        resetEngineState();
        files.setAssetRoot(testAssets());
    }
    void TearDown() override { resetEngineState(); }
    FileUtils& files = FileUtils::shared();
};

TEST_F(FileUtilsTest, LanguageFolderComesBeforeCommon) {
    struct Case {
        const char* language;
        const char* name;
        const char* content;
    } cases[] = {
        {"CH", "lang.txt", "ch"},
        {"EN", "lang.txt", "en"},
        {"CH", "shared.txt", "shared"},
        {"EN", "shared.txt", "shared"},
    };
    for (const Case& c : cases) {
        files.setSearchPaths({c.language, "common"});
        // A missing file reads as "?", which no row expects, so it fails with the row's language
        // and name.
        EXPECT_EQ(files.getStringFromFile(c.name).value_or("?"), c.content) << c.language << " " << c.name;
    }
}

TEST_F(FileUtilsTest, MissingAndEscapingNamesFindNothing) {
    files.setSearchPaths({"EN", "common"});
    LogCapture logs;
    EXPECT_EQ(files.fullPathForFilename("nothing.txt"), "");
    // This name climbs out of its search folder and is refused with an error. The plain missing
    // name above is not, hence a count of one after two lookups.
    EXPECT_EQ(files.fullPathForFilename("../assets/common/lang.txt"), "");
    EXPECT_EQ(logs.countErrors("refused asset name"), 1);
    EXPECT_FALSE(files.getStringFromFile("nothing.txt"));
    EXPECT_EQ(logs.countErrors("file not found \"nothing.txt\""), 1);
}

} // namespace
} // namespace qh
