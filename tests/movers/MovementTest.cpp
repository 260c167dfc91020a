/*
 * Checks how a moving target follows its path, without gate or hook: each test gives a Walker its
 * points through setMove and then steps it by hand. actionMove shuttles sideways between two
 * bounds and returns whether it turned; actionMove2 glides from point to point and rests at each.
 * The glides flag only picks the setup behind setAngle, so a test must also call the step that
 * fits it. Speeds count tenths of a pixel per tick: 30 gives a step of 3.
 */
#include <cmath>

#include "engine/base/Log.h"
#include "movers/MoverFixture.h"

namespace qh {
namespace {

constexpr float kTick = 1.0f / 60;

/// A walker of width 40 with a path through the xs (level y values as the level gives them).
Walker* walkerOn(std::initializer_list<double> xs, std::initializer_list<double> ys, double speed,
                 bool glides = false) {
    // Both lists need one to four values, as they are copied into four slots. Speed and mode are
    // set before setMove, because tests read moveVectorX_ and segmentTicks_ straight after it.
    Walker* w = Walker::create(DynamicTarget::kPlain, *xs.begin(), *ys.begin());
    w->width_ = 40;
    w->moveSpeed_ = speed;
    w->glides = glides;
    double px[4] = {}, py[4] = {};
    std::copy(xs.begin(), xs.end(), px);
    std::copy(ys.begin(), ys.end(), py);
    w->setMove(static_cast<int>(xs.size()), px, py);
    return w;
}

struct BounceCase {
    double startX;
    double vector;
    float timeRatio;
    double endX;
    double endVector;
    bool turned;
    float scaleX;
};

// The overshoot is mirrored at the bound, not cut off: from 318 by 3 at ratio 2 the walker would
// reach 324, 4 past 320, and ends at 316. The ratio stretches the step only, so the stored vector
// becomes -3, not -6.
TEST_F(MoverTest, EdgeBouncerStepsReflectsAtItsBoundsAndScalesWithTheTimeRatio) {
    // Bounds of points 100 and 300 with width 40: 120 and 320.
    constexpr BounceCase cases[] = {
        {319, 3, 1, 318, -3, true, 0.8f},  {121, -3, 1, 122, 3, true, -0.8f},   {200, 3, 1, 203, 3, false, -0.8f},
        {200, 3, 2, 206, 3, false, -0.8f}, {200, -3, 2, 194, -3, false, -0.8f}, {318, 3, 2, 316, -3, true, 0.8f},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.startX << " by " << c.vector << " at ratio " << c.timeRatio);
        Walker* w = walkerOn({100, 300}, {50, 0}, 30);
        EXPECT_DOUBLE_EQ(w->moveVectorX_, 3);
        Global::getInstance()->setTimeRatio(c.timeRatio);
        // Setting the vector by hand does not turn the figure; only a bounce does. So the case
        // that goes left without a turn still expects -0.8.
        w->currX_ = c.startX;
        w->moveVectorX_ = c.vector;
        EXPECT_EQ(w->actionMove(), c.turned);
        EXPECT_DOUBLE_EQ(w->getCurrX(), c.endX);
        EXPECT_DOUBLE_EQ(w->moveVectorX_, c.endVector);
        EXPECT_FLOAT_EQ(w->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(w->getPositionX(), static_cast<float>(c.endX));
        EXPECT_FLOAT_EQ(w->getPositionY(), 50);
    }
}

TEST_F(MoverTest, GlideIgnoresTheTimeRatio) {
    for (float ratio : {1.0f, 2.0f}) {
        Global::getInstance()->setTimeRatio(ratio);
        Walker* w = walkerOn({100, 200}, {100, 350}, 10, true);
        for (int i = 0; i < 10; ++i) w->actionMove2(kTick);
        EXPECT_NEAR(w->getCurrX(), 110, 1e-3) << "ratio " << ratio;
        EXPECT_NEAR(w->getCurrY(), 100, 1e-3) << "ratio " << ratio;
    }
}

// The way from y 100 to 450 - 250 = 200 is 100 pixels, which takes 200 ticks at half a pixel each.
// Equal x values give no side to face, so the scale set beforehand stays.
TEST_F(MoverTest, VerticalGlideLastsItsLengthAndKeepsTheFacing) {
    Walker* w = Walker::create();
    w->setScaleX(-0.8f);
    w->moveSpeed_ = 5;
    w->glides = true;
    const double xs[] = {100, 100}, ys[] = {100, 250};
    w->setMove(2, xs, ys);
    EXPECT_FLOAT_EQ(w->segmentTicks_, 200);
    EXPECT_FLOAT_EQ(w->getScaleX(), -0.8f);
}

TEST_F(MoverTest, TwoPointGlideShuttlesAndRestsAtEachEnd) {
    // 100 px at 1 px a tick: 100 ticks of flight, then 180 of rest.
    Walker* w = walkerOn({100, 200}, {100, 350}, 10, true);
    std::vector<double> xs;
    for (int i = 1; i <= 600; ++i) {
        w->actionMove2(kTick);
        xs.push_back(w->getCurrX());
    }
    // Ticks count from 1. A leg with its rest lasts 280 ticks, so tick 330 is 50 ticks into the
    // way back and tick 600 is 40 into the third leg.
    const auto at = [&](int tick) { return xs[tick - 1]; };
    EXPECT_NEAR(at(50), 150, 1);
    for (int tick : {100, 180, 279}) EXPECT_NEAR(at(tick), 200, 1) << tick;
    EXPECT_NEAR(at(330), 150, 1.5);
    for (int tick : {381, 450, 559}) EXPECT_NEAR(at(tick), 100, 1.5) << tick;
    EXPECT_GT(at(600), 110);
}

TEST_F(MoverTest, GlideNeverPicksThePointJustReached) {
    Walker* w = walkerOn({100, 200, 300}, {100, 300, 200}, 50, true);
    int segments = 0;
    for (int i = 0; i < 20000; ++i) {
        const int to = w->toIndex_;
        w->actionMove2(kTick);
        if (w->toIndex_ != to) {
            ++segments;
            EXPECT_EQ(w->fromIndex_, to);
            EXPECT_NE(w->toIndex_, to);
        }
    }
    // The longest leg is 250 pixels, or 50 ticks at speed 50; with 180 ticks of rest, 20000 ticks
    // hold more than 80 legs.
    EXPECT_GT(segments, 50);
}

struct StillCase {
    const char* name;
    int count;
    double xs[2];
    bool glides;
};

TEST_F(MoverTest, PathsWithoutASecondPointOrADirectionStandStill) {
    constexpr StillCase cases[] = {
        {"no path, bouncer", 0, {100, 300}, false},       {"one point, bouncer", 1, {100, 300}, false},
        {"equal first x, bouncer", 2, {100, 100}, false}, {"no path, glide", 0, {100, 300}, true},
        {"one point, glide", 1, {100, 300}, true},
    };
    for (const StillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Walker* w = Walker::create(DynamicTarget::kPlain, c.xs[0], 50);
        w->width_ = 40;
        w->moveSpeed_ = 30;
        w->glides = c.glides;
        w->setPosition(100, 50);
        const double ys[] = {50, 300};
        w->setMove(c.count, c.xs, ys);
        EXPECT_EQ(w->minX_, 100);
        // With a count of 0 or 1 the second slot still holds 300, so a maxX_ of 100 shows that
        // entries past the count are left out.
        EXPECT_EQ(w->maxX_, c.count == 2 ? c.xs[1] : 100);
        for (int i = 0; i < 100; ++i) {
            if (c.glides) w->actionMove2(kTick);
            else EXPECT_FALSE(w->actionMove());
        }
        EXPECT_DOUBLE_EQ(w->getCurrX(), 100);
        EXPECT_DOUBLE_EQ(w->getCurrY(), 50);
        EXPECT_FLOAT_EQ(w->getPositionX(), 100);
        EXPECT_FLOAT_EQ(w->getPositionY(), 50);
    }
}

TEST_F(MoverTest, PathCountIsHeldToItsFourPoints) {
    const double xs[4] = {100, 200, 300, 400}, ys[4] = {50, 400, 300, 200};
    // The count is pulled into 0 to 4, with one logged error if that changes it; the arrays hold
    // no fifth entry to read.
    for (const auto& [given, held] : {std::pair{7, 4}, std::pair{-2, 0}, std::pair{4, 4}}) {
        LogCapture logs;
        Walker* w = Walker::create(DynamicTarget::kPlain, 100, 50);
        w->setMove(given, xs, ys);
        EXPECT_EQ(w->getPointCount(), held) << given;
        EXPECT_EQ(logs.countErrors("path of"), given == held ? 0 : 1) << given;
        if (held == 4) {
            EXPECT_EQ(w->maxX_, 400);
            EXPECT_DOUBLE_EQ(w->pathY_[0], 50);
            // The first y is kept as given, while later ones are flipped: 450 - 200 = 250.
            EXPECT_DOUBLE_EQ(w->pathY_[3], 250);
        }
    }
}

} // namespace
} // namespace qh
