/*
 * Checks each easing curve in two ways, as a plain function of progress and as the path an
 * EaseAction gives a move played in the scene. One table feeds both loops, so a row added to it is
 * tested both ways. The last two tests bring curves of their own for cases the table does not
 * isolate: a curve that ends short of one, and a whole sequence eased as a single action.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/Easing.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"

namespace qh {
namespace {

using EasingTest = EngineTest;

struct Curve {
    const char* name;
    std::function<float(float)> f;
    bool monotonic;
    float below = 0; // the curve goes at least this far below 0
    float above = 0; // ... and at least this far above 1
};

// Rows that leave out below and above get zero for both, which sets no overshoot to reach.
const Curve curves[] = {
    {"in 2", [](float t) { return Easing::in(t, 2); }, true},
    {"out 3", [](float t) { return Easing::out(t, 3); }, true},
    {"in-out 2.5", [](float t) { return Easing::inOut(t, 2.5f); }, true},
    {"sine in", Easing::sineIn, true},
    {"sine out", Easing::sineOut, true},
    {"sine in-out", Easing::sineInOut, true},
    {"exponential in", Easing::exponentialIn, true},
    {"exponential out", Easing::exponentialOut, true},
    {"exponential in-out", Easing::exponentialInOut, true},
    {"back in", Easing::backIn, false, 0.09f},
    {"back out", Easing::backOut, false, 0, 0.09f},
    {"back in-out", Easing::backInOut, false, 0.04f, 0.04f},
    {"bounce in", Easing::bounceIn, false},
    {"bounce out", Easing::bounceOut, false},
    {"bounce in-out", Easing::bounceInOut, false},
    {"elastic in", [](float t) { return Easing::elasticIn(t, 0.3f); }, false, 0.1f},
    {"elastic out", [](float t) { return Easing::elasticOut(t, 0.3f); }, false, 0, 0.1f},
    {"elastic in-out", [](float t) { return Easing::elasticInOut(t, 0.3f); }, false, 0.05f, 0.05f},
    {"custom", [](float t) { return t * t * t; }, true},
};

TEST_F(EasingTest, CurvesRunFromZeroToOneAndKeepTheirShape) {
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f(0), 0, 2e-3);
        EXPECT_NEAR(c.f(1), 1, 2e-3);
        // The extremes start at the ends of the unit range, so they move only when the curve
        // leaves it. A curve that stays inside finishes with 0 and 1, which meets the limits of a
        // row without overshoot.
        float lowest = 0, highest = 1, last = c.f(0);
        bool rising = true;
        for (int i = 1; i <= 1000; ++i) {
            float v = c.f(i / 1000.0f);
            rising = rising && v >= last;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            last = v;
        }
        if (c.monotonic) {
            EXPECT_TRUE(rising);
            EXPECT_GE(lowest, 0);
            EXPECT_LE(highest, 1);
        }
        EXPECT_LE(lowest, -c.below);
        EXPECT_GE(highest, 1 + c.above);
    }
}

TEST_F(EasingTest, EasedMovesStartAndEndExactlyAndFollowTheCurveBetween) {
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setPosition(17.3f, 0);
        scene->addChild(n);
        n->runAction(EaseAction::create(MoveTo::create(1, {0.7f, 1 / 3.f}), c.f));
        // The first frame starts the action at progress zero, so after i more frames the progress
        // is i / 60. The start is compared exactly, although a curve may be up to 0.002 off zero
        // there.
        frames(1);
        EXPECT_EQ(n->getPosition(), Vec2(17.3f, 0));
        // One flag gathers all 59 comparisons, so a wrong curve gives one failure instead of one
        // per frame.
        bool followed = true;
        for (int i = 1; i < 60; ++i) {
            frames(1);
            float expected = 17.3f + (0.7f - 17.3f) * c.f(i / 60.0f);
            followed = followed && std::abs(n->getPositionX() - expected) < 1e-3f;
        }
        EXPECT_TRUE(followed); // overshooting curves move past the ends too
        frames(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        EXPECT_EQ(n->getPosition(), Vec2(0.7f, 1 / 3.f));
        n->removeFromParent();
    }
}

TEST_F(EasingTest, TheEndIsExactEvenForACurveThatMissesOne) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(EaseAction::create(MoveTo::create(0.5f, {0.7f, 1 / 3.f}), [](float t) { return t * 0.5f; }));
    // The starting frame and 30 steps of 1/60 second fill the half second. The curve gives only
    // 0.5 at progress one, so reaching the target exactly shows that the end does not depend on
    // it.
    frames(31);
    EXPECT_EQ(n->getPosition(), Vec2(0.7f, 1 / 3.f));
}

TEST_F(EasingTest, AnEasedSequenceMovesItsPartsAlongOneCurve) {
    Node* n = Node::create();
    scene->addChild(n);
    auto* moves = Sequence::create(MoveTo::create(0.5f, {50, 0}), MoveTo::create(0.5f, {100, 0}));
    n->runAction(EaseAction::create(moves, [](float t) { return Easing::in(t, 2); }));
    // Thirty steps give progress 0.5, and 0.5 squared is a quarter of the whole 100. Easing each
    // move separately would put the node at 50 here, the end of the first move.
    frames(31);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3); // half the time, a quarter of the way
    frames(30);
    EXPECT_EQ(n->getPositionX(), 100.0f);
}

} // namespace
} // namespace qh
