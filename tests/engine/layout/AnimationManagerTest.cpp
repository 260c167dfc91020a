/*
 * Steps timelines read from small JSON layouts frame by frame and checks what their tracks write,
 * when callbacks and completions fire, and what happens when the owner tears things down in the
 * middle. A Screen is both the root node and the layout's owner: the reader asks it for callbacks
 * by name and hands it the manager, and it notes events as name@frame. Tests load a layout, step
 * it with frames() and compare those notes. A frame is 1/60 s, so 0.25 s is reached in frame 15.
 * What a test hooks into `actions` runs inside the manager's own step, which is where the lifetime
 * cases come from.
 */
#include "engine/layout/AnimationManager.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/layout/LayoutTest.h"

namespace qh {
namespace {

// An owner whose timeline callbacks and completion handler run what each test puts in `actions`.
struct Screen : Layer, LayoutOwner {
    static Screen* create() { return makeAutoreleased<Screen>(); }
    ~Screen() override { ++deaths; }

    // The closure is made while the layout is read, but it looks up `actions` when it fires, so a
    // test can add its action after load() has returned. The call is noted before the action runs,
    // because the action may remove the screen.
    std::function<void()> resolveCallback(const std::string& name) override {
        return [this, name] {
            calls.push_back(name + "@" + std::to_string(frameNumber()));
            if (auto it = actions.find(name); it != actions.end()) it->second();
        };
    }
    bool assignMember(const std::string& name, Ref* object) override {
        if (name != "mAnimationManager") return false;
        // The completion handler is installed only if binding succeeded; after a refusal the
        // manager pointer would still be empty. The name is claimed either way, so the method
        // returns true in both cases.
        if (bindMember(object, manager, name)) {
            manager->setAnimationCompletedCallback([this] {
                std::string done = manager->getLastCompletedSequenceName();
                completions.push_back(done + "@" + std::to_string(frameNumber()));
                // The "done:" prefix keeps completion actions apart from callback actions, since
                // both share one map.
                if (auto it = actions.find("done:" + done); it != actions.end()) it->second();
            });
        }
        return true;
    }

    // The frame being run, counted from 1 after the screen entered the scene.
    unsigned frameNumber() const { return Director::getInstance().getTotalFrames() - startFrame + 1; }

    // A strong reference, so resetting it is how a test makes the owner let go of its manager.
    RefPtr<AnimationManager> manager;
    std::vector<std::string> calls;       // callback name @ frame (1 = the first frame after the start)
    std::vector<std::string> completions; // sequence name @ frame
    std::map<std::string, std::function<void()>> actions;
    unsigned startFrame = 0;
    // Static, so it can be read after the screen is gone; SetUp resets it because it carries over
    // from test to test.
    static inline int deaths = 0;
};

class AnimationManagerTest : public LayoutTest {
protected:
    // Reads a layout whose root is a Screen and puts it into the running scene.
    Screen* load(const std::string& text) {
        LoaderRegistry registry;
        registry.addClass<Screen>("lytScreen");
        LayoutReader::Result result = LayoutReader::readText(text, "anim.lyti", registry);
        auto* screen = dynamic_cast<Screen*>(result.root.get());
        if (!screen) {
            // A fatal gtest assertion returns void and can't be used in a function that returns a
            // pointer, so the failure is added by hand and the caller checks for null.
            ADD_FAILURE() << "layout not read";
            return nullptr;
        }
        // The text after << is evaluated only if the check fails, so errors[0] is not read from an
        // empty list.
        EXPECT_TRUE(result.errors.empty()) << result.errors[0];
        // The scene has to hold the screen before this function returns, because the result gives
        // up its reference there.
        scene->addChild(screen);
        // Taken before any frame has run. The total does not yet include the frame being run, so
        // during the first one the difference is 0 and frameNumber() gives 1.
        screen->startFrame = Director::getInstance().getTotalFrames();
        return screen;
    }
    void SetUp() override {
        LayoutTest::SetUp();
        Screen::deaths = 0;
    }
};

// One track per animated property. The sprite's own position differs from the keyframe at time 0,
// so the test can see that starting the sequence writes it, and scale appears both as one number
// and as a pair.
const char* const kTracks = R"json({"class": "lytScreen", "children": [
    {"class": "Sprite", "id": "s", "position": [7, 7]}],
  "timelines": [{"name": "move", "duration": 2, "tracks": [
    {"node": "s", "property": "position", "keyframes": [
      {"time": 0, "value": [0, 0]}, {"time": 1, "value": [60, 120], "easing": "instant"},
      {"time": 1.5, "value": [0, 0]}, {"time": 2, "value": [30, 30]}]},
    {"node": "s", "property": "opacity", "keyframes": [{"time": 0.5, "value": 255}, {"time": 1, "value": 0}]},
    {"node": "s", "property": "scale", "keyframes": [{"time": 0, "value": 1}, {"time": 1, "value": [2, 3]}]},
    {"node": "s", "property": "rotation", "keyframes": [{"time": 0, "value": 0}, {"time": 2, "value": 1440}]},
    {"node": "s", "property": "visible", "keyframes": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
    {"node": "s", "property": "color", "keyframes": [{"time": 0, "value": [0, 0, 0]},
                                                    {"time": 1, "value": [255, 100, 50]}]}]}],
  "autoplay": "move"})json";

TEST_F(AnimationManagerTest, KeyframedValuesHoldAtTheirTimesAndInterpolateBetween) {
    Screen* screen = load(kTracks);
    ASSERT_NE(screen, nullptr);
    Node* s = screen->getChildren()[0];
    // The values of time 0 are set when the sequence starts, before any frame runs.
    EXPECT_EQ(s->getPosition(), Vec2(0, 0));
    EXPECT_EQ(s->getOpacity(), 255);
    // Frame 15 is 0.25 s: position is a quarter of (60, 120), scale is 1 + 0.25 and 1 + 0.5,
    // rotation is 1440 * 0.25 / 2 = 180, and red is 255 / 4 = 63.75, so 64. In frame 45 opacity is
    // halfway from 255 to 0, which is 127.5. Visibility has no values in between and flips in
    // frame 30.
    struct Step {
        int frame; // frames of 1/60 s since the start
        Vec2 position;
        uint8_t opacity;
        float scaleX, scaleY, rotation;
        bool visible;
        Color3B color;
    } steps[] = {
        {15, {15, 30}, 255, 1.25f, 1.5f, 180, true, {64, 25, 13}},
        {30, {30, 60}, 255, 1.5f, 2, 360, false, {128, 50, 25}},
        {45, {45, 90}, 128, 1.75f, 2.5f, 540, false, {191, 75, 38}},
        {60, {60, 120}, 0, 2, 3, 720, false, {255, 100, 50}},
        {89, {60, 120}, 0, 2, 3, 1068, false, {255, 100, 50}}, // "instant" holds until the next keyframe
        {90, {0, 0}, 0, 2, 3, 1080, false, {255, 100, 50}},
        {105, {15, 15}, 0, 2, 3, 1260, false, {255, 100, 50}},
        {120, {30, 30}, 0, 2, 3, 1440, false, {255, 100, 50}},
    };
    int at = 0;
    for (const Step& step : steps) {
        // frames() takes a count to advance by, while the table lists frames since the start, so
        // the difference is run.
        frames(step.frame - at);
        at = step.frame;
        SCOPED_TRACE(step.frame);
        EXPECT_NEAR(s->getPositionX(), step.position.x, 1e-3);
        EXPECT_NEAR(s->getPositionY(), step.position.y, 1e-3);
        // Bytes round from float steps, so a half may go either way.
        EXPECT_NEAR(s->getOpacity(), step.opacity, 1);
        EXPECT_NEAR(s->getScaleX(), step.scaleX, 1e-4);
        EXPECT_NEAR(s->getScaleY(), step.scaleY, 1e-4);
        EXPECT_NEAR(s->getRotation(), step.rotation, 1e-2);
        EXPECT_EQ(s->isVisible(), step.visible);
        EXPECT_NEAR(s->getColor().r, step.color.r, 1);
        EXPECT_NEAR(s->getColor().g, step.color.g, 1);
        EXPECT_NEAR(s->getColor().b, step.color.b, 1);
    }
    // Last keyframes land exactly, not within a float step of them.
    EXPECT_EQ(s->getPosition(), Vec2(30, 30));
    EXPECT_EQ(s->getRotation(), 1440.0f);
    EXPECT_EQ(s->getScaleY(), 3.0f);
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getColor(), (Color3B{255, 100, 50}));
    EXPECT_EQ(screen->completions, std::vector<std::string>{"move@120"});

    // A finished track leaves the property to the game.
    s->setPosition(1, 2);
    s->setVisible(true);
    // Values unlike the last keyframes were just set; a track still writing after the end would
    // overwrite them within these frames.
    frames(5);
    EXPECT_EQ(s->getPosition(), Vec2(1, 2));
    EXPECT_TRUE(s->isVisible());
}

TEST_F(AnimationManagerTest, AFinishedTrackStopsWritingWhileTheSequenceRunsOn) {
    Screen* screen = load(R"json({"class": "lytScreen", "children": [{"class": "Node", "id": "n"}],
      "timelines": [{"name": "a", "duration": 1, "callbacks": [{"time": 0.75, "name": "calLate"}],
        "tracks": [{"node": "n", "property": "visible", "keyframes": [{"time": 0.25, "value": false}]},
                   {"node": "n", "property": "opacity", "keyframes": [{"time": 0, "value": 0},
                                                                     {"time": 0.5, "value": 255}]}]}],
      "autoplay": "a"})json");
    ASSERT_NE(screen, nullptr);
    Node* n = screen->getChildren()[0];
    EXPECT_FALSE(n->isVisible()); // the only keyframe holds from the start
    // At 0.5 s the opacity track reaches its last keyframe, though the sequence lasts until 1 s.
    frames(30);
    EXPECT_EQ(n->getOpacity(), 255);
    n->setOpacity(10);
    n->setVisible(true);
    // This reaches frame 50, past the callback of frame 45 but short of the end at 60, so the
    // sequence is still running when the values are checked.
    frames(20);
    EXPECT_EQ(n->getOpacity(), 10);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(AnimationManagerTest, SpriteFrameTrackShowsEachFrameFromItsTime) {
    Texture* sheet = TextureCache::makePlaceholder("sheet.png", 64, 32);
    // Two 32 x 32 halves of one sheet. They must be in the cache before the layout is read, which
    // looks them up by name.
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 32, 32)), "f1.png");
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(sheet, Rect(32, 0, 32, 32)), "f2.png");
    Screen* screen = load(R"json({"class": "lytScreen", "children": [{"class": "Sprite", "id": "s"}],
      "timelines": [{"name": "flip", "duration": 1, "tracks": [{"node": "s", "property": "spriteFrame",
        "keyframes": [{"time": 0, "value": {"frame": "f1.png"}}, {"time": 0.5, "value": {"frame": "f2.png"}}]}]}],
      "autoplay": "flip"})json");
    ASSERT_NE(screen, nullptr);
    auto* s = static_cast<Sprite*>(screen->getChildren()[0]);
    EXPECT_EQ(s->getPictureName(), "f1.png");
    // Frame 29 is at about 0.483 s and still shows the first picture; one more frame reaches 0.5 s
    // exactly. Pictures switch and do not blend.
    frames(29);
    EXPECT_EQ(s->getPictureName(), "f1.png");
    frames(1);
    EXPECT_EQ(s->getPictureName(), "f2.png");
    EXPECT_EQ(s->getTextureRect(), Rect(32, 0, 32, 32));
}

TEST_F(AnimationManagerTest, CallbacksFireOnceInTheFrameTheirTimeIsReachedInTimeOrder) {
    // Listed out of order on purpose; 0.251 and 0.255 both fall in frame 16.
    Screen* screen = load(R"json({"class": "lytScreen", "timelines": [{"name": "cb", "duration": 1, "callbacks": [
        {"time": 1, "name": "calEnd"}, {"time": 0.255, "name": "calB"}, {"time": 0.251, "name": "calA"},
        {"time": 0.25, "name": "calQuarter"}, {"time": 0, "name": "calStart"}]}], "autoplay": "cb"})json");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->calls.empty()); // nothing fires inside the start
    // Runs 30 frames past the end, so a callback that fired again would show up in the list.
    frames(90);
    EXPECT_EQ(screen->calls,
              (std::vector<std::string>{"calStart@1", "calQuarter@15", "calA@16", "calB@16", "calEnd@60"}));
    EXPECT_EQ(screen->completions, std::vector<std::string>{"cb@60"});
}

// "a" and "b" last 30 frames, "c" and "loop" 15. Only "a" starts by itself; "c" is reached only
// when a test asks for it.
const char* const kChain = R"json({"class": "lytScreen", "timelines": [
    {"name": "a", "duration": 0.5, "chainTo": "b", "callbacks": [{"time": 0.5, "name": "calA"}]},
    {"name": "b", "duration": 0.5, "callbacks": [{"time": 0, "name": "calB"}]},
    {"name": "c", "duration": 0.25},
    {"name": "loop", "duration": 0.25, "chainTo": "loop"}],
  "autoplay": "a"})json";

TEST_F(AnimationManagerTest, CompletionReportsTheNameAndThenTheChainedSequenceRuns) {
    Screen* screen = load(kChain);
    ASSERT_NE(screen, nullptr);
    AnimationManager* m = screen->manager.get();
    // Tells a handler that never ran apart from one that ran and saw no running sequence.
    std::string runningInCallback = "unset";
    screen->actions["done:a"] = [&] { runningInCallback = m->getRunningSequenceName(); };
    EXPECT_EQ(m->getRunningSequenceName(), "a");
    frames(30);
    EXPECT_EQ(runningInCallback, ""); // the chain starts after the completion callback
    EXPECT_EQ(m->getRunningSequenceName(), "b");
    EXPECT_EQ(m->getLastCompletedSequenceName(), "a");
    frames(40);
    // "b" starts at the end of frame 30, so its callback at time 0 waits for the next frame. Its
    // clock still starts at 30, which is why it completes in frame 60.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"calA@30", "calB@31"}));
    EXPECT_EQ(screen->completions, (std::vector<std::string>{"a@30", "b@60"}));
    EXPECT_EQ(m->getRunningSequenceName(), "");

    // A sequence chained to itself loops, reporting every pass.
    m->runAnimationsForSequenceNamed("loop");
    screen->completions.clear();
    frames(60);
    // 60 frames hold four passes of 15.
    EXPECT_EQ(screen->completions.size(), 4u);
    EXPECT_EQ(m->getRunningSequenceName(), "loop");
}

TEST_F(AnimationManagerTest, CompletionCallbackMayRunAnotherSequenceInsteadOfTheChain) {
    Screen* screen = load(kChain);
    ASSERT_NE(screen, nullptr);
    // The chain to "b" is followed only if the handler leaves nothing running, so starting "c"
    // here takes its place. It starts in frame 30 and needs 15 frames, hence c@45.
    screen->actions["done:a"] = [screen] { screen->manager->runAnimationsForSequenceNamed("c"); };
    frames(30);
    EXPECT_EQ(screen->manager->getRunningSequenceName(), "c");
    frames(30);
    EXPECT_EQ(screen->completions, (std::vector<std::string>{"a@30", "c@45"}));
    EXPECT_EQ(screen->calls, std::vector<std::string>{"calA@30"}); // b never ran
}

TEST_F(AnimationManagerTest, RunningASequenceReplacesTheRunningOneAndItsPendingCallbacks) {
    Screen* screen = load(kChain);
    ASSERT_NE(screen, nullptr);
    frames(10);
    // Frame 10 is before the callback of "a" in frame 30, which must now be forgotten. The tween
    // time does not delay the end: "c" completes at 10 + 15 = 25.
    screen->manager->runAnimationsForSequenceNamedTweenDuration("c", 0.3f);
    frames(60);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(screen->completions, std::vector<std::string>{"c@25"});

    // From inside a callback: the callbacks after it in the same frame belong to the old run.
    Screen* again = load(R"json({"class": "lytScreen", "timelines": [
        {"name": "one", "duration": 1, "callbacks": [{"time": 0.1, "name": "calFirst"}, {"time": 0.1, "name": "calSecond"}]},
        {"name": "other", "duration": 0.1}], "autoplay": "one"})json");
    ASSERT_NE(again, nullptr);
    // Both callbacks are due in frame 6. The first replaces the run, so the second must not fire
    // although it is already due, and "other" ends 6 frames later, in frame 12.
    again->actions["calFirst"] = [again] { again->manager->runAnimationsForSequenceNamed("other"); };
    frames(20);
    EXPECT_EQ(again->calls, std::vector<std::string>{"calFirst@6"});
    EXPECT_EQ(again->completions, std::vector<std::string>{"other@12"});
}

// Two callbacks share frame 15, so a test can act in the first and see whether the second still
// comes. The track and the last callback give the sequence work to do up to frame 30.
const char* const kSelfRemoval = R"json({"class": "lytScreen", "children": [{"class": "Sprite", "id": "s"}],
  "timelines": [{"name": "show", "duration": 0.5,
    "tracks": [{"node": "s", "property": "position", "keyframes": [{"time": 0, "value": [0, 0]},
                                                                  {"time": 0.5, "value": [50, 0]}]}],
    "callbacks": [{"time": 0.25, "name": "calGo"}, {"time": 0.25, "name": "calAfter"},
                  {"time": 0.5, "name": "calEnd"}]}],
  "autoplay": "show"})json";

TEST_F(AnimationManagerTest, OwnerMayRemoveItselfAndDropItsManagerFromATimelineCallback) {
    Screen* screen = load(kSelfRemoval);
    ASSERT_NE(screen, nullptr);
    // Weak references show when the objects are freed without keeping them alive.
    WeakRef<AnimationManager> manager(screen->manager.get());
    WeakRef<Screen> alive(screen);
    // Kept in the test and not read from the screen's notes, because the screen no longer exists
    // when it is checked.
    bool afterFired = false;
    screen->actions["calAfter"] = [&afterFired] { afterFired = true; };
    // Captures a plain pointer on purpose: a strong reference stored in the screen's own map would
    // be a cycle, and the screen would never be freed.
    screen->actions["calGo"] = [screen] {
        screen->removeFromParent();
        // The manager is in the middle of running this very callback, so dropping the owner's
        // reference must not destroy it before its step has returned.
        screen->manager.reset();
        // Still safe to touch until the frame ends.
        screen->setPosition(1, 1);
    };
    frames(15);
    EXPECT_FALSE(alive.get()); // freed at the end of the frame that removed it
    EXPECT_FALSE(manager.get());
    EXPECT_EQ(Screen::deaths, 1);
    EXPECT_FALSE(afterFired);
    // Goes past the sequence's end to show that nothing left in the scheduler still reaches the
    // freed objects.
    frames(30);
}

TEST_F(AnimationManagerTest, OwnerMayRemoveItselfAndDropItsManagerFromTheCompletionCallback) {
    Screen* screen = load(kSelfRemoval);
    ASSERT_NE(screen, nullptr);
    WeakRef<AnimationManager> manager(screen->manager.get());
    std::vector<std::string>* calls = &screen->calls;
    size_t callsAtEnd = 0;
    screen->actions["done:show"] = [screen, calls, &callsAtEnd] {
        // Copied out while the screen exists; the number is checked after it was freed. It is 3
        // because the callback at the end time fires before the completion is reported.
        callsAtEnd = calls->size();
        screen->manager->clearAnimationCompletedCallback(); // clears the very function that runs
        screen->removeFromParent();
        screen->manager.reset();
    };
    frames(30);
    EXPECT_EQ(callsAtEnd, 3u);
    EXPECT_EQ(Screen::deaths, 1);
    EXPECT_FALSE(manager.get());
    frames(10);
}

TEST_F(AnimationManagerTest, LeavingTheScenePausesAndCleanupStopsTheSequence) {
    Screen* screen = load(kSelfRemoval);
    ASSERT_NE(screen, nullptr);
    // Keeps the screen alive while it is out of the scene, as the scene's reference is gone during
    // that time.
    RefPtr<Screen> keep(screen);
    AnimationManager* m = screen->manager.get();
    frames(6);
    // Without clean-up the sequence is only paused: the 30 frames outside the scene add nothing,
    // and the clock stays at 6 / 60 = 0.1 s.
    screen->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_NEAR(m->getElapsed(), 0.1f, 1e-4);
    EXPECT_TRUE(screen->calls.empty());
    scene->addChild(screen);
    frames(9);
    EXPECT_EQ(screen->calls.size(), 2u); // 6 + 9 frames reach 0.25 s
    EXPECT_EQ(m->getRunningSequenceName(), "show");

    screen->removeFromParent(); // with clean-up
    EXPECT_EQ(m->getRunningSequenceName(), "");
    scene->addChild(screen);
    // Clean-up stopped the sequence, so entering the scene again does not resume it, unlike the
    // first time.
    frames(30);
    EXPECT_EQ(screen->calls.size(), 2u);
    EXPECT_TRUE(screen->completions.empty());

    // Running it again restarts the clock.
    m->runAnimationsForSequenceNamed("show");
    frames(30);
    // The new run starts from 0 and fires all three callbacks, on top of the two noted before.
    EXPECT_EQ(screen->calls.size(), 5u);
    EXPECT_EQ(screen->completions.size(), 1u);
}

TEST_F(AnimationManagerTest, UnknownSequenceLogsAndChangesNothing) {
    Screen* screen = load(kChain);
    ASSERT_NE(screen, nullptr);
    AnimationManager* m = screen->manager.get();
    LogCapture log;
    m->runAnimationsForSequenceNamed("nope");
    EXPECT_EQ(m->getRunningSequenceName(), "a");
    EXPECT_FLOAT_EQ(m->getSequenceDuration("b"), 0.5f);
    EXPECT_FLOAT_EQ(m->getSequenceDuration("nope"), 0);
    // The question about "b" adds no line; only the two about the unknown name do.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{R"(layout "anim.lyti": no sequence "nope" to run)",
                                                      R"(layout "anim.lyti": no sequence "nope")"}));
}

TEST_F(AnimationManagerTest, TrackOfANodeTheGameRemovedIsSkipped) {
    Screen* screen = load(kSelfRemoval);
    ASSERT_NE(screen, nullptr);
    WeakRef<Node> sprite(screen->getChildren()[0]);
    frames(3);
    // Frees the sprite in the middle of its position track. The manager must not keep the node
    // alive or write to it, and the sequence still completes on time.
    screen->removeAllChildren();
    frames(30);
    EXPECT_FALSE(sprite.get());
    EXPECT_EQ(screen->completions, std::vector<std::string>{"show@30"});
}

TEST_F(AnimationManagerTest, RootThatNeverEntersTheSceneIsFreedWithItsManager) {
    WeakRef<AnimationManager> manager;
    {
        LoaderRegistry registry;
        registry.addClass<Screen>("lytScreen");
        LayoutReader::Result result = LayoutReader::readText(kChain, "anim.lyti", registry);
        ASSERT_TRUE(result);
        manager = result.animationManager.get();
        // The owner's reference goes here and the result's references at the end of the block, so
        // nothing in the test holds either object any longer.
        static_cast<Screen*>(result.root.get())->manager.reset();
    }
    // The screen was created autoreleased, so frames have to end before its last reference is
    // dropped.
    frames(2);
    EXPECT_EQ(Screen::deaths, 1);
    EXPECT_FALSE(manager.get());
}

} // namespace
} // namespace qh
