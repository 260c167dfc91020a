/*
 * Checks the node tree: enter and exit hooks, lifetime, draw order, transforms, opacity and
 * schedules. The lifetime tests rest on one rule: a new node is held by the release pool until the
 * frame ends, so they run a frame first to leave the tree as sole owner, then remove nodes and
 * watch them go. Death is seen through counters and weak references that live outside the nodes.
 * The transform tests need no frame and work on nodes that were never put in the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace qh {
namespace {

// Records its hooks and counts its death. The counter lives in the test and can be read after the
// node is gone; the events die with the node, so read them only while it lives.
struct Counted : Node {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    void onEnter() override {
        Node::onEnter();
        events.push_back("enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        events.push_back("finish");
    }
    void onExit() override {
        Node::onExit();
        events.push_back("exit");
    }
    int* deaths;
    std::vector<std::string> events;
};

using NodeTest = EngineTest;

TEST_F(NodeTest, EnterAndExitHooksRunWhenJoiningAndLeavingTheRunningScene) {
    int deaths = 0;
    auto* parent = makeAutoreleased<Counted>(&deaths);
    auto* child = makeAutoreleased<Counted>(&deaths);
    parent->addChild(child);
    EXPECT_TRUE(child->events.empty()); // not in the running scene yet
    // Joining the running scene enters the whole subtree, and with no transition under way
    // "finish" follows at once.
    scene->addChild(parent);
    EXPECT_EQ(child->events, (std::vector<std::string>{"enter", "finish"}));
    EXPECT_TRUE(child->isRunning());
    frames(1); // from here the tree alone holds them
    parent->removeFromParent();
    // An assertion that stops the test, because the next lines read the child and must not do so
    // if it is already freed.
    ASSERT_EQ(deaths, 0);
    EXPECT_EQ(child->events.back(), "exit");
    EXPECT_FALSE(child->isRunning());
    frames(1);
    EXPECT_EQ(deaths, 2);
}

TEST_F(NodeTest, NodeRemovingItselfAndItsParentFromItsOwnScheduleIsFreedAfterTheFrame) {
    int deaths = 0;
    auto* parent = makeAutoreleased<Counted>(&deaths);
    auto* child = makeAutoreleased<Counted>(&deaths);
    parent->addChild(child);
    scene->addChild(parent);
    frames(1); // from here the tree alone holds them
    int calls = 0;
    // The call removes the very node that owns the running schedule, and then that node's parent.
    // Both must outlive the call and go when the pool drains.
    child->schedule(
        [&, child](float) {
            ++calls;
            child->removeFromParent();
            parent->removeFromParent();
            // Still safe to touch: nothing is freed under a running call.
            child->setPosition(1, 1);
            EXPECT_EQ(deaths, 0);
        },
        "suicide");
    // More than one frame, so that a schedule that survived the removal would be called again and
    // raise the count.
    frames(3);
    EXPECT_EQ(calls, 1); // cleanup stopped the schedule
    EXPECT_EQ(deaths, 2);
}

TEST_F(NodeTest, HandlerDroppingTheLastReferenceToItsNodeOrItsParentKeepsThemUntilTheFrameEnds) {
    // A layer whose touch and key handlers run what the case arms.
    struct Handled : Layer {
        Handled() {
            setTouchMode(TouchMode::OneByOne);
            setTouchEnabled(true);
            setKeypadEnabled(true);
        }
        bool onTouchBegan(Touch&) override { return run(), true; }
        bool onKeyReleased(KeyCode) override { return run(), true; }
        void run() {
            // Emptying the member first makes the handler run at most once, and the function being
            // run is a local one that does not depend on the node's member.
            if (auto fn = std::exchange(handler, nullptr)) fn();
        }
        std::function<void()> handler;
    };
    using Arm = std::function<void(Handled*, std::function<void()>)>;
    EventDispatcher& input = Director::getInstance().eventDispatcher();
    const struct {
        const char* handler;
        Arm arm;
    } handlers[] = {
        {"schedule", [](Handled* n, auto fn) { n->scheduleOnce([fn](float) { fn(); }, 0, "drop"); }},
        {"action", [](Handled* n, auto fn) { n->runAction(CallFunc::create(fn)); }},
        {"touch",
         [&](Handled* n, auto fn) {
             // The handler is set before the touch is queued, and runs when the next frame
             // dispatches its input.
             n->handler = fn, input.queueTouch(TouchPhase::Began, 0, {1, 1});
         }},
        {"key", [&](Handled* n, auto fn) { n->handler = fn, input.queueKeyRelease(KeyCode::Back); }},
    };
    for (const auto& h : handlers) {
        for (bool dropParent : {false, true}) {
            SCOPED_TRACE(testing::Message() << h.handler << (dropParent ? " drops the parent" : " drops its node"));
            Node* parent = Node::create();
            auto* node = makeAutoreleased<Handled>();
            parent->addChild(node);
            scene->addChild(parent);
            frames(1); // from here the tree alone holds them
            // Watches whichever node the case drops without keeping it alive. When that is the
            // parent, the handler's own node loses its owner along with it.
            WeakRef<Node> dropped = dropParent ? parent : static_cast<Node*>(node);
            int calls = 0;
            bool aliveAfterTheHandler = false;
            h.arm(node, [&] {
                ++calls;
                dropped.get()->removeFromParent();
                // Touches the node whose handler is running, in the parent case too, where it
                // would be freed together with the parent if removal freed at once.
                node->setPosition(2, 2);
                EXPECT_TRUE(dropped); // nothing goes under a running call
            });
            // The pump looks at the weak reference at a point between the handlers and the pool's
            // drain, which no check after the frame could reach.
            Director::getInstance().addDeliveryPump([&] { aliveAfterTheHandler = bool(dropped); });
            frames(1);
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(aliveAfterTheHandler); // the pumps run after every handler of the frame
            EXPECT_FALSE(dropped);             // and the pool drains last
            restart();
        }
    }
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenArrival) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 2);
    // Added second but lowest in z, so it moves to the front; a and c share z 2 and keep the order
    // they were added in.
    scene->addChild(b, -1);
    scene->addChild(c, 2);
    scene->sortChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, a, c}));
    scene->reorderChild(a, 2); // reordering counts as arriving again
    scene->sortChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, c, a}));
    // No child was given a tag, so the lookup returns the first one in sorted order.
    EXPECT_EQ(scene->getChildByTag(Node::kInvalidTag), b);
}

TEST_F(NodeTest, TransformsConvertBetweenNodeAndWorld) {
    // A local point and where it must land. In the second case (5, 10) is the anchor of a 10 by 20
    // node and so lands on its position, (100, 50). In the last, a clockwise quarter turn takes
    // (1, 0) to (0, -1), and adding (10, 10) gives (10, 9).
    struct Case {
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        Vec2 local, world;
    } cases[] = {
        {{100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {0, 0}, {100, 50}},
        {{100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, {5, 10}, {100, 50}},
        {{0, 0}, {0, 0}, {10, 10}, 2, 3, 0, {1, 1}, {2, 3}},
        {{0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {4, 0}, {-4, 0}},
        {{10, 10}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {10, 9}}, // clockwise on screen
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        Vec2 w = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        // The way back must undo the whole transform, including the mirrored case with scale -1.
        Vec2 back = n->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, c.local.x, 1e-4);
        EXPECT_NEAR(back.y, c.local.y, 1e-4);
    }
}

TEST_F(NodeTest, BoundingBoxAndCascadedOpacity) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->addChild(child);
    // The parent's opacity scales the child's: 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(100, 100);
    child->setScale(2);
    // Scaled by 2, the 20 by 10 node is 40 by 20 around (100, 100): x 80..120 and y 90..110.
    Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 80);
    EXPECT_FLOAT_EQ(box.minY(), 90);
    EXPECT_FLOAT_EQ(box.size.width, 40);
    EXPECT_FLOAT_EQ(box.size.height, 20);
}

TEST_F(NodeTest, WorldPositionAndBoxFollowEveryAncestor) {
    struct Transform {
        Vec2 position;
        Vec2 anchor;
        Size size;
        float scaleX = 1, scaleY = 1, rotation = 0;
    };
    // The node under test: 10×10, anchored at its middle, at (10, 0) in its parent.
    const Transform node{{10, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0};
    // Expected values are worked out from the inside out. For the anchored parent, the origin is
    // (100 - 20, 100 - 10) = (80, 90), so the node lands at (90, 90). For the stretched
    // grandparent, the parent's turn takes (10, 0) to (0, -10), doubling x leaves that as it is,
    // and adding (50, 50) gives (50, 40); the 10 by 10 box becomes 20 wide and starts at (40, 35).
    struct Case {
        const char* what;
        std::vector<Transform> ancestors; // outermost first
        Vec2 position;
        Rect box;
    } cases[] = {
        {"no parent", {}, {10, 0}, {5, -5, 10, 10}},
        {"moved parent", {{{100, 100}, {}, {}, 1, 1, 0}}, {110, 100}, {105, 95, 10, 10}},
        {"scaled parent", {{{100, 100}, {}, {}, 2, 2, 0}}, {120, 100}, {110, 90, 20, 20}},
        {"parent turned 90 clockwise", {{{100, 100}, {}, {}, 1, 1, 90}}, {100, 90}, {95, 85, 10, 10}},
        {"anchored parent", {{{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0}}, {90, 90}, {85, 85, 10, 10}},
        {"stretched grandparent, turned parent",
         {{{50, 50}, {}, {}, 2, 1, 0}, {{0, 0}, {}, {}, 1, 1, 90}},
         {50, 40},
         {40, 35, 20, 10}},
    };
    for (const Case& c : cases) {
        // Stays null when the case has no ancestors; the node then has no parent and its own
        // position is the world position.
        Node* parent = nullptr;
        for (const Transform& t : c.ancestors) {
            Node* a = Node::create();
            a->setPosition(t.position);
            a->setAnchorPoint(t.anchor);
            a->setContentSize(t.size);
            a->setScaleX(t.scaleX);
            a->setScaleY(t.scaleY);
            a->setRotation(t.rotation);
            // Each ancestor hangs below the one before it, so the last one made is the direct
            // parent of the node under test.
            if (parent) parent->addChild(a);
            parent = a;
        }
        Node* n = Node::create();
        n->setPosition(node.position);
        n->setAnchorPoint(node.anchor);
        n->setContentSize(node.size);
        if (parent) parent->addChild(n);

        Vec2 p = n->getWorldPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-4) << c.what;
        EXPECT_NEAR(p.y, c.position.y, 1e-4) << c.what;
        Rect box = n->getWorldBoundingBox();
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-4) << c.what;
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-4) << c.what;
        EXPECT_NEAR(box.maxX(), c.box.maxX(), 1e-4) << c.what;
        EXPECT_NEAR(box.maxY(), c.box.maxY(), 1e-4) << c.what;
    }
}

TEST_F(NodeTest, CleanupOnRemovalStopsSchedulesButRemovalWithoutCleanupKeepsThem) {
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    scene->addChild(kept);
    scene->addChild(cleaned);
    int keptCalls = 0, cleanedCalls = 0;
    kept->schedule([&](float) { ++keptCalls; }, "k");
    cleaned->schedule([&](float) { ++cleanedCalls; }, "c");
    // Out of the tree, only this reference keeps the node alive when the frame below drains the
    // pool.
    kept->retain();
    // Without cleanup the schedule stays registered but is not called while the node is outside
    // the running scene.
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParent();
    frames(1);
    EXPECT_TRUE(kept->isScheduled("k"));
    scene->addChild(kept);
    frames(2);
    // Two calls for the two frames after it came back; the frame spent outside the tree adds none.
    EXPECT_EQ(keptCalls, 2);
    EXPECT_EQ(cleanedCalls, 0);
    kept->release();
}

} // namespace
} // namespace qh

namespace qh {
namespace {

TEST_F(NodeTest, ChildFreedWithItsParentMayRemoveASiblingInItsDestructor) {
    struct Clingy : Node {
        Node* sibling = nullptr;
        // Runs while the parent is being destroyed and is releasing its children, so the sibling
        // may be asked to leave a parent that is itself going away.
        ~Clingy() override {
            if (sibling) sibling->removeFromParent();
        }
    };
    int deaths = 0;
    // The test owns the parent directly, so resetting this pointer destroys it at once, with no
    // pool drain in between.
    RefPtr<Node> parent = makeAutoreleased<Counted>(&deaths);
    auto* clingy = makeAutoreleased<Clingy>();
    auto* other = makeAutoreleased<Counted>(&deaths);
    parent->addChild(clingy);
    parent->addChild(other);
    clingy->sibling = other;
    frames(1); // from here the parent alone holds its children
    // Taken before the parent goes, so they can tell afterwards. They also cover the clingy node,
    // which the deaths counter leaves out.
    WeakRef<Node> watch[] = {parent.get(), clingy, other};
    parent.reset();
    // All went at once, and the sibling's removal found it already detached: nothing
    // was handed to the pool for a second release.
    EXPECT_EQ(deaths, 2);
    for (const auto& w : watch) EXPECT_FALSE(w);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

} // namespace
} // namespace qh
