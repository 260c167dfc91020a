/*
 * Loads skeleton files through the shared registry and checks what it hands out, keeps and
 * refuses. A file is added by path first; armature data is then looked up by that path and a name,
 * and an armature built from it can go on playing after the registry is emptied. The registry is
 * shared by the whole process, so the fixture resets the engine state around the tests and gives
 * them a temporary folder for files they write.
 */
#include "engine/skeleton/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "SkeletonTestData.h"
#include "engine/app/EngineState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qh {
namespace {

namespace fs = std::filesystem;

// A folder of its own with a copy of the test sheet, for skeleton files written by a test.
class ArmatureDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngineState();
        std::string pattern = (fs::temp_directory_path() / "qh_skeleton_XXXXXX").string();
        // mkdtemp writes the folder's final name over the X characters, so it needs the string's
        // own writable buffer, and dir_ can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const char* f : {"skeleton.plist", "skeleton.png"}) fs::copy_file(test::skeletonData(f), dir_ / f);
    }
    void TearDown() override {
        resetEngineState();
        fs::remove_all(dir_);
    }

    std::string write(const std::string& name, const std::string& text) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when its path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    }

    ArmatureDataManager& manager = ArmatureDataManager::shared();
    fs::path dir_;
};

TEST_F(ArmatureDataManagerTest, RegistersEachFileOnce) {
    std::string path = test::skeletonData("skeleton.xml");
    EXPECT_FALSE(manager.hasArmatureFile(path));
    LogCapture capture;
    ASSERT_TRUE(manager.addArmatureFile(path));
    EXPECT_TRUE(capture.errors().empty()) << capture.errors().front();
    EXPECT_TRUE(manager.hasArmatureFile(path));
    auto hero = manager.getArmatureData(path, "hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->file, path);
    EXPECT_EQ(manager.getArmatureData(path, "villain"), nullptr);
    EXPECT_EQ(manager.getArmatureData(test::skeletonData("twin.xml"), "hero"), nullptr);

    EXPECT_TRUE(manager.addArmatureFile(path));
    // A second add succeeds and leaves the first data in place: the same pointer comes back.
    EXPECT_EQ(manager.getArmatureData(path, "hero"), hero);

    // An armature outlives the registry entry of its file.
    Armature* a = Armature::create(path, "hero");
    manager.removeAll();
    EXPECT_FALSE(manager.hasArmatureFile(path));
    a->getAnimation()->play("wave");
    // The armature is in no scene, so the test advances it by hand. At 0.25 s the arm is halfway
    // to the -90 degrees on which wave ends, hence -45.
    a->update(0.25f);
    EXPECT_NEAR(a->getBone("arm")->getRotation(), -45, 1e-3);
}

TEST_F(ArmatureDataManagerTest, UnusableFilesYieldNoData) {
    struct Case {
        const char* name;
        const char* text; // null: the file is not written
        const char* error;
    } cases[] = {
        {"missing.xml", nullptr, "file not found"},
        {"truncated.xml", "<skeleton>\n<armature name=\"hero\">\n", "truncated.xml:2: malformed XML"},
        {"empty.xml", "", "malformed XML"},
        {"root.xml", "<?xml version=\"1.0\"?>\n<plist/>", "root.xml:2: \"plist\": the root element is not <skeleton>"},
        {"sheet.xml", "<skeleton sheet=\"nosuch.plist\"><armature name=\"hero\"/></skeleton>",
         "sprite sheet \"nosuch.plist\" did not load"},
        {"binary.xml", "\x01\x02\xff\xfe<", "malformed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.text ? write(c.name, c.text) : (dir_ / c.name).string();
        LogCapture capture;
        EXPECT_FALSE(manager.addArmatureFile(path));
        EXPECT_FALSE(manager.hasArmatureFile(path));
        for (const std::string& line : capture.errors()) {
            // Lines that the skeleton code writes have to name the full path; lines from other
            // parts of the engine, such as a sheet loader, are let through.
            if (line.rfind("skeleton ", 0) == 0) { EXPECT_NE(line.find(path), std::string::npos) << line; }
        }
        // Counted before the create call below, which may log the same failure again for a file
        // that is not registered.
        EXPECT_EQ(capture.countErrors(c.error), 1) << (capture.errors().empty() ? "" : capture.errors().back());

        Armature* a = Armature::create(path, "hero");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getChildrenCount(), 0u);
        EXPECT_EQ(a->getAnimation()->getMovementCount(), 0);
    }
}

TEST_F(ArmatureDataManagerTest, SheetIsFoundBesideTheFile) {
    // No sheet attribute: skeleton.plist of the same folder.
    std::string path = write("default.xml", R"(<skeleton><armature name="a">
        <bone name="b"><display frame="sk_arm.png"/></bone></armature></skeleton>)");
    LogCapture capture;
    ASSERT_TRUE(manager.addArmatureFile(path));
    EXPECT_TRUE(capture.errors().empty());
    auto data = manager.getArmatureData(path, "a");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 1u);
    ASSERT_EQ(data->bones[0].displays.size(), 1u);
    // A filled display slot shows that the sheet copied in SetUp was found and loaded, though the
    // file names none.
    EXPECT_TRUE(data->bones[0].displays[0]);
}

} // namespace
} // namespace qh
