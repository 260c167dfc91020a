// The moving kinds' skeleton files hold the armature each kind builds, with the
// animations it plays by number; the clam shows its pearl in its opening and
// open animations only.
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "movers/KindsFixture.h"

namespace qh {
namespace {

using MoverArtTest = KindsTest;

// The armature is looked up by its own name, which need not match the folder: beike holds dabeike.
// The number of movements matters because animations are played by index, so an index past the end
// would name none.
TEST_F(MoverArtTest, EveryKindsSkeletonHoldsItsAnimations) {
    const struct {
        const char* file;
        const char* armature;
        int movements;
    } cases[] = {
        {"flash/xiaozuanfeng/skeleton.xml", "xiaozuanfeng", 11},
        {"flash/jingxigui/skeleton.xml", "jingxigui", 13},
        {"flash/linglichong/skeleton.xml", "linglichong", 13},
        {"flash/linggandawang/skeleton.xml", "linggandawang", 5},
        {"flash/yumiangongzhu/skeleton.xml", "yumiangongzhu", 10},
        {"flash/niumowang/skeleton.xml", "niumowang", 5},
        {"flash/xiaochouyu/skeleton.xml", "xiaochouyu", 3},
        {"flash/niao/skeleton.xml", "niao", 3},
        {"flash/bianfu/skeleton.xml", "bianfu", 3},
        {"flash/zhizhu/skeleton.xml", "zhizhu", 3},
        {"flash/beike/skeleton.xml", "dabeike", 4},
        {"flash/huolianhua/skeleton.xml", "huolianhua", 3},
        {"flash/xingxing/skeleton.xml", "xingxing", 2},
        {"flash/bajie.xml", "bajie", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh capture for each row ties the errors found to the file just loaded.
        LogCapture log;
        // A failed ASSERT ends the whole test, so the rows after it are not checked.
        ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFile(c.file));
        const auto data = ArmatureDataManager::shared().getArmatureData(c.file, c.armature);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(static_cast<int>(data->movements.size()), c.movements);
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    }
}

// Goes through the clam's four animations by index. The pearl must show in 1 and 2 and be hidden
// again in 0 and 3.
TEST_F(MoverArtTest, ClamShowsItsPearlWhileOpeningAndOpen) {
    Armature* clam = Armature::create("flash/beike/skeleton.xml", "dabeike");
    layer->addChild(clam);
    for (int animation = 0; animation < 4; ++animation) {
        clam->getAnimation()->playWithIndex(animation, 0, 1);
        // A short step takes the figure into the chosen animation before the bone is read.
        clam->update(0.05f);
        EXPECT_EQ(clam->getBone("pearl")->isVisible(), animation == 1 || animation == 2) << animation;
    }
}

} // namespace
} // namespace qh
