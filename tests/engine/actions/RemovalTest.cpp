#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace qh {
namespace {

struct Counted : Node {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

class RemovalTest : public EngineTest {
protected:
    // Counts the frames whose pumps (after every action) find the node alive but out of the tree.
    void watchDetached(Node* node) {
        Director::getInstance().addDeliveryPump([this, watched = WeakRef<Node>(node)] {
            if (watched && !watched.get()->getParent()) ++framesDetachedButAlive;
        });
    }
    int framesDetachedButAlive = 0;
    int deaths = 0; // outlives the test body: what the body keeps in the scene dies in TearDown
};

TEST_F(RemovalTest, RemoveSelfTakesTheNodeOutAndItIsFreedAfterTheFrame) {
    auto* parent = makeAutoreleased<Counted>(&deaths);
    auto* child = makeAutoreleased<Counted>(&deaths);
    auto* grandchild = makeAutoreleased<Counted>(&deaths);
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    grandchild->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    int late = 0;
    child->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++late; })));
    watchDetached(child);
    frames(6);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    frames(1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(deaths, 2);                 // the child and the grandchild it alone kept
    EXPECT_EQ(framesDetachedButAlive, 1); // freed with the pool, not by the removal
    EXPECT_EQ(late, 0);                   // the cleanup stopped the rest of the sequence
    frames(10);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0);
}

TEST_F(RemovalTest, CallFuncNThatRemovesItsNodesParentIsSafeAndBothAreFreedAfterTheFrame) {
    auto* parent = makeAutoreleased<Counted>(&deaths);
    auto* child = makeAutoreleased<Counted>(&deaths);
    scene->addChild(parent);
    parent->addChild(child);
    Node* got = nullptr;
    int late = 0;
    auto* removeParent = CallFuncN::create([&](Node* node) {
        got = node;
        node->getParent()->removeFromParent();
        // Nothing is freed under the call: the node and the parent stay usable.
        node->setPosition(5, 5);
        EXPECT_EQ(node->getParent(), parent);
        EXPECT_EQ(deaths, 0);
    });
    child->runAction(Sequence::create(DelayTime::create(0.25f), removeParent, CallFunc::create([&] { ++late; })));
    child->runAction(Spawn::create(MoveBy::create(1, {0, 10}), DelayTime::create(2)));
    frames(15);
    EXPECT_EQ(deaths, 0);
    frames(1);
    EXPECT_EQ(got, child);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(scene->getChildren().empty());
    frames(30);
    EXPECT_EQ(late, 0);
}

TEST_F(RemovalTest, RemovingTheNodeFromInsideItsOwnRepeatForeverRound) {
    auto* n = makeAutoreleased<Counted>(&deaths);
    scene->addChild(n);
    int rounds = 0;
    auto* count = CallFuncN::create([&](Node* node) {
        if (++rounds == 3) node->removeFromParent();
    });
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), count)));
    watchDetached(n);
    frames(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(framesDetachedButAlive, 1);
}

} // namespace
} // namespace qh
