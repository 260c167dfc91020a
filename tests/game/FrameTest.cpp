/*
 * Checks clouds that carry riders: where a cloud sets its riders from the weights of its three
 * points, how one drift step moves cloud, picture and riders together, and when a rider is let go.
 * Riders join a cloud before it goes on the layer, and their places are read after that. The drift
 * tests first set the shared time ratio to 1, so that the length of a step is known.
 */
#include "Classes/shell/LevelObjectKind.h"
#include "engine/base/Log.h"
#include "game/GateFixture.h"

namespace qh {
namespace {

class FrameTest : public GateTest {
protected:
    /// A white cloud at (x, 300) with the weights, its riders on the layer.
    Frame* whiteCloud(double x, int w1, int w2, int w3, int direction = 2, int speed = 0) {
        Frame* frame = Frame::create(x, 300, LevelObjectKind::kWhiteCloud, direction, speed);
        frame->setFrameTypeAndIndex(1, w1, w2, w3);
        kept.emplace_back(frame);
        return frame;
    }
    // The rider starts at (0, 0), so a place other than that comes from the cloud or from the test
    // itself.
    Target* rider(Frame* frame, int id, int point) {
        Target* target = Target::create(0, 0, id, point, 1);
        frame->addCarriedTarget(target);
        return target;
    }
    // Holds a reference to each cloud made here, so the raw pointers in the tests stay valid until
    // the fixture goes.
    std::vector<RefPtr<Frame>> kept;
};

TEST_F(FrameTest, RidersStandInTheMiddleOfTheirPointsShare) {
    // Weights 1, 2, 1 add up to 4, so point 3 spans 3/4 to 1 of the width and its middle is 7/8.
    // In these rows only a point of weight 1 raises its rider, by an amount that depends on the
    // id.
    struct Case {
        int w1, w2, w3, point, id;
        double share; // x of the point's middle, in widths from the left edge
        double raise; // extra height, in the rider's heights
    } cases[] = {
        {1, 1, 1, 1, 4006, 1.0 / 6, 0.5}, {1, 1, 1, 2, 4006, 0.5, 0.5},      {1, 1, 1, 3, 4006, 5.0 / 6, 0.5},
        {0, 2, 0, 2, 4006, 0.5, 0},       {1, 1, 1, 1, 4016, 1.0 / 6, 0.75}, {1, 1, 1, 3, 4017, 5.0 / 6, 1.0 / 3},
        {2, 1, 1, 1, 4006, 0.25, 0},      {1, 2, 1, 3, 4006, 7.0 / 8, 0.5},  {0, 2, 0, 1, 4006, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w1 << c.w2 << c.w3 << " point " << c.point << " id " << c.id);
        Frame* frame = whiteCloud(100, c.w1, c.w2, c.w3);
        Target* target = rider(frame, c.id, c.point);
        frame->addSelfToLayer(layer);
        const double w = frame->getWidth(), h = target->getContentSize().height;
        EXPECT_NEAR(target->getPositionX(), 100 + c.share * w, 1e-3);
        EXPECT_NEAR(target->getPositionY(), 300 + h / 2 + c.raise * h, 1e-3);
    }
}

TEST_F(FrameTest, RidersOfACloudWithoutWeightOrOnNoPointStayWhereTheyStand) {
    // The three weights are packed as decimal digits, 111 being 1, 1, 1. Weights of 0 leave no
    // total to share out, and points 4 and 0 lie outside 1 to 3.
    for (auto [weights, point] : {std::pair{0, 1}, std::pair{111, 4}, std::pair{111, 0}}) {
        Frame* frame = whiteCloud(100, weights / 100, weights / 10 % 10, weights % 10);
        Target* target = rider(frame, 4006, point);
        target->setPosition(42, 43);
        frame->addSelfToLayer(layer);
        EXPECT_FLOAT_EQ(target->getPositionX(), 42) << weights << " " << point;
        EXPECT_FLOAT_EQ(target->getPositionY(), 43);
    }
}

TEST_F(FrameTest, WeightsAreHeldToZeroToNine) {
    LogCapture logs;
    Frame* frame = whiteCloud(100, 12, -3, 9);
    // The code is built from the held weights 9, 0 and 9, not the given ones: 9009 + 0 + 9900 =
    // 18909.
    EXPECT_EQ(frame->getPointCode(), 9 * 1001 + 0 * 1010 + 9 * 1100);
    EXPECT_EQ(logs.countErrors("weight 12 held to 9"), 1);
    EXPECT_EQ(logs.countErrors("weight -3 held to 0"), 1);
    EXPECT_EQ(logs.countErrors("weight 9"), 0);
}

TEST_F(FrameTest, DriftBouncesOffBothEdgesAndCarriesItsRiders) {
    Global::getInstance()->setTimeRatio(1);
    // Speed 50 makes a step of 5 here: 3 - 5 = -2, which the left edge mirrors to 2, and the speed
    // turns positive.
    Frame* left = whiteCloud(3, 0, 1, 0, 1, 50);
    Target* target = rider(left, 4006, 2);
    left->addSelfToLayer(layer);
    const float riderX = target->getPositionX(), spriteX = left->getSpriteDown()->getPositionX();
    left->doAction(1.0f / 60);
    EXPECT_DOUBLE_EQ(left->getCurrX(), 2);
    EXPECT_GT(left->getSpeed(), 0);
    // Rider and picture follow the cloud's net change, 3 to 2, and not the full step of 5.
    EXPECT_FLOAT_EQ(target->getPositionX(), riderX - 1);
    EXPECT_FLOAT_EQ(left->getSpriteDown()->getPositionX(), spriteX - 1);

    const double right = Frame::kWindowWidth - left->getWidth();
    Frame* edge = whiteCloud(right - 2, 1, 0, 0, 2, 50);
    edge->doAction(1.0f / 60);
    EXPECT_DOUBLE_EQ(edge->getCurrX(), right - 3); // 3 past the edge, mirrored
    EXPECT_LT(edge->getSpeed(), 0);
}

TEST_F(FrameTest, TheHookOrTheEndOfTheGameTakesARiderOffForGood) {
    Global::getInstance()->setTimeRatio(1);
    Frame* frame = whiteCloud(100, 1, 1, 1, 2, 10);
    Target* hooked = rider(frame, 4006, 1);
    Target* collected = rider(frame, 4006, 2);
    Target* staying = rider(frame, 4006, 3);
    frame->addSelfToLayer(layer);
    hooked->setStatus(Target::kCarried, addHook());
    collected->setStatus(Target::kCollected, nullptr);
    const float hookedX = hooked->getPositionX();
    const float stayingX = staying->getPositionX();
    frame->doAction(1.0f / 60);
    ASSERT_EQ(frame->getCarriedTargets().size(), 1u);
    EXPECT_EQ(frame->getCarriedTargets()[0].get(), staying);
    EXPECT_FLOAT_EQ(staying->getPositionX(), stayingX + 1);
    // The step that drops the hooked rider must not move it either, or the cloud would pull it off
    // its hook's path.
    EXPECT_FLOAT_EQ(hooked->getPositionX(), hookedX);
}

TEST_F(FrameTest, DarkCloudTurnsItsMoverTheWayItDrifts) {
    Global::getInstance()->setTimeRatio(1);
    TestMover* mover = TestMover::create(5001, 600, 200);
    Frame* dark = Frame::create(mover->getPositionX(), mover->getPositionY(), LevelObjectKind::kDarkCloud, 2, 80);
    kept.emplace_back(dark);
    dark->addCarriedTarget(mover);
    EXPECT_FLOAT_EQ(mover->getScaleX(), -0.8f);
    dark->addSelfToLayer(layer);
    // A dark cloud is created at its mover's position and centres itself there, while a white
    // cloud's x is its left edge.
    EXPECT_NEAR(dark->getCurrX(), mover->getPositionX() - dark->getWidth() / 2, 1e-3);
    // The limit ends the loop if the cloud never turns; the scale check below then fails instead
    // of the test hanging.
    int frames = 0;
    while (dark->getSpeed() > 0 && frames++ < 1000) dark->doAction(1.0f / 60);
    EXPECT_FLOAT_EQ(mover->getScaleX(), 0.8f);
    mover->setStatus(DynamicTarget::kDrawn, nullptr);
    dark->doAction(1.0f / 60);
    EXPECT_TRUE(dark->getCarriedDynamicTargets().empty());
}

TEST_F(FrameTest, OnlyTheTwoCloudTypesAreMade) {
    LogCapture logs;
    // Each refused type gives null and logs one error, hence the count of 2.
    EXPECT_EQ(Frame::create(0, 0, 9003, 1, 1), nullptr);
    EXPECT_EQ(Frame::create(0, 0, 9000, 1, 1), nullptr);
    EXPECT_EQ(logs.countErrors("unknown cloud type"), 2);
}

} // namespace
} // namespace qh
