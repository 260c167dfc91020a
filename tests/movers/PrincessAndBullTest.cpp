// YuMianGongZhu's hiding circle and ring, through the gate that hides what she
// flags; NiuMoWang's bounce, stun and eating.
#include "Classes/movers/DizzySpecialEffect.h"
#include "Classes/movers/DynamicTargetControl.h"
#include "Classes/movers/DynamicTargetNiuMoWang.h"
#include "Classes/movers/DynamicTargetYuMianGongZhu.h"
#include "engine/base/Log.h"
#include "game/GateFixture.h"
#include "engine/skeleton/Armature.h"
#include "movers/KindsFixture.h"

namespace qh {
namespace {

class PrincessHidingTest : public GateTest {
protected:
    /// A gate of the level objects, its movers from the real factory.
    Gate& loadWithKinds(const std::vector<LevelObject>& objects) {
        TileMapNode* map = TileMapNode::create(TmxReader::parse(levelText(objects), "tmx/1.tmx"));
        gate = std::make_unique<Gate>(1, DynamicTargetControl::factory());
        gameOf.gate = gate.get();
        gate->initSelf(&gameOf, map);
        return *gate;
    }
};

// The circle is open at its edge: 119 points away is hidden, exactly 120 is not. The diagonal fish
// is hidden because 84 across and 84 down make about 118.8, so the true distance counts and not
// the larger of the two offsets.
TEST_F(PrincessHidingTest, HidesWhatLiesWithin120PointsOfHerForTheFrame) {
    Gate& g = loadWithKinds({{0, 0, kSettings},
                             {300, 200, "typeid=5005"},
                             {0, 0, "typeid=4003"},
                             {0, 0, "typeid=4003"},
                             {0, 0, "typeid=5007"},
                             {0, 0, "typeid=5007"},
                             {0, 0, "typeid=5005"}});
    ASSERT_EQ(g.getTargets().size(), 2u);
    ASSERT_EQ(g.getDynamicTargets().size(), 4u);
    DynamicTarget* princess = g.getDynamicTargets()[0].get();
    // The level objects are all loaded first and then placed around her figure's actual position,
    // since that need not equal the level's 300, 200.
    const Vec2 at = princess->getArmature()->getPosition();
    Target* near = g.getTargets()[0].get();
    Target* far = g.getTargets()[1].get();
    Node* nearFish = g.getDynamicTargets()[1]->getArmature();
    Node* farFish = g.getDynamicTargets()[2]->getArmature();
    Node* sister = g.getDynamicTargets()[3]->getArmature();
    near->setPosition(at.x + 119, at.y);
    far->setPosition(at.x, at.y - 120);
    nearFish->setPosition(at.x + 84, at.y - 84); // 118.8 points away
    farFish->setPosition(at.x + 120, at.y);
    // At 60 points she is well inside the first princess's circle and yet stays visible, so
    // princesses do not hide each other. Her distance from the others, about 133 at the least,
    // keeps her own circle from spoiling the results.
    sister->setPosition(at.x, at.y + 60); // more than 120 points from all the others

    tickGate();
    EXPECT_FALSE(near->isVisible());
    EXPECT_TRUE(far->isVisible());
    EXPECT_FALSE(nearFish->isVisible());
    EXPECT_TRUE(farFish->isVisible());
    EXPECT_TRUE(sister->isVisible());

    // Hiding is worked out anew each frame, so one tick is enough to bring the target back, while
    // the fish that stayed is still hidden.
    near->setPosition(at.x + 400, at.y); // she is no longer close enough
    tickGate();
    EXPECT_TRUE(near->isVisible());
    EXPECT_FALSE(nearFish->isVisible());
}

using PrincessAndBullTest = KindsTest;

TEST_F(PrincessAndBullTest, CaughtPrincessLosesHerRingForGood) {
    Hanger* hook = addHook();
    DynamicTargetYuMianGongZhu* princess = put(DynamicTargetYuMianGongZhu::create(0, kPivotX - 23.5, 200));
    Sprite* ring = princess->getPen();
    ASSERT_EQ(ring->getParent(), layer);
    // The content size is unscaled, so the scale is multiplied in; 240 is twice the hiding radius
    // of 120.
    EXPECT_FLOAT_EQ(ring->getContentSize().width * ring->getScaleX(), 240);
    throwAt(*hook);
    for (int i = 0; i < 400 && hook->getStatus() == Hanger::kThrown; ++i) step(*hook);
    ASSERT_EQ(princess->getStatus(), DynamicTarget::kHooked);
    EXPECT_EQ(ring->getParent(), nullptr);
    EXPECT_EQ(princess->getPen(), nullptr);
    // Leaving the hooked status must not bring the ring back, even after another tick.
    princess->setStatus(DynamicTarget::kDizzy, nullptr);
    tickMovers();
    EXPECT_EQ(princess->getPen(), nullptr);
}

TEST_F(PrincessAndBullTest, PrincessRefusesTheSkillStatusWithALine) {
    DynamicTarget* princess = put(DynamicTargetYuMianGongZhu::create(0, 100, 100));
    // The capture starts after she is created, so the single expected line can only come from the
    // refused setStatus, which leaves her moving.
    LogCapture log;
    princess->setStatus(DynamicTarget::kSkill, nullptr);
    EXPECT_EQ(princess->getStatus(), DynamicTarget::kMoving);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("玉面公主"), std::string::npos);
}

class BullTest : public KindsTest {
protected:
    DynamicTargetNiuMoWang* putBull(double y = 200) { return put(DynamicTargetNiuMoWang::create(0, kPivotX - 30, y)); }
    // Returns as soon as the hook is no longer flying out, whether it hit something or not, and
    // gives up after 400 steps; callers therefore check the statuses themselves.
    void throwAndWait(Hanger& hook) {
        throwAt(hook);
        for (int i = 0; i < 400 && hook.getStatus() == Hanger::kThrown; ++i) step(hook);
    }
};

TEST_F(BullTest, FirstHookBouncesOffAndStunsHimSecondCatchesHim) {
    Hanger* hook = addHook();
    DynamicTargetNiuMoWang* bull = putBull();
    // He gets a real path, since his standing still during the stun would prove nothing for a bull
    // with nowhere to go.
    const double xs[] = {kPivotX - 30, kPivotX + 100, 0, 0}, ys[] = {200, 0, 0, 0};
    bull->setMove(2, xs, ys);
    Global::getInstance()->initContinuesCount();
    throwAndWait(*hook);
    EXPECT_EQ(hook->getStatus(), Hanger::kReturning);
    EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
    EXPECT_EQ(game.roleStatuses.back(), 3);
    EXPECT_EQ(Global::getInstance()->getContinuesCount(), 2);
    EXPECT_EQ(bull->getStatus(), DynamicTarget::kStunned);
    EXPECT_TRUE(bull->isCanCarried());
    EXPECT_GT(hook->getSpeed(), Hanger::kMinimumSpeed); // it comes back at its own speed
    auto* figure = static_cast<Armature*>(bull->getArmature());
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), figure->getArmatureData()->movements.at(3).name)
        << "stunned, he plays his fourth animation";

    const float stoodAt = bull->getArmature()->getPositionX();
    // The bounce frame plus kStunTicks - 2 makes kStunTicks - 1 frames, so he is still stunned
    // here and the next single tick must free him.
    tickMovers(DynamicTargetNiuMoWang::kStunTicks - 2); // the frame of the bounce was the first
    EXPECT_EQ(bull->getStatus(), DynamicTarget::kStunned);
    ASSERT_NE(bull->getDizzyEffect(), nullptr);
    EXPECT_TRUE(bull->getDizzyEffect()->isVisible());
    EXPECT_EQ(bull->getArmature()->getPositionX(), stoodAt);
    tickMovers();
    EXPECT_EQ(bull->getStatus(), DynamicTarget::kMoving);
    // The effect is hidden after the stun but not removed, so it can still be asked for.
    EXPECT_FALSE(bull->getDizzyEffect()->isVisible());
    tickMovers(10);
    EXPECT_NE(bull->getArmature()->getPositionX(), stoodAt);

    ASSERT_GT(stepUntilSwinging(*hook), 0);
    // He has walked on while the hook came home, so his figure is put back under the pivot before
    // the second throw.
    bull->getArmature()->setPositionX(static_cast<float>(kPivotX));
    throwAndWait(*hook);
    EXPECT_EQ(bull->getStatus(), DynamicTarget::kHooked);
    EXPECT_EQ(hook->getGrabbedCatch(), bull);
}

// These two hook kinds skip the bounce and stun. The loop watches the bull and not the hook, and
// stops at his first change of status, before the end phase can move him on to a later one.
TEST_F(BullTest, RakeCollectsHimAndTheFireHookBurnsHimAtTheFirstHit) {
    const struct {
        int function;
        int status;
    } cases[] = {{Hanger::kRake, DynamicTarget::kCollected}, {Hanger::kFireHook, DynamicTarget::kDestroyed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        restartGame();
        Hanger* hook = addHook();
        hook->setFunctionType(c.function);
        DynamicTargetNiuMoWang* bull = putBull();
        throwAt(*hook);
        for (int i = 0; i < 400 && bull->getStatus() == DynamicTarget::kMoving; ++i) step(*hook);
        EXPECT_EQ(bull->getStatus(), c.status);
    }
}

TEST_F(BullTest, StunnedOnACloudHeRidesOnAfterTheStun) {
    Hanger* hook = addHook();
    DynamicTargetNiuMoWang* bull = putBull();
    bull->setStatus(DynamicTarget::kOnCloud, nullptr);
    throwAndWait(*hook);
    ASSERT_EQ(bull->getStatus(), DynamicTarget::kStunned);
    // The stun has to end in the status he had before it, here kOnCloud and not kMoving. The cap
    // of 400 ticks must stay above kStunTicks.
    for (int i = 0; i < 400 && bull->getStatus() == DynamicTarget::kStunned; ++i) tickMovers();
    EXPECT_EQ(bull->getStatus(), DynamicTarget::kOnCloud);
}

// Ordinary targets are destroyed and put him into kSkill, while the barrel destroys him along with
// itself.
TEST_F(BullTest, EatsWhatHeWalksIntoButTheBarrel) {
    const struct {
        int targetId;
        int bullStatus;
        int targetStatus;
    } cases[] = {{4003, DynamicTarget::kSkill, Target::kDestroyed},
                 {4009, DynamicTarget::kSkill, Target::kDestroyed},
                 {Target::kBarrel, DynamicTarget::kDestroyed, Target::kDestroyed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetId);
        restartGame();
        // Clearing the list leaves the target added below as the only one in the game for each
        // case.
        game.targets.clear();
        DynamicTargetNiuMoWang* bull = putBull();
        Target* target = addTarget(c.targetId, 200, 100);
        ASSERT_TRUE(bull->isIntersectById(c.targetId));
        // The meeting is reported by a direct call, so it does not matter that the target stands
        // far from the bull. isIntersectById is asserted first to show that he reacts to this kind
        // at all.
        bull->intersectWithTarget(c.targetId, target, &game);
        EXPECT_EQ(bull->getStatus(), c.bullStatus);
        EXPECT_EQ(target->getStatus(), c.targetStatus);
    }
}

} // namespace
} // namespace qh
