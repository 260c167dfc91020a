/*
 * Runs a node's timers in a live scene for a set number of frames and counts the calls that reach
 * the callbacks. The fixture alias lends the tests a running scene and a frame stepper, so time
 * here is a frame count, 60 to the second. A node has to be in the running scene before its timers
 * advance.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace qh {
namespace {

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, IntervalRepeatAndDelayCountFrames) {
    struct Case {
        float interval;
        int repeat;
        float delay;
        int frames;
        int expectedCalls;
    } cases[] = {
        {0, -1, 0, 10, 10},                             // every frame
        {0.5f, -1, 0, 30, 1},                           // first call after one interval
        {0.5f, -1, 0, 29, 0},     {0.5f, 2, 0, 600, 3}, // first call and two repeats
        {0.25f, -1, 1.0f, 60, 1},                       // the delay comes first
        {0.25f, -1, 1.0f, 75, 2}, {0, 0, 1.0f, 59, 0},  // a once selector
        {0, 0, 1.0f, 600, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.repeat << " " << c.delay << " " << c.frames);
        Node* n = Node::create();
        scene->addChild(n);
        int calls = 0;
        // With interval 0.25, repeat -1 and delay 1, one call is due by frame 60 and a second by
        // frame 75: the first follows the delay directly, with no further interval to wait.
        n->schedule([&](float) { ++calls; }, "tick", c.interval, c.repeat, c.delay);
        frames(c.frames);
        EXPECT_EQ(calls, c.expectedCalls);
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, OnceSelectorFiresOnceAndUnscheduleStops) {
    Node* n = Node::create();
    scene->addChild(n);
    int once = 0, every = 0;
    n->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    n->schedule([&](float) { ++every; }, "every");
    frames(10);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(n->isScheduled("once"));
    n->unschedule("every");
    frames(5);
    EXPECT_EQ(every, 10);
}

TEST_F(SchedulerTest, PausedWithItsNodeAndOutsideTheScene) {
    Node* n = Node::create();
    // The test holds its own reference while the node has no parent to own it; the release at the
    // end pairs with it.
    n->retain();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    frames(3);
    EXPECT_EQ(calls, 0); // not in the running scene
    scene->addChild(n);
    frames(3);
    n->pause();
    frames(3);
    n->resume();
    frames(1);
    EXPECT_EQ(calls, 4);
    n->release();
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimedCallbacksAndMayRescheduleThemselves) {
    struct Updater : Node {
        std::vector<std::string>* log;
        void update(float) override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    auto* u = makeAutoreleased<Updater>();
    u->log = &log;
    scene->addChild(u);
    u->schedule(
        [&, u](float) {
            log.push_back("timer");
            // Reusing the running timer's key replaces it, and the new callback waits for the next
            // frame.
            u->schedule([&](float) { log.push_back("replaced"); }, "t");
        },
        "t");
    u->scheduleUpdate();
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer", "update", "replaced"}));
}

} // namespace
} // namespace qh
