// The spotlight overlay: which touches finish it in each combination of hole,
// message and arrow animations (the callback runs once, at the first touch
// after the animations), its required callback, its picture (a full-brightness
// hole, black at alpha 200 elsewhere, message and arrow only outside the hole)
// and its removal while an animation still runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/shell/SpotLightLayer.h"
#include "DialogsFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

class SpotLightLayerTest : public DialogsTest {
protected:
    /// A white screen below, a spotlight over it with a 100 x 100 hole centred on (400, 240), a red
    /// message and a green arrow; the callback counts.
    SpotLightLayer* make() {
        showOwner(LayerColor::create(Color4B{255, 255, 255, 255}));
        stencil_ = LayerColor::create(Color4B{255, 255, 255, 255}, 100, 100);
        stencil_->setPosition(350, 190);
        message_ = LayerColor::create(Color4B{255, 0, 0, 255}, 50, 50);
        message_->setPosition(600, 380);
        // Half inside the hole: only the outer half may show.
        arrow_ = LayerColor::create(Color4B{0, 255, 0, 255}, 100, 20);
        arrow_->setPosition(400, 230);
        return SpotLightLayer::create(stencil_.get(), message_.get(), arrow_.get());
    }
    void finishWith(SpotLightLayer* spot) {
        spot->setActionFinishCallBackFunc(CallFunc::create([this] { ++finished_; }));
        holder().addLayerToRunningScene(spot);
        spot->startAction();
    }
    void tapScreen() {
        host().tap({700, 100});
        host().step(2);
    }

    RefPtr<Node> stencil_, message_, arrow_;
    int finished_ = 0;
};

struct TouchCase {
    const char* name;
    float stencil, message, arrow; // seconds of each animation; 0: none set
    /// Frames after startAction until a touch finishes the overlay.
    int touchFrom;
    /// Whether message and arrow are shown once the hole's animation has ended.
    bool shown;
};

TEST_F(SpotLightLayerTest, TheFirstTouchAfterTheAnimationsRunsTheCallbackOnce) {
    const TouchCase cases[] = {
        {"no animation", 0, 0, 0, 0, false},
        {"hole only", 0.5f, 0, 0, 30, true},
        {"hole, message and arrow", 0.5f, 0.5f, 1.0f, 90, true},
        {"hole and message: no arrow to wait for", 0.5f, 1.0f, 0, 30, true},
        {"hole and arrow: touch comes on with the missing message", 0.5f, 0, 1.0f, 30, true},
        {"message and arrow without a hole animation are never shown", 0, 0.5f, 0.5f, 0, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        finished_ = 0;
        SpotLightLayer* spot = make();
        if (c.stencil > 0) spot->setStencilAction(MoveBy::create(c.stencil, {10, 0}));
        if (c.message > 0) spot->setMessageAction(DelayTime::create(c.message));
        if (c.arrow > 0) spot->setDirectionSpriteAction(DelayTime::create(c.arrow));
        finishWith(spot);
        EXPECT_FALSE(message_->isVisible());
        EXPECT_FALSE(arrow_->isVisible());
        if (c.touchFrom > 0) {
            host().step(c.touchFrom - 12);
            tapScreen(); // ends 10 frames too early
            EXPECT_EQ(finished_, 0);
            host().step(15);
        } else {
            host().step(40);
        }
        EXPECT_EQ(message_->isVisible(), c.shown);
        EXPECT_EQ(arrow_->isVisible(), c.shown);
        tapScreen();
        EXPECT_EQ(finished_, 1);
        EXPECT_FALSE(spot->isWaitingForTouch());
        tapScreen();
        EXPECT_EQ(finished_, 1) << "later touches do nothing";
        EXPECT_TRUE(spot->isRunning()) << "the owner removes it";
        holder().removeLayerToRunningScene(spot);
        host().step(1);
    }
}

TEST_F(SpotLightLayerTest, TheCallbackIsRequired) {
    SpotLightLayer* spot = make();
    AssertCapture asserts;
    spot->setActionFinishCallBackFunc(nullptr);
    EXPECT_EQ(asserts.failures(), 1);
    EXPECT_NE(std::string(asserts.lastMessage()).find("callback"), std::string::npos);
}

TEST_F(SpotLightLayerTest, TheHoleShowsTheScreenAndEverythingElseIsDimmed) {
    SpotLightLayer* spot = make();
    spot->setStencilAction(DelayTime::create(0.1f));
    finishWith(spot);
    host().step(10);
    host().drawNow();
    auto near = [](Color4B c, int r, int g, int b) {
        return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
    };
    Color4B hole = host().pixelAt({380, 260});
    Color4B dimmed = host().pixelAt({100, 100});
    Color4B message = host().pixelAt({625, 405});
    Color4B arrowOutside = host().pixelAt({480, 240});
    Color4B arrowInside = host().pixelAt({420, 240});
    EXPECT_TRUE(near(hole, 255, 255, 255)) << int(hole.r) << "," << int(hole.g) << "," << int(hole.b);
    EXPECT_TRUE(near(dimmed, 55, 55, 55)) << int(dimmed.r) << "," << int(dimmed.g) << "," << int(dimmed.b);
    EXPECT_TRUE(near(message, 255, 0, 0)) << int(message.r) << "," << int(message.g) << "," << int(message.b);
    EXPECT_TRUE(near(arrowOutside, 0, 255, 0));
    EXPECT_TRUE(near(arrowInside, 255, 255, 255)) << "the arrow is not drawn inside the hole";
    std::string path = ::testing::TempDir() + "spotlight.png";
    EXPECT_TRUE(host().snapshot(path));
}

TEST_F(SpotLightLayerTest, RemovedWhileItsAnimationRunsNothingCallsBack) {
    SpotLightLayer* spot = make();
    spot->setStencilAction(MoveBy::create(1.0f, {50, 0}));
    spot->setMessageAction(DelayTime::create(1.0f));
    finishWith(spot);
    host().step(10);
    LogCapture log;
    holder().removeLayerToRunningScene(spot);
    host().step(2);
    EXPECT_EQ(log.count("SpotLightLayer::~SpotLightLayer"), 1);
    // The owner still holds the stencil: running it again must not reach the freed layer.
    showOwner(Layer::create())->addChild(stencil_.get());
    host().step(90);
    EXPECT_FALSE(message_->isVisible());
    EXPECT_EQ(finished_, 0);
}

} // namespace
} // namespace qh
