/*
 * Steps the hook's rope and aim line in sixtieths of a second and compares what they show with the
 * hook's live position and angle. Each test puts a fresh hook into the state it needs, then calls
 * doAction on the rope or line, or ticks the hook. Most expected places and lengths are worked out
 * from the hook's own getters.
 */
#include <cmath>

#include "hook/HookFixture.h"

#include "Classes/hook/Alignment.h"

namespace qh {

namespace {

TEST_F(HookTest, RopeMirrorsByItsPicture) {
    struct Case {
        int picture;
        std::vector<int> mirroredOn; // frames 1..9 after the change
    } cases[] = {
        {1, {}},
        {2, {3, 6, 9}},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // A mirroring shows as a change of the x scale, so the loop records the frames where the scale
    // moved. Picture 1 keeps its side, picture 2 flips on every third frame, and pictures 3 and 4
    // on each one. The new hook per case keeps one case's frames out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Hanger* hook = addHook();
        Rope* rope = hook->getRope();
        rope->changeImageByStatus(c.picture, *hook);
        std::vector<int> mirrored;
        for (int frame = 1; frame <= 9; ++frame) {
            const float before = rope->getScaleX();
            rope->doAction(1.0f / 60, *hook);
            if (rope->getScaleX() != before) mirrored.push_back(frame);
        }
        EXPECT_EQ(mirrored, c.mirroredOn);
    }
}

TEST_F(HookTest, RopeTurnsOnlyWhileTheHookSwingsAndReachesTheHook) {
    Hanger* hook = addHook();
    Rope* rope = hook->getRope();
    throwAt(*hook, 250);
    for (int i = 0; i < 20; ++i) tick(*hook);
    // The throw at 250 must not turn the rope: had it followed, it would read 270 - 250 = 20
    // instead of 80.
    EXPECT_FLOAT_EQ(rope->getRotation(), 270 - 190.0f); // the angle it had when made
    EXPECT_FLOAT_EQ(rope->getPositionX(), static_cast<float>((kPivotX + hook->getCurrX()) / 2));
    // Its drawn length, scaled, spans the vertical drop over the sine of the angle.
    const double len = std::trunc(std::fabs((kPivotY - hook->getCurrY()) / std::sin(250 / 180.0 * 3.1415926)));
    EXPECT_NEAR(rope->getContentSize().height * 0.8, len, 1e-3);

    ASSERT_GT(tickUntilSwinging(*hook), 0);
    tick(*hook);
    EXPECT_FLOAT_EQ(rope->getRotation(), static_cast<float>(270 - hook->getAngle()));
}

TEST_F(HookTest, RopeOfALevelHookHasAFiniteLength) {
    Hanger* hook = addHook();
    hook->setAngle(0); // level with the pivot: no drop and no sine to divide by
    hook->getRope()->doAction(1.0f / 60, *hook);
    const Size size = hook->getRope()->getContentSize();
    EXPECT_TRUE(std::isfinite(size.height));
    EXPECT_NEAR(size.height * 0.8, 32, 1);
}

TEST_F(HookTest, AimLineShowsOnlyBeyondASwingingHook) {
    Hanger* hook = addHook();
    Alignment* line = Alignment::create();
    layer->addChild(line);
    EXPECT_TRUE(line->doAction(1.0f / 60, *hook));
    EXPECT_TRUE(line->isVisible());
    // The line is placed by its middle, so half its scaled length along the hook's angle puts the
    // near end on the hook.
    const double half = line->getContentSize().height * 0.8 / 2;
    const double radians = hook->getAngle() / 180 * 3.1415926;
    EXPECT_NEAR(line->getPositionX(), hook->getCurrX() + half * std::cos(radians), 1e-3);
    EXPECT_NEAR(line->getPositionY(), hook->getCurrY() + half * std::sin(radians), 1e-3);

    throwAt(*hook);
    line->doAction(1.0f / 60, *hook);
    EXPECT_FALSE(line->isVisible());

    // A gem skill hides it until it ends, even once the hook swings again.
    line->setJewelSkillUnVisiable(true);
    hook->setStatus(Hanger::kSwinging);
    EXPECT_FALSE(line->doAction(1.0f / 60, *hook));
    EXPECT_FALSE(line->isVisible());
    line->setJewelSkillUnVisiable(false);
    // Clearing the flag shows nothing by itself; the line reappears at the next doAction that
    // finds the hook swinging.
    EXPECT_FALSE(line->isVisible());
    line->doAction(1.0f / 60, *hook);
    EXPECT_TRUE(line->isVisible());
}

TEST_F(HookTest, LongAimLineGrowsIntoViewOverNinetyFrames) {
    Hanger* hook = addHook();
    Alignment* line = Alignment::create();
    line->setType(Alignment::kLongLine);
    EXPECT_EQ(audio_->count("playEffect"), 1);
    const float h = line->getContentSize().height;
    line->doAction(1.0f / 60, *hook);
    // Each frame uncovers another ninetieth: the texture window starts at 89/90 of the height
    // after the first frame, reaches 0 at the ninetieth and must then stay put.
    EXPECT_FLOAT_EQ(line->getTextureRect().origin.y, h * 89 / 90);
    for (int i = 2; i <= 90; ++i) line->doAction(1.0f / 60, *hook);
    const Rect shown = line->getTextureRect();
    EXPECT_FLOAT_EQ(shown.origin.y, 0);
    for (int i = 0; i < 5; ++i) line->doAction(1.0f / 60, *hook);
    EXPECT_EQ(line->getTextureRect(), shown);
}

} // namespace

} // namespace qh
