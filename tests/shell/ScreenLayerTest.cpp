// The shared screen protocol: each enter rule with and without a loading
// screen, the hide rules across a second entry, the dim layer over the running
// scene, the manager's completion handler across a replacement and the
// screen's end, and the move to another screen through a loading screen.
#include <string>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ScreenLayer.h"
#include "ScreensFixture.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {
namespace {

// A screen with given rules that counts its starts and the ends of its manager's sequences.
class Probe : public ScreenLayer {
public:
    // The rules are handed straight to ScreenLayer, so each test states the rules it needs and the
    // probe adds none of its own.
    explicit Probe(Rules rules) : ScreenLayer(rules) {}
    const char* className() const override { return "Probe"; }
    // Marks the screen as started before counting. The hide test depends on that mark, because a
    // second entry must find the screen started.
    void startSelf() override {
        showAsStarted();
        ++starts;
    }
    void doAnimationCompleted() override { ++completions; }

    using ScreenLayer::dimAndBlock;
    using ScreenLayer::keepAnimationManager;
    using ScreenLayer::keepAnimationManagerAndListen;

    int starts = 0;
    int completions = 0;
};

Probe* makeProbe(ScreenLayer::Rules rules) { return makeAutoreleased<Probe>(rules); }

// A manager of `root` with one sequence "a" of 0.1 s.
AnimationManager* makeManager(Node* root) {
    AnimationManager* manager = AnimationManager::create(root, "probe.lyti");
    // The sequence is short enough to end within the 12 steps that the tests run after starting
    // it.
    manager->addTimeline(Timeline("a", 0.1f));
    return manager;
}

size_t dimLayersIn(Scene* scene) {
    size_t count = 0;
    // Looks at direct children of the scene only and adds 1 for each LayerColor. The count stands
    // for dim layers as long as a test adds no other LayerColor to the scene.
    for (Node* child : scene->getChildren()) count += dynamic_cast<LayerColor*>(child) != nullptr;
    return count;
}

using ScreenLayerTest = ScreensTest;
using Enter = ScreenLayer::EnterRule;
using Hide = ScreenLayer::HideRule;

// The rule acts when the probe enters the scene, so each case is one addChild followed by three
// counts. Without a loading screen the rules part ways: ReportOrStart starts the probe, Report
// logs an error, and ReportIfAny does neither.
TEST_F(ScreenLayerTest, EachEnterRuleReportsStartsOrLogsAsItSays) {
    struct Case {
        const char* name;
        Enter rule;
        bool withLoading;
        int reports;
        int starts;
        int errors;
    } cases[] = {
        {"nothing, loading", Enter::Nothing, true, 0, 0, 0},
        {"nothing, none", Enter::Nothing, false, 0, 0, 0},
        {"report or start, loading", Enter::ReportOrStart, true, 1, 0, 0},
        {"report or start, none", Enter::ReportOrStart, false, 0, 1, 0},
        {"report, loading", Enter::Report, true, 1, 0, 0},
        {"report, none", Enter::Report, false, 0, 0, 1},
        {"report if any, loading", Enter::ReportIfAny, true, 1, 0, 0},
        {"report if any, none", Enter::ReportIfAny, false, 0, 0, 0},
    };
    Scene* scene = startBare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Each case gets a new loading screen, because its count of finished layers adds up. With
        // a shared one the second reporting case would read 2 where 1 is expected.
        LoadingLayer* loading = holder().getLoadingLayer();
        ASSERT_NE(loading, nullptr);
        Probe* probe = makeProbe({.enter = c.rule});
        // Has to come before addChild, since entry is the moment at which the probe looks for a
        // loading screen.
        probe->setLoadingLayer(c.withLoading ? loading : nullptr);
        scene->addChild(probe);
        EXPECT_EQ(loading->getFinishLayerNum(), c.reports);
        EXPECT_EQ(probe->starts, c.starts);
        EXPECT_EQ(log.countErrors("Probe::onEnterTransitionDidFinish  no loading screen to report to"), c.errors);
        probe->removeFromParentAndCleanup(true);
    }
}

// Visibility is checked at three moments: after the loading screen is set, after the first entry,
// and after a second entry of the started screen. For the last case but one this gives shown,
// still shown, and shown again.
TEST_F(ScreenLayerTest, HideRulesHideOnEntryUntilStartedAndShowWithoutALoadingScreen) {
    struct Case {
        const char* name;
        ScreenLayer::Rules rules;
        bool withLoading;
        // What setting the loading screen, or null, does to a hidden probe. It is true only where
        // showWithoutLoading meets a null loading screen.
        bool shownBySetting;
        bool hiddenOnEntry;
    } cases[] = {
        {"never", {.hide = Hide::Never}, false, false, false},
        {"until started, loading", {.hide = Hide::UntilStarted}, true, false, true},
        {"until started, none", {.hide = Hide::UntilStarted}, false, false, true},
        {"behind loading, loading", {.hide = Hide::UntilStartedBehindLoading}, true, false, true},
        {"behind loading, none",
         {.hide = Hide::UntilStartedBehindLoading, .showWithoutLoading = true},
         false,
         true,
         false},
        {"shown without loading, loading", {.showWithoutLoading = true}, true, false, false},
    };
    Scene* scene = startBare();
    // One loading screen serves all cases here, as only the probe's visibility is checked and no
    // count on the loading screen.
    LoadingLayer* loading = holder().getLoadingLayer();
    ASSERT_NE(loading, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* probe = makeProbe(c.rules);
        // Built hidden, so that every show and hide below is the protocol's own.
        probe->setVisible(false);
        probe->setLoadingLayer(c.withLoading ? loading : nullptr);
        EXPECT_EQ(probe->isVisible(), c.shownBySetting);
        // Shown by hand, so that a hidden probe after addChild can only be the work of the hide
        // rule.
        probe->setVisible(true);
        scene->addChild(probe);
        EXPECT_EQ(probe->isVisible(), !c.hiddenOnEntry);
        // Once started, the probe leaves the scene and enters it again. A rule that looked only at
        // the entry and not at the started mark would hide it here.
        probe->startSelf();
        probe->removeFromParent();
        scene->addChild(probe);
        EXPECT_TRUE(probe->isVisible()) << "a started screen is not hidden again";
        probe->removeFromParentAndCleanup(true);
    }
}

// The block and the dim layer are two things: a probe built blocked has the first without the
// second, so lifting and setting are checked in both orders.
TEST_F(ScreenLayerTest, TheDimLayerIsAddedOnceOverTheRunningSceneAndRemovedWithTheBlock) {
    Scene* scene = startBare();
    Probe* probe = makeProbe({.builtBlocked = true});
    scene->addChild(probe);
    EXPECT_TRUE(probe->isBlocked());
    probe->dimAndBlock(false);
    EXPECT_FALSE(probe->isBlocked());
    EXPECT_EQ(dimLayersIn(scene), 0u) << "lifting a block that never dimmed adds nothing";

    probe->dimAndBlock(true);
    // The repeated call must find the dim layer of the first one. A second layer would darken the
    // scene further and one would remain after a single lift.
    probe->dimAndBlock(true);
    EXPECT_TRUE(probe->isBlocked());
    ASSERT_EQ(dimLayersIn(scene), 1u);
    // The dim layer is a child of the scene and not of the probe, and as the last child it comes
    // after the probe that was added before it.
    auto* dim = dynamic_cast<LayerColor*>(scene->getChildren().back());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getColor().r, 0);
    EXPECT_EQ(dim->getColor().g, 0);
    EXPECT_EQ(dim->getColor().b, 0);
    EXPECT_EQ(dim->getOpacity(), 200);

    probe->dimAndBlock(false);
    EXPECT_FALSE(probe->isBlocked());
    EXPECT_EQ(dimLayersIn(scene), 0u);
}

// The result of assignMember tells whether the name was recognised, not whether the value fitted.
// Hence false for mTitle, but true for mAnimationManager even with a node of the wrong type.
TEST_F(ScreenLayerTest, OnlyTheAnimationManagerIsBoundAndAWrongOneIsLoggedUnderTheScreen) {
    startBare();
    Probe* probe = makeProbe({});
    Node* root = Node::create();
    AnimationManager* manager = makeManager(root);
    EXPECT_FALSE(probe->assignMember("mTitle", manager));
    EXPECT_EQ(probe->getAnimationManager(), nullptr);
    EXPECT_TRUE(probe->assignMember("mAnimationManager", manager));
    EXPECT_EQ(probe->getAnimationManager(), manager);

    LogCapture log;
    EXPECT_TRUE(probe->assignMember("mAnimationManager", root));
    // A wrong type does not leave the old manager in place: the member ends up null.
    EXPECT_EQ(probe->getAnimationManager(), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the class name that the probe reports.
    EXPECT_EQ(log.errors()[0].rfind("Probe:", 0), 0u) << log.errors()[0];
    EXPECT_EQ(log.countErrors(": assignMember: member \"mAnimationManager\" is Node, not of the member's type"), 1);
}

// Follows the completion handler through three stages: a manager that was replaced, one that is
// kept with listening, and one whose screen is removed while its sequence runs.
TEST_F(ScreenLayerTest, OnlyTheKeptManagerCallsBackAndNotAfterTheScreenHasGone) {
    Scene* scene = startBare();
    // Each manager runs on a root of its own, so that it outlives the screen.
    auto managerInScene = [scene] {
        // The root is added to the scene itself, not to the probe, so removing the probe leaves
        // the sequence running. The RefPtr keeps the manager alive for the checks after that.
        Node* root = Node::create();
        scene->addChild(root);
        return RefPtr<AnimationManager>(makeManager(root));
    };
    RefPtr<AnimationManager> first = managerInScene();
    RefPtr<AnimationManager> second = managerInScene();
    Probe* probe = makeProbe({});
    scene->addChild(probe);
    probe->keepAnimationManagerAndListen(first.get());
    probe->keepAnimationManager(second.get()); // replaced: the first stops calling back
    first->runAnimationsForSequenceNamed("a");
    host().step(12);
    EXPECT_EQ(probe->completions, 0);

    // The second manager was already kept, but without listening. Keeping it again with this call
    // adds the handler, and exactly one completion shows that it was not added twice.
    probe->keepAnimationManagerAndListen(second.get());
    EXPECT_EQ(probe->getAnimationManager(), second.get());
    second->runAnimationsForSequenceNamed("a");
    host().step(12);
    EXPECT_EQ(probe->completions, 1);

    second->runAnimationsForSequenceNamed("a");
    // Removed before a single step has run, so the sequence is still pending and ends only when
    // the screen has gone.
    probe->removeFromParentAndCleanup(true);
    host().step(12); // the screen is freed before the sequence ends: nothing may call it
    EXPECT_EQ(find<Probe>(), nullptr);
    EXPECT_EQ(second->getLastCompletedSequenceName(), "a");
}

TEST_F(ScreenLayerTest, ChangingScreenQueuesTheNextScreenOnANewLoadingScreen) {
    startBare();
    // The next screen is built by the function passed in. When that gives null the call returns
    // false, and a step later there must still be no loading screen in the running scene.
    EXPECT_FALSE(ScreenLayer::changeScreenThroughLoading(ScreenType::Main, [](LoadingLayer*) { return nullptr; }));
    host().step(1);
    EXPECT_EQ(find<LoadingLayer>(), nullptr) << "nothing changes when the next screen cannot be built";

    MainLayer* main = nullptr;
    // The function receives the new loading screen and passes it on to getMainLayer, which ties
    // the two together. The pointer is kept outside so that the test can watch the same screen
    // start.
    ASSERT_TRUE(ScreenLayer::changeScreenThroughLoading(ScreenType::Main, [&](LoadingLayer* l) {
        main = QuarryhookScene::getInstance()->getMainLayer(l);
        return main;
    }));
    // The change takes effect with the next frame, so the loading screen can be found only after
    // this step.
    host().step(1);
    LoadingLayer* loading = find<LoadingLayer>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextLayerType(), ScreenType::Main);
    // Exactly one screen waits on the loading screen. The last check then lets the loading run its
    // course until that screen has been started by it.
    EXPECT_EQ(loading->getQueuedCount(), 1u);
    ASSERT_GT(stepUntil([&] { return main->isStarted(); }), 0);
}

} // namespace
} // namespace qh
