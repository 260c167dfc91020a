/*
 * Plays sequences and spawns frame by frame and checks when each part acts, what a stop, a pause
 * or a removal does to the rest, and how null parts are treated. The fixture's callbacks append
 * label@frame to one list, so a single comparison covers both order and timing. An action's first
 * frame only starts it at time zero, so a part due after n steps of 1/60 second acts on frame n +
 * 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace qh {
namespace {

class SequenceTest : public EngineTest {
protected:
    // Frames are counted from 1; a callback fires inside frame getTotalFrames() + 1.
    CallFunc* mark(const std::string& label) {
        // The label is captured by copy because the callback runs after mark has returned. The
        // frame number is read when the callback runs, not when it is made.
        return CallFunc::create([this, label] {
            fired.push_back(label + "@" + std::to_string(Director::getInstance().getTotalFrames() + 1));
        });
    }
    // The scene keeps the node alive; a test that takes it out and still needs it must retain it
    // first.
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    std::vector<std::string> fired;
};

TEST_F(SequenceTest, CallFuncAfterADelayFiresOnItsFrameExactlyOnce) {
    addNode()->runAction(Sequence::create(DelayTime::create(0.5f), mark("call")));
    // Thirty frames are the start and 29 steps, one short of half a second. The call comes with
    // the next step, and the remaining frames show that it does not repeat.
    frames(30);
    EXPECT_TRUE(fired.empty());
    frames(60);
    EXPECT_EQ(fired, (std::vector<std::string>{"call@31"}));
}

TEST_F(SequenceTest, InstantsFireInOrderAtTheirMomentAlsoInsideNestedActions) {
    // A delay of 0.25 seconds is 15 steps, so b and c share frame 16 and d follows on 31. The
    // spawn starts at that same moment and fires e at once, while f waits for the spawn's 0.1
    // seconds, six steps, until frame 37.
    addNode()->runAction(Sequence::create(mark("a"), DelayTime::create(0.25f), mark("b"), mark("c"),
                                          Sequence::create(DelayTime::create(0.25f), mark("d")),
                                          Spawn::create(DelayTime::create(0.1f), mark("e")), mark("f")));
    frames(60);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@1", "b@16", "c@16", "d@31", "e@31", "f@37"}));
}

TEST_F(SequenceTest, AnActionEndingAtABoundaryGetsItsEndBeforeTheNextStarts) {
    Node* n = addNode();
    n->setPosition(17.3f, -2.7f);
    std::vector<Vec2> seen;
    auto look = [&] { return CallFuncN::create([&](Node* node) { seen.push_back(node->getPosition()); }); };
    n->runAction(Sequence::create(MoveTo::create(0.2f, {5, 5}), MoveTo::create(0.2f, {0.7f, 1 / 3.f}), look(),
                                  MoveBy::create(0.5f, {10, 0})));
    frames(1);
    // One long frame passes both moves and the look; the last move is a tenth of the way.
    Director::getInstance().mainLoop(0.45f);
    ASSERT_EQ(seen.size(), 1u);
    // The look stands between two moves, so an exact target here shows that the second move was
    // finished before the third one touched the position, all within one frame.
    EXPECT_EQ(seen[0], Vec2(0.7f, 1 / 3.f));
    // The first two moves use 0.4 of the 0.45 seconds. The 0.05 left over is a tenth of the last
    // move's 0.5, so x is 0.7 + 1.
    EXPECT_NEAR(n->getPositionX(), 1.7f, 1e-5);
    Director::getInstance().mainLoop(1);
    EXPECT_EQ(n->getPosition(), Vec2(0.7f + 10, 1 / 3.f));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(SequenceTest, SpawnLastsAsLongAsItsLongestAndEachPartEndsOnTime) {
    Node* n = addNode();
    auto* spawn = Spawn::create(MoveTo::create(0.5f, {0.7f, 1 / 3.f}), RotateBy::create(1, 90));
    EXPECT_EQ(spawn->getDuration(), 1.0f);
    n->runAction(Sequence::create(spawn, mark("after")));
    // Half a second is the end of the move but only the middle of the rotation, so the short part
    // must have landed exactly while the long one is at 45 degrees.
    frames(31);
    EXPECT_EQ(n->getPosition(), Vec2(0.7f, 1 / 3.f));
    EXPECT_NEAR(n->getRotation(), 45, 1e-3);
    frames(29);
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(n->getRotation(), 90.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"after@61"}));
}

TEST_F(SequenceTest, StoppingMidSequenceStopsTheCurrentActionAndNothingLaterRuns) {
    struct Case {
        const char* name;
        void (*stop)(Node*);
    } cases[] = {
        {"by tag", [](Node* n) { n->stopActionByTag(5); }},
        {"all", [](Node* n) { n->stopAllActions(); }},
        {"repeat by tag", [](Node* n) { n->stopActionByTag(6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all rows, so a mark fired in one must not count against the next.
        fired.clear();
        Node* n = addNode();
        // The blink comes first because stopping it leaves a trace: the node must be shown again,
        // which merely dropping the action would not do. The mark and the move after it would
        // betray a sequence that went on.
        auto* seq = Sequence::create(Blink::create(0.5f, 1), mark("late"), MoveBy::create(0.5f, {10, 0}));
        // In the repeat case the tag goes on the outer action, the one the node itself runs.
        if (std::string(c.name) == "repeat by tag") n->runAction(Repeat::create(seq, 2))->setTag(6);
        else n->runAction(seq)->setTag(5);
        frames(10);
        ASSERT_FALSE(n->isVisible()); // in the blink's hidden half
        c.stop(n);
        EXPECT_TRUE(n->isVisible());
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        // These two seconds are as long as both rounds of the repeated sequence, so anything still
        // running would show.
        frames(120);
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(n->getPosition(), Vec2(0, 0));
        n->removeFromParent();
    }
}

TEST_F(SequenceTest, ANodeOutOfTheRunningSceneHoldsItsSequenceUntilItIsBack) {
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.5f), mark("call")));
    frames(10);
    // Removal gives up the scene's hold on the node, so the test keeps its own until the node is
    // back. Passing false keeps the actions, as the count of one below confirms.
    n->retain();
    n->removeFromParentAndCleanup(false);
    frames(60);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    scene->addChild(n);
    n->release();
    // Coming back costs no new starting frame: the first frame in the scene already counts as a
    // step.
    frames(20);
    EXPECT_TRUE(fired.empty());
    frames(1); // nine steps before the removal, twenty-one after
    EXPECT_EQ(fired, (std::vector<std::string>{"call@91"}));
}

TEST_F(SequenceTest, APausedNodeHoldsItsActionsWhileItsChildrenGoOn) {
    Node* n = addNode();
    Node* child = Node::create();
    n->addChild(child);
    n->runAction(Sequence::create(DelayTime::create(0.5f), mark("held")));
    child->runAction(MoveBy::create(1, {60, 0}));
    frames(10);
    n->pause();
    // Even an instant waits when it is added to a paused node, and fires on the first frame after
    // the resume.
    n->runAction(mark("added while paused"));
    frames(60);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(child->getPositionX(), 60); // pausing is not inherited
    n->resume();
    frames(20);
    EXPECT_EQ(fired, (std::vector<std::string>{"added while paused@71"}));
    frames(1); // nine steps before the pause, twenty-one after
    EXPECT_EQ(fired, (std::vector<std::string>{"added while paused@71", "held@91"}));
}

TEST_F(SequenceTest, NullPartsAreSkippedWithAnErrorAndNullInnerActionsAreRefused) {
    LogCapture log;
    Node* n = addNode();
    std::vector<FiniteTimeAction*> parts{MoveBy::create(0.5f, {10, 0}), nullptr, mark("call")};
    auto* seq = Sequence::create(parts);
    // Positions are counted from 1 and the total includes the null part.
    EXPECT_EQ(log.countErrors("Sequence: action 2 of 3 is null"), 1);
    auto* spawn = Spawn::create(nullptr, RotateBy::create(0.25f, 90));
    EXPECT_EQ(log.countErrors("Spawn: action 1 of 2 is null"), 1);
    n->runAction(Spawn::create(seq, spawn));
    frames(31);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    EXPECT_EQ(n->getRotation(), 90.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"call@31"}));

    // Unlike a sequence with a gap, a wrapper with nothing to wrap cannot be built: each create
    // below fails an assertion and returns null. The capture has to exist before those calls to
    // count them.
    AssertCapture asserts;
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseAction::create(nullptr, [](float t) { return t; }), nullptr);
    EXPECT_EQ(asserts.failures(), 3);
}

} // namespace
} // namespace qh
