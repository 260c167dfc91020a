// The launch road on the headless host: the first scene is the loading screen
// with one of the fifteen tip pictures; it hands over to the main screen at the
// timeline callback its random draw chose, exactly once, and goes away; the
// main screen stays behind at z -1 and starts with its first-showing intro.
#include <set>
#include <string>

#include "Classes/frontend/MainLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "ScreensFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

using LaunchRoadTest = ScreensTest;

// Callback N of "loading" fires 0.2·N s into the pass: at frame 12·N, give or take the rounding of 1/60 s.
bool atCallback(int frame, int n) { return frame >= 12 * n && frame <= 12 * n + 1; }

TEST_F(LaunchRoadTest, HandsOverToTheMainScreenOnceAtTheDrawnCallback) {
    std::set<int> counters, tips;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        startHost(seed);
        LogCapture log;
        ASSERT_TRUE(launch());
        LoadingLayer* loading = find<LoadingLayer>();
        ASSERT_NE(loading, nullptr);
        int counter = loading->getPassCounter();
        ASSERT_TRUE(counter == -1 || counter == -2) << counter;
        counters.insert(counter);
        tips.insert(loading->getTipId());
        ASSERT_GE(loading->getTipId(), 1);
        ASSERT_LE(loading->getTipId(), LoadingLayer::kTipCount);
        Node* tipHolder = loading->getChildByTag(LoadingLayer::kTipHolderTag);
        ASSERT_NE(tipHolder, nullptr);
        ASSERT_EQ(tipHolder->getChildrenCount(), 1u);
        auto* tip = dynamic_cast<Sprite*>(tipHolder->getChildren()[0]);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getPictureName(), LoadingLayer::tipPicture(loading->getTipId()));
        EXPECT_EQ(find<MainLayer>(), nullptr) << "the main screen joins the scene at the first callback";

        int frame = stepUntil([&] { return find<LoadingLayer>() == nullptr; }, 120);
        EXPECT_TRUE(atCallback(frame, -counter)) << "handed over at frame " << frame << " for counter " << counter;
        MainLayer* main = find<MainLayer>();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isStarted());
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(main->getIsFrist());
        EXPECT_EQ(main->getLocalZOrder(), -1);

        host().step(150); // further passes would show a second hand-over
        EXPECT_EQ(log.count("LoadingLayer: hand-over to ScreenType 3"), 1);
        EXPECT_EQ(log.count("LoadingLayer: ~LoadingLayer"), 1);
        EXPECT_EQ(host().runningScene()->getChildrenCount(), 3u)
            << "the main screen, its button panel and the day's gift waiting for a touch";
        EXPECT_EQ(log.countErrors("QuarryhookScene"), 0);
        EXPECT_EQ(log.countErrors("layout \""), 0);
    }
    EXPECT_EQ(counters, (std::set<int>{-1, -2})) << "both callbacks occur across seeds";
    EXPECT_GE(tips.size(), 5u);
}

TEST_F(LaunchRoadTest, SnapshotsShowTheLoadingScreenThenTheMainScreen) {
    HeadlessOptions options;
    options.config.seed = 3;
    HeadlessHost& h = startHost(options);
    ASSERT_TRUE(launch());
    h.step(2);
    Color4B loadingBackground{24, 32, 64, 255};
    h.drawNow();
    EXPECT_EQ(h.pixelAt({10, 10}), loadingBackground);
    EXPECT_NE(h.dumpTree().find("load/ing"), std::string::npos);
    ASSERT_GT(stepUntil([&] { return find<LoadingLayer>() == nullptr; }, 120), 0);
    h.step(40);
    h.drawNow();
    EXPECT_NE(h.pixelAt({10, 10}), loadingBackground);
    EXPECT_NE(h.dumpTree().find("\"MainLayer\""), std::string::npos);
}

} // namespace
} // namespace qh
