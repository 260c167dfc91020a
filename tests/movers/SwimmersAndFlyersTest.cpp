// The animal and object kinds on their template: which statuses each accepts,
// the glide and the bounce of their paths, a catch by the hook paid on time, and
// a target that has ended taking no second collection.
#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "movers/KindsFixture.h"

namespace qh {
namespace {

using SwimmersAndFlyersTest = KindsTest;

// What one kind does with statuses 0 to 10; a status missing from the refused list must be
// accepted.
struct StatusCase {
    int id;
    /// Statuses 0..10 the kind refuses, and the name its refusal lines begin with.
    std::vector<int> refused;
    const char* name;
};

const StatusCase kStatusCases[] = {
    {5007, {0, 8, 9}, "小丑鱼"},  {5008, {0, 8, 9}, "鸟"},        {5013, {0, 8, 9}, "蝙蝠"},
    {5014, {0, 8, 9}, "蜘蛛"},    {5009, {1, 7, 8, 9}, "珍珠贝"}, {5010, {1, 7, 8, 9}, "珍珠"},
    {5015, {1, 7, 8}, "或莲花"},  {5017, {1, 8}, "星星"},         {5011, {1, 7, 8, 9}, "金块"},
    {5012, {1, 7, 8, 9}, "石块"},
};

TEST_F(SwimmersAndFlyersTest, EachKindAcceptsAndRefusesItsStatuses) {
    Hanger* hook = addHook();
    for (const StatusCase& c : kStatusCases) {
        for (int status = 0; status <= 10; ++status) {
            SCOPED_TRACE("kind " + std::to_string(c.id) + " status " + std::to_string(status));
            // A new mover for each status, so no result depends on the status tried before it.
            DynamicTarget* mover = put(c.id, 300, 200);
            const int before = mover->getStatus();
            // Starts after put, so the single line expected below can only come from setStatus.
            LogCapture log;
            mover->setStatus(status, hook);
            const bool refused = std::find(c.refused.begin(), c.refused.end(), status) != c.refused.end();
            if (refused) {
                EXPECT_EQ(mover->getStatus(), before);
                // A refusal must leave the last status alone too, since recoverLastStatus steps
                // back to it.
                EXPECT_EQ(mover->getLastStatus(), before);
                // Asserts instead of expecting, because the next line reads the first entry.
                ASSERT_EQ(log.lines().size(), 1u);
                EXPECT_EQ(log.lines()[0].find(c.name), 0u) << log.lines()[0];
            } else {
                EXPECT_EQ(mover->getStatus(), status);
                EXPECT_EQ(mover->getLastStatus(), before);
                // Statuses from kHooked to kDrawn, both included, make a mover uncatchable;
                // accepted ones outside that band leave it catchable.
                const bool catchable = status < DynamicTarget::kHooked || status > DynamicTarget::kDrawn;
                EXPECT_EQ(mover->isCanCarried(), catchable);
            }
        }
    }
}

// The golden (150 coins) and the stone (50) must not look alike: the one is drawn in gold, the
// other in grey.
TEST_F(SwimmersAndFlyersTest, TheGoldenAndTheStoneAreDrawnApart) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
    ASSERT_TRUE(renderer->isValid());
    Director::getInstance().setRenderer(renderer.get());
    // Red minus blue at one pixel of the drawn frame: close to 0 for a grey, well above it for
    // gold.
    const auto warmth = [&](int id) {
        // Both statues are put at the same place, so the earlier one has to go before the next is
        // drawn.
        layer->removeAllChildren();
        DynamicTarget* statue = put(id, 370, 200);
        Director::getInstance().drawScene();
        // The belly, a little below the figure's centre.
        const Vec2 at = statue->getArmature()->getPosition();
        // Scene y grows upward and pixel rows downward: a figure at y 200 gives row 480 - 200 + 10
        // = 290, ten rows below its position.
        const Color4B c = renderer->pixelAt(static_cast<int>(at.x) + 2, static_cast<int>(480 - at.y) + 10);
        return c.r - c.b;
    };
    EXPECT_GT(warmth(5011), 100) << "the golden is gold";
    EXPECT_LT(std::abs(warmth(5012)), 30) << "the stone is grey";
    // The renderer is destroyed when the test ends, so the Director must drop its pointer first.
    // The checks after setRenderer are EXPECTs, so a failed one still gets here.
    Director::getInstance().setRenderer(nullptr);
}

TEST_F(SwimmersAndFlyersTest, UnknownStatusIsLoggedAndTakenWithNoEntryAction) {
    for (const StatusCase& c : kStatusCases) {
        DynamicTarget* mover = put(c.id, 300, 200);
        const bool catchable = mover->isCanCarried();
        LogCapture log;
        // 11 is the first value past the range tested above. Unlike a refused status it is stored,
        // but catchability stays as it was.
        mover->setStatus(11, nullptr);
        EXPECT_EQ(mover->getStatus(), 11) << c.id;
        EXPECT_EQ(mover->isCanCarried(), catchable) << c.id;
        EXPECT_EQ(log.errors().size(), 1u) << c.id;
    }
}

TEST_F(SwimmersAndFlyersTest, RefusedStatusLeavesTheStepBackWhereItWas) {
    DynamicTarget* fish = put(5007, 300, 200);
    fish->setStatus(DynamicTarget::kDizzy, nullptr);
    // Had one of these refusals recorded kDizzy as the last status, the step back below would end
    // in kDizzy instead of kMoving.
    for (int refused : {0, 8, 9}) fish->setStatus(refused, nullptr);
    fish->recoverLastStatus();
    EXPECT_EQ(fish->getStatus(), DynamicTarget::kMoving);
}

TEST_F(SwimmersAndFlyersTest, GlidersShuttleBetweenTwoPointsAtHalfAPointATickWhateverTheTimeRatio) {
    for (float ratio : {1.0f, 2.0f}) {
        SCOPED_TRACE(ratio);
        Global::getInstance()->setTimeRatio(ratio);
        for (int id : {5007, 5008}) {
            DynamicTarget* glider = put(id, 100, 100);
            const double xs[] = {100, 200, 0, 0}, ys[] = {100, 450 - 100, 0, 0};
            glider->setMove(2, xs, ys);
            // The list then holds this glider alone, without those of earlier passes.
            game.movers.clear();
            game.movers.emplace_back(glider);
            Node* figure = glider->getArmature();
            // 100 ticks at 0.5 make 50 points, from x 100 to 150, under either time ratio. The
            // tolerance of 0.6 allows for one tick more or less.
            tickMovers(100);
            EXPECT_NEAR(figure->getPositionX(), 150, 0.6);
            EXPECT_LT(figure->getScaleX(), 0); // toward larger x
            tickMovers(100 + 180);             // there, then the rest
            EXPECT_NEAR(figure->getPositionX(), 200, 0.6);
            // The way back is 100 points, so 200 ticks, and the figure now faces the other way.
            tickMovers(200);
            EXPECT_NEAR(figure->getPositionX(), 100, 0.6);
            EXPECT_GT(figure->getScaleX(), 0);
        }
    }
}

TEST_F(SwimmersAndFlyersTest, PacersStepFourTenthsTimesTheTimeRatio) {
    const struct {
        float ratio;
        // The figure starts at 125 for a path whose first x is 100, then moves 10 * 0.4 * ratio:
        // 129 at ratio 1, 133 at ratio 2.
        double after10;
    } cases[] = {{1, 125 + 4}, {2, 125 + 8}};
    for (const auto& c : cases) {
        Global::getInstance()->setTimeRatio(c.ratio);
        for (int id : {5013, 5014}) {
            SCOPED_TRACE(id);
            DynamicTarget* pacer = put(id, 100, 100);
            const double xs[] = {100, 300, 0, 0}, ys[] = {100, 0, 0, 0};
            pacer->setMove(2, xs, ys);
            game.movers.clear();
            game.movers.emplace_back(pacer);
            tickMovers(10);
            EXPECT_NEAR(pacer->getArmature()->getPositionX(), c.after10, 1e-3);
        }
    }
}

TEST_F(SwimmersAndFlyersTest, KindsWithoutAPathStayWhereTheLevelPutThem) {
    for (int id : {5007, 5013, 5009, 5015, 5017}) {
        DynamicTarget* mover = put(id, 100, 100);
        const double xs[] = {100, 0, 0, 0}, ys[] = {100, 0, 0, 0};
        mover->setMove(0, xs, ys);
        // Read after setMove, so only movement during the ticks counts; the comparison below is
        // exact.
        const Vec2 at = mover->getArmature()->getPosition();
        tickMovers(300);
        EXPECT_EQ(mover->getArmature()->getPosition(), at) << id;
    }
}

struct CatchCase {
    int id;
    int coins;
    /// The hook's pull speed with the catch (own 9 + scene 10 - weight) * 2 / divisor.
    double pullSpeed;
    // -1 skips the sound check for that kind.
    int sound;
    /// Frames from the hook's rest to the award.
    int endTicks;
};

TEST_F(SwimmersAndFlyersTest, EveryKindIsCaughtWeighedSoundedAndPaidOnTime) {
    const CatchCase cases[] = {
        {5007, 120, 15, 30, 20}, {5008, 160, 15, 31, 20}, {5013, 160, 15, 32, 20}, {5014, 160, 15, -1, 20},
        {5017, 100, 15, 33, 1},  {5015, 50, 8, -1, 1},    {5009, 50, 8, -1, 1},    {5011, 150, 12, -1, 1},
    };
    for (const CatchCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Coins and played effects are counted from zero for each kind.
        restartGame();
        Hanger* hook = addHook();
        // The mover is placed by its left side, so taking off half its width brings its middle to
        // the pivot's x, in the hook's way.
        const double halfWidth = c.id == 5017 ? 12 : c.id == 5011 ? 30 : 25;
        DynamicTarget* mover = put(c.id, kPivotX - halfWidth, 200);
        throwAt(*hook);
        // The bound of 400 steps turns a miss into a failed assertion below instead of an endless
        // loop.
        for (int i = 0; i < 400 && hook->getStatus() == Hanger::kThrown; ++i) step(*hook);
        ASSERT_EQ(hook->getStatus(), Hanger::kPulling);
        EXPECT_EQ(mover->getStatus(), DynamicTarget::kHooked);
        EXPECT_EQ(hook->getGrabbedCatch(), mover);
        EXPECT_DOUBLE_EQ(hook->getSpeed(), c.pullSpeed);
        if (c.sound >= 0) { EXPECT_EQ(effectsOf(c.sound), 1); }
        ASSERT_GT(stepUntilSwinging(*hook), 0); // the movers' tick of that frame finds it at rest
        EXPECT_EQ(mover->getStatus(), DynamicTarget::kCollected);
        EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
        // Pins the award to one tick: with endTicks 20 nothing is paid after 19 ticks and all of
        // it on the 20th; with 1 this call ticks zero times.
        tickMovers(c.endTicks - 1);
        EXPECT_EQ(coins(), 0);
        tickMovers();
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(mover->getStatus(), DynamicTarget::kGone);
    }
}

TEST_F(SwimmersAndFlyersTest, EndedTargetTakesNoSecondCollection) {
    DynamicTarget* collected = put(5007, 100, 100);
    DynamicTarget* destroyed = put(5013, 300, 100);
    collected->setStatus(DynamicTarget::kCollected, nullptr);
    destroyed->setStatus(DynamicTarget::kDestroyed, nullptr);
    // Stops halfway through the fish's 20 ticks to its award, so the late calls find both targets
    // ended but not yet gone.
    tickMovers(10);
    for (DynamicTarget* late : {collected, destroyed}) {
        late->setStatus(DynamicTarget::kCollected, nullptr); // a gem ball reaching it late
        late->setStatus(DynamicTarget::kDrawn, nullptr);
    }
    // Completes the 20 ticks; a collection that started over would still be running here.
    tickMovers(10);
    EXPECT_EQ(collected->getStatus(), DynamicTarget::kGone);
    EXPECT_EQ(destroyed->getStatus(), DynamicTarget::kGone);
    tickMovers(40);
    // The fish's 120 alone: a second award would make 240, and paying for the destroyed bat would
    // add 160.
    EXPECT_EQ(coins(), 120);
}

TEST_F(SwimmersAndFlyersTest, DrawnTargetWithoutAReachIsCollectedWhereItStands) {
    Hanger* hook = addHook();
    // Zero reach is the edge case: a division by it would give infinity or NaN, which the isfinite
    // checks below catch.
    Global::getInstance()->setJewelSkillDistance(0);
    Global::getInstance()->setJewelSkillScale(1);
    DynamicTarget* fish = put(5007, 100, 100);
    fish->setStatus(DynamicTarget::kDrawn, hook);
    tickMovers();
    EXPECT_EQ(fish->getStatus(), DynamicTarget::kCollected);
    EXPECT_TRUE(std::isfinite(fish->getArmature()->getPositionX()));
    EXPECT_TRUE(std::isfinite(fish->getArmature()->getPositionY()));
}

} // namespace
} // namespace qh
