/*
 * Feeds touches and back-key releases into the Director's event dispatcher and compares the exact
 * order in which layers hear them. Events are only queued by the helpers; running a frame delivers
 * them. The recording layers append to one shared log, so a test reads the order across layers as
 * a single list. Together the tests fix the rules on z order, claiming and swallowing, and on what
 * happens when listeners are removed or added while an event is under way.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "engine/scene/Layer.h"

namespace qh {
namespace {

// A layer that records what it saw and claims touches when asked to.
struct Recorder : Layer {
    Recorder(std::vector<std::string>* log, std::string name, bool claims, bool swallows, bool handlesBack)
        : log(log), name(std::move(name)), claims(claims), handlesBack(handlesBack) {
        setTouchMode(TouchMode::OneByOne);
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    // The record comes before the hook, so the log shows this layer first even if the hook changes
    // the scene. The return value is the claim: without it the layer gets no moved or ended for
    // this touch.
    bool onTouchBegan(Touch&) override {
        log->push_back(name + " began");
        if (then) then();
        return claims;
    }
    void onTouchMoved(Touch&) override { log->push_back(name + " moved"); }
    void onTouchEnded(Touch&) override { log->push_back(name + " ended"); }
    // Returning true ends the key's journey; false passes it on to the next listener below.
    bool onKeyReleased(KeyCode) override {
        log->push_back(name + " back");
        if (then) then();
        return handlesBack;
    }
    std::vector<std::string>* log;
    std::string name;
    bool claims;
    bool handlesBack;
    /// Runs inside the began and back handlers, after the record.
    std::function<void()> then;
};

// Sets no touch mode, so it relies on the default one, which delivers touches through the list
// handlers. These return nothing and therefore cannot claim or swallow.
struct AllAtOnce : Layer {
    explicit AllAtOnce(std::vector<std::string>* log) : log(log) { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back("all began"); }
    void onTouchesMoved(const std::vector<Touch*>&) override { log->push_back("all moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log->push_back("all ended"); }
    std::vector<std::string>* log;
};

class DispatchTest : public EngineTest {
protected:
    // With equal z, the layer added later lies on top and hears events first. The returned pointer
    // is borrowed: the parent holds the layer, so it is valid only while the layer stays in the
    // tree or is retained elsewhere.
    Recorder* add(const std::string& name, bool claims, bool swallows, bool handlesBack = false, int z = 0,
                  Node* parent = nullptr) {
        auto* r = makeAutoreleased<Recorder>(&log, name, claims, swallows, handlesBack);
        (parent ? parent : scene)->addChild(r, z);
        return r;
    }
    void touch(TouchPhase phase) { Director::getInstance().eventDispatcher().queueTouch(phase, 0, {100, 100}); }
    // Began and ended are queued together and delivered in the same frame, so no frame boundary
    // separates them. Tests that need one call touch() and frames() themselves.
    void tap() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
        frames(1);
    }
    // A claiming screen that lets touches through, above an all-at-once game layer.
    void addBelow(Node* parent) {
        parent->addChild(makeAutoreleased<AllAtOnce>(&log), -1);
        add("screen", true, false, false, 0, parent);
    }
    std::vector<std::string> log;
};

TEST_F(DispatchTest, TopmostFirstAndASwallowingClaimHidesTheTouchFromEverythingBelow) {
    scene->addChild(makeAutoreleased<AllAtOnce>(&log));
    // All three layers have z 0, so the order of adding decides: "overlay" came last, claims and
    // swallows, and neither "bottom" nor the all-at-once layer logs anything.
    add("bottom", true, true);
    add("overlay", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"overlay began", "overlay ended"}));
}

TEST_F(DispatchTest, ClaimWithoutSwallowingLetsOthersSeeTheTouch) {
    scene->addChild(makeAutoreleased<AllAtOnce>(&log), -1);
    add("bottom", true, false);
    add("top", true, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "bottom began", "all began", "top ended", "bottom ended",
                                             "all ended"}));
}

TEST_F(DispatchTest, HigherZWinsOverLaterAddedAndOnlyTheClaimerGetsTheEnd) {
    // "high" asks to swallow but does not claim, so its swallowing has no effect and the touch
    // goes on to "low-later", which alone hears the end.
    add("high", false, true, false, 5);
    add("low-later", true, true, false, 1);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "low-later began", "low-later ended"}));
}

TEST_F(DispatchTest, LayerThatClaimsNothingBlocksNothing) {
    add("screen", true, true);
    add("blocked-dialog", false, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"blocked-dialog began", "screen began", "screen ended"}));
}

TEST_F(DispatchTest, BackKeyReleaseIsHandledOnceByTheTopmostListener) {
    add("screen", false, false, true);
    add("dialog", false, false, true);
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog back"}));
    log.clear();
    // At z 10 this layer is asked first and returns false, so the key reaches "dialog"; that one
    // handles it and "screen" stays silent.
    add("passive", false, false, false, 10);
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"passive back", "dialog back"}));
}

TEST_F(DispatchTest, ListenerRemovingItselfAndItsParentDuringATouchIsSafe) {
    struct SelfRemover : Layer {
        SelfRemover() {
            setTouchMode(TouchMode::OneByOne);
            setTouchEnabled(true);
        }
        bool onTouchBegan(Touch&) override { return true; }
        void onTouchEnded(Touch&) override {
            // The parent is noted before the removal, since getParent() could not give it
            // afterwards. A weak reference lets the test check that the parent is alive without
            // keeping it so.
            WeakRef<Node> parent = getParent();
            removeFromParent();
            parent.get()->removeFromParent();
            // Both still alive inside the handler, though the tree held them alone.
            setOpacity(10);
            ASSERT_TRUE(parent);
            EXPECT_EQ(parent.get()->getChildrenCount(), 0u);
        }
    };
    Node* holder = Node::create();
    scene->addChild(holder);
    WeakRef<Node> remover = makeAutoreleased<SelfRemover>();
    holder->addChild(remover.get());
    // Running a frame drains the autorelease pool, leaving the tree as sole holder. Without it the
    // pool could keep both nodes alive and the test would prove little.
    frames(1);
    tap();
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_FALSE(remover);
    tap(); // no listener left, nothing dangling
}

TEST_F(DispatchTest, LayersOutsideTheRunningSceneHearNothing) {
    auto* r = makeAutoreleased<Recorder>(&log, "detached", true, true, true);
    // The extra retain keeps the layer alive once it has left the tree, so silence is due to its
    // being outside the scene and not to its destruction. It is balanced by release() at the end.
    r->retain();
    scene->addChild(r);
    r->removeFromParentAndCleanup(false);
    tap();
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    frames(1);
    EXPECT_TRUE(log.empty());
    r->release();
}

// The three cases differ in when the dialog goes: after the frame of the down, inside its own
// began handler, or together with its whole scene.
TEST_F(DispatchTest, ATouchBegunOnADialogIsHeardByNobodyElseAfterTheDialogHasGone) {
    struct Case {
        const char* how;
        std::function<void(Recorder* dialog)> whenTouched; // inside the dialog's began handler
        std::function<void(Recorder* dialog)> afterDown;   // between the down and the up
    } cases[] = {
        {"closed between frames", nullptr, [](Recorder* d) { d->removeFromParent(); }},
        {"closed by the touch itself", [](Recorder* d) { d->removeFromParent(); }, nullptr},
        {"scene replaced", nullptr,
         [this](Recorder*) {
             // The new scene gets its own pair of listeners, and a frame runs so that the switch
             // is done before the move is queued. These newcomers must not inherit the touch
             // either.
             Scene* next = Scene::create();
             addBelow(next);
             Director::getInstance().replaceScene(next);
             frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        restart();
        log.clear();
        addBelow(scene);
        Recorder* dialog = add("dialog", true, true, false, 10);
        if (c.whenTouched) dialog->then = [&c, dialog] { c.whenTouched(dialog); };
        // The frame before the touch lets the pool go, so that removing the dialog really frees
        // it.
        frames(1);
        touch(TouchPhase::Began);
        frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"dialog began"}));
        if (c.afterDown) c.afterDown(dialog);
        log.clear();
        touch(TouchPhase::Moved);
        frames(1);
        touch(TouchPhase::Ended);
        frames(1);
        // The dialog swallowed the down, so the layers beneath never saw this touch begin and must
        // not get a stray move or end.
        EXPECT_EQ(log, (std::vector<std::string>{}));
        tap(); // the listeners below are there for the next touch
        EXPECT_EQ(log, (std::vector<std::string>{"screen began", "all began", "screen ended", "all ended"}));
    }
}

TEST_F(DispatchTest, ListenersAddedDuringDispatchHearOnlyLaterEvents) {
    add("screen", false, false, true);
    Recorder* overlay = add("overlay", false, false, false, 10);
    overlay->then = [&] {
        overlay->then = nullptr;
        add("dialog", false, false, true, 20);
    };
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"overlay back", "screen back"}));
    log.clear();
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    frames(1);
    // The dialog added at z 20 during the first key now handles the second before "overlay" or
    // "screen" is asked.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog back"}));

    restart();
    log.clear();
    Recorder* button = add("button", true, true);
    button->then = [&] {
        button->then = nullptr;
        scene->addChild(makeAutoreleased<AllAtOnce>(&log), 5);
        add("popup", true, false, false, 6);
    };
    tap(); // began and ended in one frame: the newcomers arrive between them
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button ended"}));
    log.clear();
    tap();
    // Descending z gives popup (6), all-at-once (5), button (0). The popup claims without
    // swallowing, so the others hear the touch too.
    EXPECT_EQ(log, (std::vector<std::string>{"popup began", "all began", "button began", "popup ended", "all ended",
                                             "button ended"}));
}

} // namespace
} // namespace qh
