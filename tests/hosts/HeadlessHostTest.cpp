/*
 * Runs applications on the headless host and checks replay, pausing, bridge replies and drawing
 * through the node tree and pixels. Most of the mechanics use a small sandbox that turns touches
 * into randomly placed, tagged sprites and rotates them with time, so input, seed and frame steps
 * all leave traces in the tree. The remaining tests launch the real game. In each test the
 * application is launched before frames are stepped, and results are read after the steps.
 */
#include <gtest/gtest.h>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Random.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/HeadlessHost.h"
#include "Classes/screens/QuarryhookApplication.h"

namespace qh {
namespace {

// A small application whose tree depends on input, time and the random source.
class Sandbox : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        auto* layer = makeAutoreleased<Board>();
        scene->addChild(layer);
        Director::getInstance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance().stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance().startAnimation(); }

    struct Board : Layer {
        Board() {
            // Without these three calls the board would get no touches, keys or updates, and the
            // tree would stay the same whatever the script did.
            setTouchEnabled(true);
            setKeypadEnabled(true);
            scheduleUpdate();
        }
        void onTouchesBegan(const std::vector<Touch*>& touches) override {
            Sprite* s = Sprite::create("dot.png");
            // The random offset moves the sprite by up to 5 points sideways, which is how a
            // different seed shows in the tree hash.
            s->setPosition(touches[0]->getLocation() + Vec2(Random::shared().range(-5, 5), 0));
            // The tag is the running number of the touch, so the first sprite has tag 1 and the
            // newest has the value of taps.
            addChild(s, 0, ++taps);
        }
        bool onKeyReleased(KeyCode) override {
            // Removes the newest sprite and steps the count back, so the next touch uses that tag
            // again. After three touches, tag 3 goes and taps becomes 2.
            removeChildByTag(taps--);
            return true;
        }
        void update(float dt) override {
            // A quarter turn per second of frame time: a step of 1/60 s adds 1.5 degrees. Each
            // sprite's angle therefore records how long it has been updated.
            for (Node* child : getChildren()) child->setRotation(child->getRotation() + 90 * dt);
        }
        int taps = 0;
    };
};

// Builds a new host for each call, so two calls share nothing but the script and the seed. The 120
// frames reach past the last event of the scripts used here, at frame 70.
uint64_t replay(const std::string& script, uint32_t seed) {
    HeadlessOptions options;
    options.config.seed = seed;
    options.draw = false;
    HeadlessHost host(options);
    EXPECT_TRUE(host.launch(std::make_unique<Sandbox>()));
    host.play(InputScript::parse(script, "test"));
    host.step(120);
    return host.treeHash();
}

TEST(HeadlessHostTest, ReplayingAScriptGivesTheSameTree) {
    const std::string script = "3 tap 100 100\n10 tap 300 200\n20 down 50 50\n21 move 60 60\n22 up 60 60\n"
                               "40 back\n50 background\n70 foreground\n";
    uint64_t first = replay(script, 7);
    EXPECT_EQ(replay(script, 7), first);
    EXPECT_NE(replay(script, 8), first);            // the seed matters
    EXPECT_NE(replay("3 tap 100 100\n", 7), first); // and so does the input
}

TEST(HeadlessHostTest, BackgroundStopsTheLoopAndForegroundResumesIt) {
    HeadlessHost host;
    ASSERT_TRUE(host.launch(std::make_unique<Sandbox>()));
    host.tap({100, 100});
    host.step(2);
    // The first tap gave its sprite tag 1.
    Node* dot = host.findByTag(1);
    ASSERT_NE(dot, nullptr);
    float before = dot->getRotation();
    host.enterBackground();
    host.step(10);
    // Exact equality is right here: with the loop stopped no update runs, so the angle is not even
    // recomputed.
    EXPECT_EQ(dot->getRotation(), before);
    host.enterForeground();
    host.step(1);
    EXPECT_GT(dot->getRotation(), before);
}

TEST(HeadlessHostTest, BridgeRepliesArriveInsideTheFrameLoop) {
    HeadlessHost host;
    ASSERT_TRUE(host.launch(std::make_unique<Sandbox>()));
    // The answer is prepared before the request is sent; it goes to the callback registered below
    // under the same selector name.
    host.bridge().answerWith("purchase", "purchaseResultSelector", Value(ValueMap{{"ID", Value("x")}}));
    std::string got;
    Bridge::shared().registerCallback(
        "purchaseResultSelector", "PaySelector", [&](Ref*, const Value& v) { got = v["ID"].asString(); },
        host.runningScene());
    Bridge::shared().send("purchase", Value(ValueMap{{"inAppType", Value("x")}}));
    // Sending must not call back at once. The reply waits for the next frame, so callers are not
    // re-entered from inside send().
    EXPECT_EQ(got, "");
    host.step(1);
    EXPECT_EQ(got, "x");
    EXPECT_EQ(host.bridge().count("purchase"), 1);
}

TEST(HeadlessHostTest, TheGameLaunchesAndDrawsItsFirstScene) {
    HeadlessHost host;
    ASSERT_TRUE(host.launch(std::make_unique<QuarryhookApplication>()));
    host.step(2);
    ASSERT_NE(host.runningScene(), nullptr);
    host.drawNow();
    Color4B background = host.pixelAt({10, 10});
    EXPECT_EQ(background, (Color4B{24, 32, 64, 255}));
    EXPECT_NE(host.dumpTree().find("\"text\" : \"Quarryhook\""), std::string::npos);
}

// A run that draws nothing decodes no picture, nor makes a surface to draw on; a snapshot decodes
// those it draws.
TEST(HeadlessHostTest, AHostThatDoesNotDrawDecodesPicturesOnlyForASnapshot) {
    HeadlessOptions options;
    options.draw = false;
    HeadlessHost host(options);
    ASSERT_TRUE(host.launch(std::make_unique<QuarryhookApplication>()));
    host.step(300); // past the loading screen, on the main screen
    auto decodedSprites = [&] {
        int decoded = 0;
        for (Node* n : host.findAll([](Node* n) { return dynamic_cast<Sprite*>(n) != nullptr; })) {
            Texture* t = static_cast<Sprite*>(n)->getTexture();
            // A placeholder does not count as a decoded picture, so it cannot hide or fake a
            // decode.
            decoded += t && t->isDecoded() && !t->isPlaceholder();
        }
        return decoded;
    };
    // Makes sure there are sprites to look at; on a screen without any, the zero below would prove
    // nothing.
    EXPECT_GT(host.findAll([](Node* n) { return dynamic_cast<Sprite*>(n) != nullptr; }).size(), 5u);
    EXPECT_EQ(decodedSprites(), 0);
    // No renderer is set until drawNow() asks for one, and from then on it is the host's own.
    EXPECT_EQ(Director::getInstance().getRenderer(), nullptr);
    host.drawNow();
    EXPECT_GT(decodedSprites(), 0);
    EXPECT_EQ(Director::getInstance().getRenderer(), &host.renderer());
}

} // namespace
} // namespace qh
