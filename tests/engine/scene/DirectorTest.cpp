/*
 * Checks when the Director does things within a frame: when a replaced scene really changes, in
 * which order input, updates, delivery pumps and the release pool run, and when tasks queued
 * during a release are called. Most of the tests have nodes write to a shared log from their hooks
 * and destructors, step the loop with frames(n), and compare the whole log, so a missing, extra or
 * misplaced event fails them. The nodes hold plain pointers to a log on the test's stack, so they
 * must be gone before the test returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/scene/Layer.h"

namespace qh {
namespace {

using DirectorTest = EngineTest;

// Logs its entering, leaving and destruction under its name. The destructor writes too, so the log
// must outlive the probe: tests that end with one still running call resetAll() while their log is
// in scope.
struct Probe : Scene {
    explicit Probe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ~Probe() override { log->push_back(name + " freed"); }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + " enter");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + " exit");
    }
    std::vector<std::string>* log;
    std::string name;
};

TEST_F(DirectorTest, ReplaceSceneFromInsideTheRunningScenesTickTakesEffectNextFrame) {
    std::vector<std::string> log;
    auto* first = makeAutoreleased<Probe>(&log, "first");
    Director& d = Director::getInstance();
    d.replaceScene(first);
    frames(1);
    ASSERT_EQ(d.getRunningScene(), first);
    auto* second = makeAutoreleased<Probe>(&log, "second");
    // Keeps the scene alive across the pool's drains until the release below, so that comparing
    // against it stays valid.
    second->retain();
    int ticks = 0;
    first->schedule(
        [&](float) {
            ++ticks;
            d.replaceScene(second);
            EXPECT_EQ(d.getRunningScene(), first); // not yet
        },
        "tick");
    // Drops "first enter", so the log compared below holds the switch alone.
    log.clear();
    frames(1);
    EXPECT_EQ(d.getRunningScene(), first);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), second);
    // The second frame switches scenes before it runs updates, so the first scene's tick is not
    // called again.
    EXPECT_EQ(ticks, 1);
    // The old scene leaves before the new one enters, and is freed only after that.
    EXPECT_EQ(log, (std::vector<std::string>{"first exit", "second enter", "first freed"}));
    second->release();
    resetAll(); // the scene logs as it goes
}

TEST_F(DirectorTest, ReplaceSceneFromAHandlerOrAnActionTakesEffectAtTheStartOfTheNextFrame) {
    // Runs the armed call on a touch and then claims the touch by returning true; the comma
    // operator gives that order.
    struct Toucher : Layer {
        Toucher() {
            setTouchMode(TouchMode::OneByOne);
            setTouchEnabled(true);
        }
        bool onTouchBegan(Touch&) override { return call(), true; }
        std::function<void()> call;
    };
    using Arm = std::function<void(Scene * from, std::function<void()> call)>;
    // Each case only arms its trigger. The call itself comes during the next frame, when the
    // queued touch is dispatched or the action is stepped.
    const struct {
        const char* from;
        Arm arm;
    } cases[] = {
        {"a touch handler",
         [](Scene* from, auto call) {
             auto* layer = makeAutoreleased<Toucher>();
             layer->call = call;
             from->addChild(layer);
             Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Began, 0, {5, 5});
         }},
        {"an action", [](Scene* from, auto call) { from->runAction(CallFunc::create(call)); }},
    };
    Director& d = Director::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::vector<std::string> log;
        RefPtr<Probe> first = makeAutoreleased<Probe>(&log, "first");
        RefPtr<Probe> second = makeAutoreleased<Probe>(&log, "second");
        d.replaceScene(first.get());
        frames(1);
        ASSERT_EQ(d.getRunningScene(), first.get());
        int calls = 0;
        c.arm(first.get(), [&] {
            ++calls;
            d.replaceScene(second.get());
            EXPECT_EQ(d.getRunningScene(), first.get()); // the caller's scene runs on to the frame's end
            EXPECT_TRUE(first->isRunning());
        });
        log.clear();
        frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(d.getRunningScene(), first.get());
        EXPECT_EQ(d.getNextScene(), second.get());
        // Nothing has left, entered or been freed in the frame that asked for the switch.
        EXPECT_TRUE(log.empty());
        // With the test's reference gone, the switch in the next frame can free the scene. If it
        // were kept, "first freed" would be missing from the log.
        first.reset();
        frames(1);
        EXPECT_EQ(d.getRunningScene(), second.get());
        EXPECT_EQ(log, (std::vector<std::string>{"first exit", "second enter", "first freed"}));
        second.reset();
        // Frees the second scene while this case's log still exists, since its destructor writes
        // there.
        resetAll();
    }
}

TEST_F(DirectorTest, TheLastReplaceSceneOfAFrameWinsAndTheOneItOverrodeNeverEnters) {
    std::vector<std::string> log;
    Director& d = Director::getInstance();
    // A weak reference, so the test does not keep this scene alive. It is still valid inside the
    // tick, because the pool drains only after the updates.
    WeakRef<Probe> dropped = makeAutoreleased<Probe>(&log, "dropped");
    RefPtr<Probe> kept = makeAutoreleased<Probe>(&log, "kept");
    scene->schedule(
        [&](float) {
            // The second call overrides this one within the same tick, so no scene hook of this
            // one is run.
            d.replaceScene(dropped.get());
            d.replaceScene(kept.get());
        },
        "switch", 0, 0);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"dropped freed"})); // it never ran: the pool takes it
    frames(1);
    EXPECT_EQ(d.getRunningScene(), kept.get());
    EXPECT_EQ(log, (std::vector<std::string>{"dropped freed", "kept enter"}));
    kept.reset();
    resetAll(); // the scene logs as it goes
}

TEST_F(DirectorTest, StoppedLoopRunsNothingUntilRestarted) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    Director& d = Director::getInstance();
    d.stopAnimation();
    frames(5);
    EXPECT_EQ(calls, 0);
    d.startAnimation();
    // Exactly one call: the five frames that passed while stopped are not made up for.
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, FrameOrderIsInputUpdatesActionsPumpsThenPool) {
    std::vector<std::string> log;
    Director& d = Director::getInstance();
    struct Tracked : Layer {
        std::vector<std::string>* log;
        ~Tracked() override { log->push_back("freed"); }
        void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back("input"); }
    };
    auto* layer = makeAutoreleased<Tracked>();
    layer->log = &log;
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    frames(1); // from here the tree alone holds the layer
    layer->schedule(
        [&](float) {
            log.push_back("update");
            // The tree held the last reference, so removal leaves the layer to the pool. That is
            // why "freed" comes after "pump" and not straight after "update".
            layer->removeFromParent();
        },
        "u");
    d.addDeliveryPump([&] { log.push_back("pump"); });
    d.eventDispatcher().queueTouch(TouchPhase::Began, 0, {10, 10});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "update", "pump", "freed"}));
    resetAll();
}

// Removing the parent leaves it to the pool, whose drain runs ~Parent. The task is queued there,
// before the child is released, yet it must run after the child is gone.
TEST_F(DirectorTest, ATaskQueuedWhileThePoolFreesANodeRunsWhenItsChildrenAreFreedToo) {
    std::vector<std::string> log;
    struct Child : Node {
        std::vector<std::string>* log;
        ~Child() override { log->push_back("child freed"); }
    };
    struct Parent : Node {
        std::vector<std::string>* log;
        // The node's children are released after this body, as a screen's pictures are.
        ~Parent() override {
            log->push_back("parent freed");
            // Copies the log pointer instead of capturing this: the parent is already destroyed
            // when the task runs.
            Director::getInstance().runAfterRelease([log = log] {
                log->push_back("task");
                // A task queued from a running task waits for the next frame, so a task that
                // queues itself again cannot hold up the current one.
                Director::getInstance().runAfterRelease([log] { log->push_back("next frame's task"); });
            });
        }
    };
    auto* parent = makeAutoreleased<Parent>();
    parent->log = &log;
    auto* child = makeAutoreleased<Child>();
    child->log = &log;
    parent->addChild(child);
    scene->addChild(parent);
    // Drains the pool's creation references, so the tree alone holds both nodes and the removal
    // below really frees them.
    frames(1);
    parent->removeFromParent();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent freed", "child freed", "task"}));
    frames(1);
    EXPECT_EQ(log.back(), "next frame's task");
    resetAll();
}

TEST_F(DirectorTest, ConvertsWindowPixelsToDesignPoints) {
    Director& d = Director::getInstance();
    d.setView(Size(1280, 720));
    // The middle of the window's top edge becomes the middle of the design's top edge: x is 640 /
    // 1280 * 800 = 400, and y turns over from 0 to 480, as windows count down and the design
    // counts up.
    Vec2 p = d.convertToDesign({640, 0});
    EXPECT_FLOAT_EQ(p.x, 400);
    EXPECT_FLOAT_EQ(p.y, 480);
    p = d.convertToDesign({0, 720});
    EXPECT_FLOAT_EQ(p.y, 0);
}

} // namespace
} // namespace qh
