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
    bool onTouchBegan(Touch&) override {
        log->push_back(name + " began");
        return claims;
    }
    void onTouchEnded(Touch&) override { log->push_back(name + " ended"); }
    bool onKeyReleased(KeyCode) override {
        log->push_back(name + " back");
        return handlesBack;
    }
    std::vector<std::string>* log;
    std::string name;
    bool claims;
    bool handlesBack;
};

struct AllAtOnce : Layer {
    explicit AllAtOnce(std::vector<std::string>* log) : log(log) { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back("all began"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log->push_back("all ended"); }
    std::vector<std::string>* log;
};

class DispatchTest : public EngineTest {
protected:
    Recorder* add(const std::string& name, bool claims, bool swallows, bool handlesBack = false, int z = 0) {
        auto* r = makeAutoreleased<Recorder>(&log, name, claims, swallows, handlesBack);
        scene->addChild(r, z);
        return r;
    }
    void tap() {
        Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Began, 0, {100, 100});
        Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Ended, 0, {100, 100});
        frames(1);
    }
    std::vector<std::string> log;
};

TEST_F(DispatchTest, TopmostFirstAndASwallowingClaimHidesTheTouchFromEverythingBelow) {
    scene->addChild(makeAutoreleased<AllAtOnce>(&log));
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
            Node* parent = getParent();
            removeFromParent();
            parent->removeFromParent();
            setOpacity(10); // still alive inside its own handler
        }
    };
    Node* holder = Node::create();
    scene->addChild(holder);
    holder->addChild(makeAutoreleased<SelfRemover>());
    tap();
    EXPECT_TRUE(scene->getChildren().empty());
    tap(); // no listener left, nothing dangling
}

TEST_F(DispatchTest, LayersOutsideTheRunningSceneHearNothing) {
    auto* r = makeAutoreleased<Recorder>(&log, "detached", true, true, true);
    r->retain();
    scene->addChild(r);
    r->removeFromParentAndCleanup(false);
    tap();
    Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back);
    frames(1);
    EXPECT_TRUE(log.empty());
    r->release();
}

} // namespace
} // namespace qh
