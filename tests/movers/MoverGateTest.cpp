/*
 * Plays whole scenes of hook, gate and moving targets, built from level text as the game would
 * load it. Each test loads its objects, steps hook and gate together through frame until a status
 * is reached, and then checks the movers, the gate's counts and the rewards kept in Global. The
 * waiting loops are capped by a frame count, so a status that never comes ends in a failed check
 * instead of a hang. Movers are held by RefPtr where a test reads them after the gate has dropped
 * them.
 */
#include "Classes/movers/DynamicTargetControl.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "game/GateFixture.h"
#include "movers/MoverFixture.h"

namespace qh {
namespace {

/// The gate tests' levels, loaded with the moving targets' own factory.
class MoverGateTest : public GateTest {
protected:
    // The Gate gets no factory argument here, so these tests also cover the one it uses by
    // default. Replacing gate destroys the previous one, so the raw pointer in gameOf is renewed
    // before initSelf is handed the game.
    Gate& loadWithMovers(const std::vector<LevelObject>& objects) {
        TileMapNode* map = TileMapNode::create(TmxReader::parse(levelText(objects), "tmx/1.tmx"));
        EXPECT_NE(map, nullptr);
        gate = std::make_unique<Gate>(1);
        gameOf.gate = gate.get();
        gate->initSelf(&gameOf, map);
        return *gate;
    }

    /// Steps the hook and the gate one frame, as the game does.
    void frame(Hanger& hook) {
        hook.doAction(1.0f / 60, &gameOf);
        gate->doAction(1.0f / 60, &gameOf);
    }

    /// A hook thrown straight down from the pivot (400, 440).
    Hanger* thrownHook() {
        Hanger* hook = addHook();
        throwAt(*hook);
        return hook;
    }
};

// The three kinds that cannot be built cost one logged error each and leave no gap: the list, the
// total and the other count all stay at 1.
TEST_F(MoverGateTest, GateSkipsKindsTheFactoryCannotBuild) {
    LogCapture logs;
    Gate& g = loadWithMovers({{100, 100, "typeid=5001"},
                              {200, 100, "typeid=5002 pointcount=2 pointx1=300 pointy1=0"},
                              {300, 100, "typeid=5010"},
                              {400, 100, "typeid=5003"}});
    ASSERT_EQ(g.getDynamicTargets().size(), 1u);
    DynamicTarget* walker = g.getDynamicTargets()[0].get();
    EXPECT_EQ(walker->getId(), 5002);
    EXPECT_EQ(walker->getPointCount(), 2);
    EXPECT_EQ(g.getTargetTotalNum(), 1);
    EXPECT_EQ(g.getCanGoundDynamicTargetNum(), 1);
    EXPECT_EQ(logs.countErrors("no moving target of kind"), 3);
    tickGate(10);
    // The walker starts with its centre half a width right of the level's x of 200, so a larger
    // value shows that it has set off towards its second point.
    EXPECT_GT(walker->getCurrX(), 200 + walker->getWidth() / 2);
}

TEST_F(MoverGateTest, HookedMonsterIsReeledInAndPaidWithItsPetElement) {
    // The x of 376 lies 24 left of the pivot at 400, which makes up for half the body's width and
    // puts the monster under the hook.
    Gate& g = loadWithMovers({{376, 150, "typeid=5002"}});
    Hanger* hook = thrownHook();
    RefPtr<DynamicTarget> monster = g.getDynamicTargets()[0];
    int frames = 0;
    while (monster->getStatus() != DynamicTarget::kHooked && frames++ < 300) frame(*hook);
    ASSERT_EQ(monster->getStatus(), DynamicTarget::kHooked);
    EXPECT_EQ(hook->getStatus(), Hanger::kPulling);
    EXPECT_EQ(hook->getGrabbedCatch(), monster.get());

    while (hook->getStatus() != Hanger::kSwinging && frames++ < 2000) frame(*hook);
    frame(*hook);
    EXPECT_EQ(monster->getStatus(), DynamicTarget::kCollected);
    EXPECT_EQ(Global::getInstance()->getPetElementGetById(1), 0);
    // Payment comes at the end of the closing phase, not on arrival: the pet element is still 0
    // once the monster is collected and becomes 1 only when it is gone.
    for (int i = 0; i < DynamicTarget::kEndTicks; ++i) frame(*hook);
    EXPECT_EQ(monster->getStatus(), DynamicTarget::kGone);
    EXPECT_EQ(Global::getInstance()->getPetElementGetById(1), 1);
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 10);
    EXPECT_TRUE(g.getDynamicTargets().empty());
    EXPECT_EQ(g.getTargetTotalNum(), 0);
    EXPECT_EQ(monster->getArmature()->getParent(), nullptr);
}

TEST_F(MoverGateTest, BombCarrierSetOffByTheHookBlastsItsNeighbours) {
    Gate& g = loadWithMovers({{376, 150, "typeid=5002 starttype=1"},
                              {440, 170, "typeid=4003"},
                              {300, 170, "typeid=5004"},
                              {100, 170, "typeid=5004"}});
    Hanger* hook = thrownHook();
    // The gold goes to the list of still targets, so the movers have indexes 0 to 2 in level
    // order. By level x the near one lies 76 from the bomb and the far one 276.
    RefPtr<DynamicTarget> bomb = g.getDynamicTargets()[0], near = g.getDynamicTargets()[1],
                          far = g.getDynamicTargets()[2];
    RefPtr<Target> gold = g.getTargets()[0];
    int frames = 0;
    while (bomb->getStatus() != DynamicTarget::kDestroyed && frames++ < 300) frame(*hook);
    ASSERT_EQ(bomb->getStatus(), DynamicTarget::kDestroyed);
    EXPECT_EQ(hook->getStatus(), Hanger::kReturning);
    EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
    EXPECT_EQ(gold->getStatus(), Target::kDestroyed);
    EXPECT_EQ(near->getStatus(), DynamicTarget::kDestroyed);
    EXPECT_EQ(far->getStatus(), DynamicTarget::kMoving);
    for (int i = 0; i < DynamicTarget::kEndTicks; ++i) frame(*hook);
    EXPECT_EQ(g.getDynamicTargets().size(), 1u);
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 0);
    EXPECT_EQ(Global::getInstance()->getPetElementGetById(1), 0);
}

TEST_F(MoverGateTest, MonsterRidesItsCloudInsteadOfWalking) {
    Gate& g = loadWithMovers({{0, 0, "typeid=999 time=30 nextscene=-1 map=15"},
                              {300, 200, "typeid=5004 pointcount=2 pointx1=500 pointy1=0"}});
    ASSERT_EQ(g.getFrames().size(), 1u);
    DynamicTarget* rider = g.getDynamicTargets()[0].get();
    EXPECT_EQ(rider->getStatus(), DynamicTarget::kOnCloud);
    EXPECT_TRUE(rider->isCanCarried());
    // The rider has a walking path of its own, so an unchanged getCurrX shows that walking is
    // suspended while the cloud carries the figure sideways.
    const double walkX = rider->getCurrX();
    const Vec2 start = rider->getArmature()->getPosition();
    tickGate(30);
    EXPECT_DOUBLE_EQ(rider->getCurrX(), walkX);
    EXPECT_NE(rider->getArmature()->getPositionX(), start.x);
    EXPECT_FLOAT_EQ(rider->getArmature()->getPositionY(), start.y);
}

TEST_F(MoverGateTest, HookLetsGoOfAHeldMonsterThatABombFrees) {
    Gate& g = loadWithMovers({{376, 150, "typeid=5002"}});
    Hanger* hook = thrownHook();
    RefPtr<DynamicTarget> held = g.getDynamicTargets()[0];
    WeakRef<DynamicTarget> watch = held.get();
    int frames = 0;
    while (held->getStatus() != DynamicTarget::kHooked && frames++ < 300) frame(*hook);
    ASSERT_EQ(hook->getGrabbedCatch(), held.get());
    held->intersectWithTarget(4001, nullptr, &gameOf); // the role's released bomb
    // The test's own reference must go first, then the gate's during the end ticks, then those
    // waiting in the autorelease pool. Only then does an empty watch prove that the hook does not
    // keep the monster alive.
    held = nullptr;
    for (int i = 0; i < DynamicTarget::kEndTicks; ++i) frame(*hook);
    AutoreleasePool::current().drain();
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(hook->getGrabbedCatch(), nullptr);
    while (hook->getStatus() != Hanger::kSwinging && frames++ < 2000) frame(*hook);
    EXPECT_EQ(hook->getStatus(), Hanger::kSwinging);
    EXPECT_EQ(Global::getInstance()->getPetElementGetById(1), 0);
}

} // namespace
} // namespace qh
