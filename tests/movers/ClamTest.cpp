// The clam and its pearl: the clam's clock, the hook on a closed and on an open
// clam, the gem skills' pay, and a clam that ends while its pearl hangs on a hook.
#include "Classes/shell/MusicControl.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/Armature.h"
#include "movers/KindsFixture.h"

namespace qh {
namespace {

// The scene, layer and game come from KindsTest. A test that plays several games must call
// restartGame between them, or the coins and movers of one would count in the next.
class ClamTest : public KindsTest {
protected:
    /// A clam under the hook's pivot, its centre shifted by dx.
    DynamicTargetPearlShell* putClam(double dx = 0) {
        // The clam is created by its corner, so 25 is taken off to bring its centre under the
        // pivot.
        return put(DynamicTargetPearlShell::create(0, kPivotX - 25 + dx, 200));
    }
    static std::string shown(DynamicTarget* mover) {
        return static_cast<Armature*>(mover->getArmature())->getAnimation()->getCurrentMovementID();
    }
    /// Throws the hook straight down and steps until it turns back.
    void throwAndWait(Hanger& hook) {
        throwAt(hook);
        // Every step also ticks the movers, so the clam's clock runs on during the throw. The
        // limit of 400 ends the loop if the hook never turns back.
        for (int i = 0; i < 400 && hook.getStatus() == Hanger::kThrown; ++i) step(hook);
    }
};

TEST_F(ClamTest, ClockOpensAndClosesOnItsTicks) {
    DynamicTargetPearlShell* clam = putClam();
    const struct {
        int tick;
        bool open;
        const char* animation;
    } cases[] = {{180, false, "closed"}, {181, true, "opening"}, {200, true, "opening"}, {201, true, "open"},
                 {661, true, "open"},    {662, false, "closed"}, {842, false, "closed"}, {843, true, "opening"}};
    int tick = 0;
    for (const auto& c : cases) {
        tickMovers(c.tick - tick);
        tick = c.tick;
        EXPECT_EQ(clam->isOpen(), c.open) << "tick " << c.tick;
        EXPECT_EQ(shown(clam), c.animation) << "tick " << c.tick;
        EXPECT_FALSE(clam->getShell()->isVisible()) << "tick " << c.tick;
    }
    int openingSounds = 0;
    for (const AudioCall& call : audio_->calls()) {
        openingSounds += call.op == "playEffect" && call.file == MusicControl::effectFile(8);
    }
    EXPECT_EQ(openingSounds, 2) << "each opening sounds once";
}

// The pearl lies in the clam at the clam's corner plus (25, 33).
TEST_F(ClamTest, ThePearlLiesAtItsPlaceInTheClam) {
    DynamicTargetPearlShell* clam = put(DynamicTargetPearlShell::create(0, 100, 200));
    EXPECT_EQ(clam->getShell()->getPosition(), Vec2(125, 233));
}

TEST_F(ClamTest, HookOnAClosedClamBringsTheClamAndLosesThePearl) {
    Hanger* hook = addHook();
    DynamicTargetPearlShell* clam = putClam();
    Node* picture = clam->getShell();
    throwAndWait(*hook);
    EXPECT_EQ(hook->getGrabbedCatch(), clam);
    stepUntilSwinging(*hook);
    tickMovers(2);
    EXPECT_EQ(clam->getStatus(), DynamicTarget::kGone);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(picture->getParent(), nullptr);
}

TEST_F(ClamTest, HookOnAnOpenClamTakesOnlyThePearlItMeets) {
    Hanger* hook = addHook();
    DynamicTargetPearlShell* missed = putClam(30); // the hook passes the clam's box beside the pearl
    tickMovers(181);
    ASSERT_TRUE(missed->isOpen());
    throwAndWait(*hook);
    EXPECT_EQ(hook->getStatus(), Hanger::kReturning);
    EXPECT_EQ(missed->getStatus(), DynamicTarget::kStill);
    EXPECT_TRUE(missed->isOpen());

    restartGame();
    hook = addHook();
    DynamicTargetPearlShell* clam = putClam();
    tickMovers(181);
    DynamicTargetShell* pearl = clam->getPearl();
    Node* picture = clam->getShell();
    throwAndWait(*hook);
    ASSERT_EQ(hook->getGrabbedCatch(), pearl);
    EXPECT_DOUBLE_EQ(hook->getSpeed(), 15); // the pearl's own weight, 4 / 2
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(clam->getStatus(), DynamicTarget::kStill);
    tickMovers();
    EXPECT_EQ(shown(clam), "closed_empty");
    stepUntilSwinging(*hook);
    tickMovers();
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(clam->getPearl(), nullptr);
    EXPECT_EQ(picture->getParent(), nullptr);
    tickMovers();
    EXPECT_EQ(shown(clam), "closed");
    tickMovers(1000);
    EXPECT_FALSE(clam->isOpen());
}

TEST_F(ClamTest, RakeCollectsAndFireHookBurnsTheOpenClamsPearl) {
    // The rake flies on through the clam, closed behind its pearl, and takes it too.
    const struct {
        int function;
        int coins;
        // The rake earns 50 for the clam and 600 for the pearl. The fire hook earns nothing and
        // leaves the clam in place, but the pearl is gone in both cases.
        int clamStatus;
    } cases[] = {{Hanger::kRake, 650, DynamicTarget::kGone}, {Hanger::kFireHook, 0, DynamicTarget::kStill}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        restartGame();
        Hanger* hook = addHook();
        hook->setFunctionType(c.function);
        DynamicTargetPearlShell* clam = putClam();
        tickMovers(181);
        throwAndWait(*hook);
        tickMovers(2);
        EXPECT_EQ(clam->getPearl(), nullptr);
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(clam->getStatus(), c.clamStatus);
        tickMovers(1000);
        EXPECT_FALSE(clam->isOpen());
    }
}

TEST_F(ClamTest, GemSkillsPayThePearlWithAnOpenClamOnly) {
    const struct {
        int ticks; // 181 opens the clam
        int status;
        int coins;
    } cases[] = {{0, DynamicTarget::kCollected, 50},
                 {181, DynamicTarget::kCollected, 650},
                 {0, DynamicTarget::kDrawn, 50},
                 {181, DynamicTarget::kDrawn, 650}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks, status " << c.status);
        restartGame();
        Hanger* hook = addHook();
        Global::getInstance()->setJewelSkillDistance(100);
        Global::getInstance()->setJewelSkillScale(0.05);
        DynamicTargetPearlShell* clam = putClam();
        tickMovers(c.ticks);
        clam->setIsGetValueWithShell(true);
        clam->setStatus(c.status, hook);
        tickMovers(3);
        EXPECT_EQ(clam->getStatus(), DynamicTarget::kGone);
        EXPECT_EQ(coins(), c.coins);
    }
}

TEST_F(ClamTest, ClamThatEndsWhileItsPearlHangsOnAHookLetsGoOfItAndTakesItsPicture) {
    Hanger* hook = addHook();
    DynamicTargetPearlShell* clam = putClam();
    tickMovers(181);
    throwAt(*hook);
    for (int i = 0; i < 400 && hook->getStatus() == Hanger::kThrown; ++i) step(*hook);
    WeakRef<DynamicTarget> pearl(clam->getPearl());
    ASSERT_EQ(hook->getGrabbedCatch(), pearl.get());
    Node* picture = clam->getShell();
    ASSERT_EQ(picture->getParent(), layer);

    clam->setStatus(DynamicTarget::kDestroyed, nullptr); // a blast reaches the clam
    tickMovers();
    ASSERT_EQ(clam->getStatus(), DynamicTarget::kGone);
    EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
    EXPECT_EQ(picture->getParent(), nullptr);
    AutoreleasePool::current().drain();
    EXPECT_EQ(pearl.get(), nullptr);
    EXPECT_GT(stepUntilSwinging(*hook), 0);
    EXPECT_EQ(coins(), 0);
}

} // namespace
} // namespace qh
