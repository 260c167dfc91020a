#include "Classes/movers/DynamicTarget.h"

#include "engine/base/Log.h"
#include "movers/MoverFixture.h"

namespace qh {
namespace {

TEST_F(MoverTest, NewTargetStartsFromDefinedValues) {
    Walker* w = Walker::create(DynamicTarget::kPrize, 10, 20);
    EXPECT_EQ(w->getId(), 5100);
    EXPECT_EQ(w->getType(), DynamicTarget::kPrize);
    EXPECT_EQ(w->getStatus(), DynamicTarget::kStill);
    EXPECT_EQ(w->getLastStatus(), DynamicTarget::kStill);
    EXPECT_TRUE(w->isCanCarried());
    EXPECT_EQ(w->getMoveSpeed(), 0);
    EXPECT_EQ(w->getPointCount(), 0);
    EXPECT_EQ(w->getDistance(), 0);
    EXPECT_EQ(w->getCurrX(), 10);
    EXPECT_EQ(w->getCurrY(), 20);
    EXPECT_EQ(w->moveVectorX_, 0);
    EXPECT_EQ(w->segmentTicks_, 0);
    EXPECT_EQ(w->minX_, 0);
    // The default walking bounds span 0 to 800 until a move is set.
    EXPECT_EQ(w->maxX_, 800);
    EXPECT_EQ(w->getHanger(), nullptr);
    // The plain walker is its own figure, which is why it has no animation.
    EXPECT_EQ(w->getArmature(), w);
    EXPECT_FALSE(w->hasAnimation());
}

TEST_F(MoverTest, RecoverLastStatusGoesBackOneStep) {
    Walker* w = Walker::create();
    w->setStatus(DynamicTarget::kMoving, nullptr);
    w->setStatus(DynamicTarget::kOnCloud, nullptr);
    w->setStatus(DynamicTarget::kDizzy, nullptr);
    // Only one earlier status is remembered. After moving, cloud and dizzy the step back leads to
    // the cloud, and dizzy becomes the last status. Moving is already forgotten.
    w->recoverLastStatus();
    EXPECT_EQ(w->getStatus(), DynamicTarget::kOnCloud);
    EXPECT_EQ(w->getLastStatus(), DynamicTarget::kDizzy);
}

TEST_F(MoverTest, UnknownStatusIsLoggedAndKeptWithoutEntryAction) {
    DynamicTargetJingXiGui* monster = DynamicTargetJingXiGui::create(0, 100, 100);
    const std::string walking = playing(*monster);
    LogCapture logs;
    monster->setStatus(11, nullptr);
    // The number is stored and the last status moves along as usual, but no entry action runs, so
    // the walking animation goes on.
    EXPECT_EQ(monster->getStatus(), 11);
    EXPECT_EQ(monster->getLastStatus(), DynamicTarget::kMoving);
    EXPECT_EQ(playing(*monster), walking);
    EXPECT_EQ(logs.countErrors("unknown status 11"), 1);
}

TEST_F(MoverTest, MonsterOfUnknownTypeWalksAsAPlainOne) {
    LogCapture logs;
    // The log capture stands before this line because the error is raised during creation. The
    // unknown type falls back to speed 2.0 and walking animation 1, the one that type 0 plays.
    DynamicTargetJingXiGui* monster = DynamicTargetJingXiGui::create(7, 100, 100);
    EXPECT_EQ(monster->getStatus(), DynamicTarget::kMoving);
    EXPECT_EQ(monster->getMoveSpeed(), 2.0);
    EXPECT_EQ(playing(*monster), movement(*monster, 1));
    EXPECT_EQ(logs.countErrors("type 7 has no speed"), 1);
}

// What each monster does on entering a status: accepted or refused, whether the hook may
// then grab it, and the animation it plays (-1: none of its own).
struct StatusCase {
    int id;
    int type;
    int status;
    bool accepted;
    bool canCarried;
    int animation;
};

constexpr StatusCase kStatusCases[] = {
    {5002, 0, DynamicTarget::kStill, true, true, 1},       {5002, 0, DynamicTarget::kMoving, true, true, 1},
    {5002, 0, DynamicTarget::kOnCloud, true, true, 1},     {5002, 0, DynamicTarget::kHooked, true, false, 5},
    {5002, 0, DynamicTarget::kCollected, true, false, 6},  {5002, 0, DynamicTarget::kDestroyed, true, false, 6},
    {5002, 0, DynamicTarget::kGone, true, false, -1},      {5002, 0, DynamicTarget::kDrawn, true, false, 5},
    {5002, 0, DynamicTarget::kDizzy, true, true, 5},       {5002, 0, DynamicTarget::kSkill, false, true, 1},
    {5002, 0, DynamicTarget::kStunned, true, true, 1},     {5002, 1, DynamicTarget::kMoving, true, true, 2},
    {5002, 1, DynamicTarget::kHooked, true, false, 7},     {5002, 1, DynamicTarget::kDestroyed, true, false, 8},
    {5002, 2, DynamicTarget::kMoving, true, true, 3},      {5002, 2, DynamicTarget::kDrawn, true, false, 9},
    {5002, 2, DynamicTarget::kCollected, true, false, 10}, {5002, 3, DynamicTarget::kOnCloud, true, true, 4},
    {5002, 3, DynamicTarget::kHooked, true, false, 11},    {5002, 3, DynamicTarget::kCollected, true, false, 12},
    {5002, 4, DynamicTarget::kMoving, true, true, 0},      {5004, 0, DynamicTarget::kMoving, true, true, 1},
    {5004, 4, DynamicTarget::kStill, true, true, 0},       {5004, 0, DynamicTarget::kHooked, true, false, 3},
    {5004, 0, DynamicTarget::kDizzy, true, true, 3},       {5004, 0, DynamicTarget::kCollected, true, false, 4},
    {5004, 0, DynamicTarget::kSkill, true, true, 2},
};

TEST_F(MoverTest, MonstersAcceptAndRefuseStatusesByTheirTable) {
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(testing::Message() << c.id << " type " << c.type << " status " << c.status);
        DynamicTarget* monster = c.id == 5002
                                     ? static_cast<DynamicTarget*>(DynamicTargetJingXiGui::create(c.type, 0, 0))
                                     : DynamicTargetLingGanDaWang::create(c.type, 0, 0);
        const std::string before = playing(*monster);
        monster->setStatus(c.status, nullptr);
        EXPECT_EQ(monster->getStatus(), c.accepted ? c.status : DynamicTarget::kMoving);
        EXPECT_EQ(monster->getLastStatus(), DynamicTarget::kMoving);
        EXPECT_EQ(monster->isCanCarried(), c.canCarried);
        EXPECT_EQ(playing(*monster), c.animation < 0 ? before : movement(*monster, c.animation));
        if (c.status == DynamicTarget::kGone) { EXPECT_FALSE(monster->getArmature()->isVisible()); }
    }
}

} // namespace
} // namespace qh
