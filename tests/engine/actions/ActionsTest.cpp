/*
 * Runs actions on nodes in a live scene and compares the nodes with worked-out values after a
 * known number of frames. The fixture gives the scene and frames(n), which the counts here take as
 * n steps of 1/60 s; where another step is needed, Director's mainLoop is called with it directly.
 * A finished action leaves its node, so a running count of 0 marks the end. The frame counts
 * depend on one another's rule: an action spends one frame starting, and rounds of a repeat follow
 * without another such frame.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/actions/ToggleVisibility.h"

namespace qh {
namespace {

using ActionsTest = EngineTest;

// A node that starts away from round values, so that start + (end - start) * 1 is not the end.
Node* oddNode(Scene* scene) {
    // The relative rows repeat these numbers in their checks, such as 17.3f + 0.1f for MoveBy and
    // 1.5f * 0.1f for ScaleBy, so a change here has to be made there too.
    Node* n = Node::create();
    n->setPosition(17.3f, -2.7f);
    n->setScale(1.5f);
    n->setRotation(30.1f);
    // Neither 0 nor 255, so FadeIn and FadeOut both have to change it.
    n->setOpacity(200);
    // Close enough to both limits for the TintBy row to overrun them: 10 - 20 stops at 0 and 250 +
    // 20 at 255, while 128 + 5 gives 133.
    n->setColor({10, 128, 250});
    scene->addChild(n);
    return n;
}

TEST_F(ActionsTest, EveryActionEndsExactlyOnItsTargetValue) {
    struct Case {
        const char* name;
        // Called when the row's turn comes, so no action sits idle through the frames of the rows
        // before it.
        std::function<Action*()> make;
        // Floats are compared with EXPECT_EQ, without tolerance, so an end value that is off by
        // its last bit fails.
        std::function<void(Node*)> check;
    } cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.7f, {0.7f, 1 / 3.f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.7f, 1 / 3.f)); }},
        {"MoveBy",
         [] {
             return MoveBy::create(1.3f, {0.1f, 2 / 3.f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(17.3f + 0.1f, -2.7f + 2 / 3.f)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.45f, 1 / 3.f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1 / 3.f);
             EXPECT_EQ(n->getScaleY(), 1 / 3.f);
         }},
        {"ScaleTo x/y", [] { return ScaleTo::create(0.45f, 0.7f, 2 / 3.f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.7f);
             EXPECT_EQ(n->getScaleY(), 2 / 3.f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 0.1f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.5f * 0.1f);
             EXPECT_EQ(n->getScaleY(), 1.5f * 0.1f);
         }},
        {"ScaleBy x/y", [] { return ScaleBy::create(0.3f, -1, 1 / 3.f); },
         [](Node* n) {
             // A negative factor mirrors the node: 1.5 * -1 keeps its sign.
             EXPECT_EQ(n->getScaleX(), -1.5f);
             EXPECT_EQ(n->getScaleY(), 1.5f * (1 / 3.f));
         }},
        {"RotateTo 1440 turns four times, no shortest way", [] { return RotateTo::create(1, 1440); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 1440.0f); }},
        {"RotateTo backwards", [] { return RotateTo::create(0.5f, -0.7f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -0.7f); }},
        {"RotateBy 1440", [] { return RotateBy::create(2.1f, 1440); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 30.1f + 1440.0f); }},
        {"FadeTo", [] { return FadeTo::create(0.7f, 37); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 37); }},
        {"FadeIn", [] { return FadeIn::create(0.7f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.7f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo",
         [] {
             return TintTo::create(0.7f, {1, 2, 3});
         },
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{1, 2, 3}));
         }},
        {"TintBy stops at the channel limits", [] { return TintBy::create(0.7f, -20, 5, 20); },
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{0, 133, 255}));
         }},
        {"JumpTo",
         [] {
             // The jump height of 40 must add nothing at the end, so y is exactly that of the
             // target.
             return JumpTo::create(0.9f, {0.7f, 1 / 3.f}, 40, 3);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.7f, 1 / 3.f)); }},
        {"JumpBy",
         [] {
             return JumpBy::create(0.9f, {0.1f, 0}, 40, 2);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(17.3f + 0.1f, -2.7f)); }},
        {"Place",
         [] {
             return Place::create({0.7f, 1 / 3.f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.7f, 1 / 3.f)); }},
        {"Hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Sequence of moves",
         [] {
             return Sequence::create(MoveTo::create(0.35f, {1, 1}), MoveTo::create(0.7f, {0.7f, 1 / 3.f}));
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.7f, 1 / 3.f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = oddNode(scene);
        n->runAction(c.make());
        // 200 frames are over 3.3 s, enough for the longest row, RotateBy with 2.1 s. A longer row
        // would need more.
        frames(200);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        c.check(n);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, ShowMakesAHiddenNodeVisible) {
    Node* n = oddNode(scene);
    // The node has to be hidden first: on a visible one the test would pass even if Show did
    // nothing.
    n->setVisible(false);
    n->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, AnIntervalTakesItsStartFrameAndThenExactlyItsDuration) {
    // The frame an action starts in applies t = 0, so a duration of k frames is done after k + 1.
    struct Case {
        float duration;
        float dt;
        // Frames until the action is gone, start frame included: 0.3 s in steps of 0.1 s takes 3 +
        // 1 = 4, and a duration of 0 is over in its start frame.
        int doneAfter;
    } cases[] = {
        {1.0f, 1 / 60.f, 61}, // sixty float steps of 1/60 fall just short of 1
        {0.5f, 1 / 60.f, 31}, {10.0f, 1 / 60.f, 601}, {0.3f, 0.1f, 4}, {0, 1 / 60.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s in steps of " << c.dt);
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(MoveTo::create(c.duration, {100, 50}));
        // Stops one frame short, so ending too early fails the checks below and ending too late
        // fails those after the last step. For a duration of 0 no frame runs here.
        for (int i = 0; i < c.doneAfter - 1; ++i) Director::getInstance().mainLoop(c.dt);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
        if (c.duration > 0) { EXPECT_NE(n->getPosition(), Vec2(100, 50)); }
        Director::getInstance().mainLoop(c.dt);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        EXPECT_EQ(n->getPosition(), Vec2(100, 50));
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, MoveToPassesThroughTheMiddleOnTime) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveTo::create(1, {60, -120}));
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    // Thirty steps after the start frame make half a second, so half of (60, -120). The summed
    // float steps only come close to 0.5, hence the tolerance.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(n->getPositionY(), -60, 1e-3);
}

TEST_F(ActionsTest, JumpRisesToItsHeightBetweenLandings) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(JumpBy::create(1, {120, 0}, 40, 2));
    float highest = 0;
    int landings = 0;
    // The start frame and 60 steps. Each of the two jumps takes 30 steps, so the node lands at i =
    // 30 and i = 60.
    for (int i = 0; i < 61; ++i) {
        frames(1);
        highest = std::max(highest, n->getPositionY());
        // At i = 0 the node has not left the ground yet, which is no landing.
        if (i > 0 && n->getPositionY() < 1e-3f) ++landings;
    }
    EXPECT_NEAR(highest, 40, 0.1);
    EXPECT_EQ(landings, 2); // mid-way and at the end
}

TEST_F(ActionsTest, RepeatRestartsTheInnerActionExactlyTheGivenNumberOfTimes) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    auto* round = Sequence::create(CallFunc::create([&] { ++calls; }), MoveBy::create(0.25f, {1, 0}));
    n->runAction(Repeat::create(round, 3));
    // Three rounds of 0.25 s are 45 steps, so the action ends in frame 46. By now the third call
    // has been made, since the call opens its round, but the last step of the move is open.
    frames(45);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_EQ(n->getPositionX(), 3.0f); // each round starts where the last one ended
    // Nothing may fire once the repeat is over.
    frames(30);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, RepeatOfAnInstantFiresEveryTimeInOneFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    // An instant takes no time, so all four rounds fit into the start frame.
    frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingWithoutLosingTimeBetweenRounds) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }))));
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    // The call comes after 15 steps, thus in frame 16; here just 14 steps have passed.
    frames(15);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(600); // ten more seconds
    // 600 steps of 1/60 s hold 40 rounds of 15 steps, plus the first call. If each round lost a
    // frame, 16 frames a round would give only 37 more.
    EXPECT_EQ(calls, 41);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    EXPECT_NEAR(mover->getPositionX(), 20 * 615 / 60.0f, 1e-2); // 615 steps of 1/60 s at 20 points/s
}

TEST_F(ActionsTest, BlinkTogglesAndGivesBackTheVisibilityItFound) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        Node* n = Node::create();
        n->setVisible(visible);
        scene->addChild(n);
        n->runAction(Blink::create(1, 5));
        int changes = 0;
        bool last = n->isVisible();
        for (int i = 0; i < 60; ++i) {
            frames(1);
            // The comparison adds 1 for each frame whose visibility differs from the frame before.
            changes += n->isVisible() != last;
            last = n->isVisible();
        }
        // Ten halves have nine borders between them. A node that began visible adds one more
        // change when the first half hides it, so this is a lower bound.
        EXPECT_GE(changes, 9); // five hidden halves and the shown halves between them
        frames(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        // The last half shows the node, so one that was hidden before must be hidden again at the
        // end.
        EXPECT_EQ(n->isVisible(), visible);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, BlinkStoppedWhileHiddenShowsTheNodeAgain) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Blink::create(1, 2))->setTag(3);
    // Two blinks in one second make quarters of 15 steps, and 7 steps are well inside the first.
    frames(8); // first quarter: hidden
    ASSERT_FALSE(n->isVisible());
    // Stopping has to restore the node as well, because the action does not reach its own end.
    n->stopActionByTag(3);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, FadeAndTintPassThroughRoundedMiddleValues) {
    Node* n = Node::create();
    n->setOpacity(0);
    n->setColor({0, 100, 200});
    scene->addChild(n);
    // Both actions run on the node at the same time, each on its own property.
    n->runAction(FadeTo::create(1, 255));
    n->runAction(TintTo::create(1, {255, 0, 200}));
    frames(31);
    // Half of 255 is 127.5 and rounds up to 128; cutting off the fraction would give 127. The same
    // goes for red below, while blue starts on its target and stays.
    EXPECT_EQ(n->getOpacity(), 128);
    EXPECT_EQ(n->getColor(), (Color3B{128, 50, 200}));
}

} // namespace
} // namespace qh
