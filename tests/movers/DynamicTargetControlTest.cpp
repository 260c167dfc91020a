#include "Classes/movers/DynamicTargetControl.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "movers/MoverFixture.h"

namespace qh {
namespace {

struct FactoryCase {
    int id;
    const char* className; // null: none built
    // Whether the kind's load flag is set after the call. A refused id must leave it clear.
    bool flagged;
};

TEST_F(MoverTest, FactoryBuildsTheKindsItHasAndNoneOfTheRest) {
    constexpr FactoryCase cases[] = {
        {5002, "DynamicTargetJingXiGui", true},
        {5004, "DynamicTargetLingGanDaWang", true},
        {5001, nullptr, false}, // unfinished: it would have no skeleton animation
        {5003, nullptr, false},
        {5010, nullptr, false}, // the pearl: only the clam builds it
        {5016, nullptr, false},
        {4001, nullptr, false},
        {5018, nullptr, false},
    };
    DynamicTargetControl control;
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.id);
        Global::getInstance()->initCurrGameLayerLoadDynamicTarget();
        DynamicTarget* mover = control.getDynamicTargetById(c.id, DynamicTarget::kPrize, 100, 50);
        if (!c.className) {
            EXPECT_EQ(mover, nullptr);
        } else {
            ASSERT_NE(mover, nullptr);
            EXPECT_STREQ(mover->className(), c.className);
            EXPECT_EQ(mover->getId(), c.id);
            EXPECT_EQ(mover->getType(), DynamicTarget::kPrize);
            EXPECT_DOUBLE_EQ(mover->getCurrX(), 100 + mover->getWidth() / 2);
            EXPECT_DOUBLE_EQ(mover->getCurrY(), 50 + mover->getHeight() / 2);
            EXPECT_TRUE(mover->hasAnimation());
        }
        if (c.id >= 5001 && c.id <= 5017) {
            EXPECT_EQ(Global::getInstance()->getCurrGameLayerLoadDynamicTarget(c.id), c.flagged);
        }
    }
}

TEST_F(MoverTest, FactoryReadsAKindsSkeletonOncePerGame) {
    const char* file = DynamicTargetControl::kindOf(5002)->skeleton;
    ArmatureDataManager& store = ArmatureDataManager::shared();
    DynamicTargetControl control;
    Global::getInstance()->initCurrGameLayerLoadDynamicTarget();
    ASSERT_NE(control.getDynamicTargetById(5002, 0, 0, 0), nullptr);
    const auto first = store.getArmatureData(file, "jingxigui");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(control.getDynamicTargetById(5002, 1, 0, 0), nullptr);
    EXPECT_EQ(store.getArmatureData(file, "jingxigui"), first);

    Global::getInstance()->initCurrGameLayerLoadDynamicTarget(); // the next game
    ASSERT_NE(control.getDynamicTargetById(5002, 0, 0, 0), nullptr);
    EXPECT_NE(store.getArmatureData(file, "jingxigui"), first);
}

TEST_F(MoverTest, FactoryBuildsNoneOfAKindWhoseSkeletonIsMissing) {
    // With no search path the skeleton file cannot be found.
    FileUtils::shared().setSearchPaths({});
    Global::getInstance()->initCurrGameLayerLoadDynamicTarget();
    // Has to exist before the build to catch its error.
    LogCapture logs;
    EXPECT_EQ(DynamicTargetControl().getDynamicTargetById(5004, 0, 0, 0), nullptr);
    EXPECT_EQ(logs.countErrors("kind 5004 has no skeleton animation"), 1);
}

} // namespace
} // namespace qh
