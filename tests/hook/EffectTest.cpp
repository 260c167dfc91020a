/*
 * Steps each hook effect by hand with fixed time slices and checks which frames are visible
 * afterwards. doAction advances an effect and returns true on the call that ends a cycle, so the
 * tests measure a cycle by counting calls. The hook flare differs: its opening ends without a
 * true, and its closing row reports one.
 */
#include "hook/HookFixture.h"

#include "Classes/hook/ExchangeHangerEffect.h"
#include "Classes/hook/Sensitization.h"

namespace qh {

namespace {

std::vector<int> shownFrames(const FrameRow& row) {
    std::vector<int> shown;
    for (int i = 0; i < row.getFrameCount(); ++i)
        if (row.frameAt(i)->isVisible()) shown.push_back(i);
    return shown;
}

TEST_F(HookTest, SparkleRunsItsRowAndItsLaterCyclesSkipTheFirstFrame) {
    TargetExchangeBing* sparkle = TargetExchangeBing::create();
    EXPECT_FALSE(sparkle->isVisible());
    EXPECT_FALSE(sparkle->doAction(0.2f)); // stopped
    sparkle->setDoAction(true);
    EXPECT_FALSE(sparkle->doAction(0));
    EXPECT_EQ(shownFrames(sparkle->getFrames()), std::vector<int>{0});

    std::vector<std::vector<int>> seen;
    int ends = 0;
    for (int step = 0; step < 6; ++step) {
        // The bool result adds 0 or 1, so ends counts finished cycles: six slices at three a cycle
        // give 2.
        ends += sparkle->doAction(0.1f);
        seen.push_back(shownFrames(sparkle->getFrames()));
    }
    EXPECT_EQ(ends, 2);
    // The third slice runs past frame 2, which ends the cycle and leaves nothing visible. The
    // fourth goes straight to frame 1.
    const std::vector<std::vector<int>> want = {{1}, {2}, {}, {1}, {2}, {}};
    EXPECT_EQ(seen, want);
}

TEST_F(HookTest, ChangeFlashRunsOnceAndTheTargetDropsIt) {
    TargetExchangeEffect* flash = TargetExchangeEffect::create();
    EXPECT_EQ(shownFrames(flash->getFrames()), (std::vector<int>{0, 3, 6}));
    EXPECT_FALSE(flash->doAction(0));
    // Starts at 1 because the call that returns true leaves the loop uncounted. The extra 1e-4 s
    // keeps rounding from leaving a slice just short of a frame.
    int steps = 1;
    while (!flash->doAction(0.5f / 7 + 1e-4f)) ++steps;
    EXPECT_EQ(steps, 7);

    Target* gold = addTarget(4003, 100, 100);
    gold->addEffect();
    ASSERT_NE(gold->getExchangeEffect(), nullptr);
    EXPECT_EQ(gold->getExchangeEffect()->getParent(), gold);
    for (int i = 0; i < 7; ++i) gold->doAction(0.5f / 7 + 1e-4f, &game);
    EXPECT_EQ(gold->getExchangeEffect(), nullptr);
}

TEST_F(HookTest, GlowLoopsAndStepsAtOnceAfterACycle) {
    struct Case {
        int kind, frames;
    } cases[] = {{Sensitization::kSkillGlow, 8}, {Sensitization::kButtonGlow, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Sensitization* glow = Sensitization::create(c.kind);
        ASSERT_EQ(glow->getFrames().getFrameCount(), c.frames);
        int steps = 1;
        while (!glow->doAction(0.1f)) ++steps;
        EXPECT_EQ(steps, c.frames);
        EXPECT_TRUE(shownFrames(glow->getFrames()).empty());
        EXPECT_FALSE(glow->doAction(0)); // the kept clock steps at once
        EXPECT_EQ(shownFrames(glow->getFrames()), std::vector<int>{1});
    }
}

TEST_F(HookTest, HookFlareOpensOnTheHookTrailsItAndClosesBesideIt) {
    Hanger* hook = addHook();
    hook->setAngle(270);
    ExchangeHangerEffect* flare = ExchangeHangerEffect::create(hook);
    layer->addChild(flare, 1002);
    EXPECT_EQ(flare->getSpecialNode()->getPosition(), hook->getPosition());
    EXPECT_FALSE(flare->getNormalNode()->isVisible());

    // Four slices of 0.125 s play the opening to its end, where it stops and hides its node, yet
    // doAction still returns false.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(flare->doAction(0.125f));
    EXPECT_FALSE(flare->isRunning());
    EXPECT_FALSE(flare->getSpecialNode()->isVisible());
    throwAt(*hook);
    for (int i = 0; i < 10; ++i) hook->doAction(1.0f / 60, &game);
    flare->doAction(0.125f);
    EXPECT_EQ(flare->getParticle()->getPosition(), hook->getPosition()); // the trail follows

    // The skill ends: the closing row plays once, 20 points up the rope from the hook.
    flare->toNormal();
    EXPECT_FALSE(flare->getParticle()->isVisible());
    EXPECT_NEAR(flare->getNormalNode()->getPositionY(), hook->getCurrY() + 20, 1e-3);
    // The limit of 10 turns a closing row that never ends into a failed check instead of a hang.
    int steps = 1;
    while (!flare->doAction(0.125f) && steps < 10) ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(flare->getNormalNode()->isVisible());
}

} // namespace

} // namespace qh
