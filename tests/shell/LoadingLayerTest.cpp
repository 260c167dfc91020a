// The loading screen's hand-over rules beyond the launch: a screen that reports
// late is handed over at the next callback or pass end after its report, once;
// a game screen (which reports inside its getter) is started at the first
// matching callback; a ScreenType without a start removes the loading screen
// and starts nothing; tip ids outside 1..15 form no picture name.
#include <string>

#include "Classes/frontend/MainLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/LoadingLayer.h"
#include "ScreensFixture.h"
#include "engine/base/Log.h"

namespace qh {
namespace {

using LoadingLayerTest = ScreensTest;

TEST_F(LoadingLayerTest, TipPicturesAreTheFifteenAndNothingElse) {
    LogCapture log;
    for (int id = 1; id <= LoadingLayer::kTipCount; ++id)
        EXPECT_EQ(LoadingLayer::tipPicture(id), "load/ing" + std::to_string(id) + ".png");
    for (int id : {0, -1, 16, 1000}) EXPECT_EQ(LoadingLayer::tipPicture(id), "") << id;
    EXPECT_EQ(log.countErrors("LoadingLayer::tipPicture  tipId = 16  not 1..15"), 1);
}

TEST_F(LoadingLayerTest, AScreenThatReportsLateIsHandedOverAtTheNextCallbackAfterItsReport) {
    Scene* scene = startBare();
    LogCapture log;
    LoadingLayer* loading = holder().getLoadingLayer();
    // Built without a loading screen of its own, the main screen never reports by itself.
    MainLayer* main = holder().getMainLayer(nullptr);
    ASSERT_TRUE(loading && main);
    loading->addLoadingLayer(0, main);
    loading->setNextLayer(ScreenType::Main, main);
    scene->addChild(loading);

    host().step(150); // two and a half passes: armed, but nothing reported
    ASSERT_NE(find<LoadingLayer>(), nullptr);
    EXPECT_GT(loading->getPassCounter(), 0);
    EXPECT_FALSE(main->isStarted());
    EXPECT_EQ(main->getParent(), scene) << "added behind the loading screen at the first callback";

    // 2.5 s: half-way through a pass, between "calFinish2" (0.4) and "calFinish3" (0.6).
    loading->appendFinishLayerNum(1);
    int frames = stepUntil([&] { return main->isStarted(); }, 60);
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    host().step(200);
    EXPECT_EQ(find<LoadingLayer>(), nullptr);
    EXPECT_EQ(log.count("LoadingLayer: hand-over to ScreenType 3"), 1);
}

TEST_F(LoadingLayerTest, AQueuedGameIsStartedAtTheFirstMatchingCallback) {
    Scene* scene = startBare();
    LoadingLayer* loading = holder().getLoadingLayer();
    ASSERT_NE(loading, nullptr);
    GameControl* game = holder().getGameLayer(1, 1, loading);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isBackGround()) << "waits blocked for the hand-over";
    EXPECT_EQ(loading->getFinishLayerNum(), 1) << "reported inside its getter";
    loading->setNextLayer(ScreenType::Game, game);
    loading->addLoadingLayer(0, game);
    scene->addChild(loading);
    int callback = -loading->getPassCounter();
    int frames = stepUntil([&] { return !game->isBackGround(); }, 120);
    EXPECT_GE(frames, 12 * callback);
    EXPECT_LE(frames, 12 * callback + 1);
    host().step(1);
    EXPECT_EQ(find<LoadingLayer>(), nullptr);
    EXPECT_EQ(find<GameControl>(), game);
}

TEST_F(LoadingLayerTest, AScreenTypeWithoutAStartRemovesTheLoadingScreenAndStartsNothing) {
    for (int type : {-1, 0, 4, 8, 13, 15, 99}) {
        SCOPED_TRACE("ScreenType " + std::to_string(type));
        Scene* scene = startBare();
        LogCapture log;
        LoadingLayer* loading = holder().getLoadingLayer();
        MainLayer* main = holder().getMainLayer(loading);
        ASSERT_TRUE(loading && main);
        loading->addLoadingLayer(0, main);
        if (type != -1) loading->setNextLayer(type, main); // -1: the next screen was never set
        scene->addChild(loading);
        ASSERT_GT(stepUntil([&] { return find<LoadingLayer>() == nullptr; }, 120), 0);
        EXPECT_FALSE(main->isStarted());
        EXPECT_EQ(log.countErrors("ScreenType " + std::to_string(type) + " has no start; nothing started"), 1);
    }
}

TEST_F(LoadingLayerTest, ANextScreenOfAnotherClassIsNotStarted) {
    Scene* scene = startBare();
    LogCapture log;
    LoadingLayer* loading = holder().getLoadingLayer();
    MainLayer* main = holder().getMainLayer(loading);
    ASSERT_TRUE(loading && main);
    loading->addLoadingLayer(0, main);
    loading->setNextLayer(ScreenType::BigLevel, main);
    scene->addChild(loading);
    ASSERT_GT(stepUntil([&] { return find<LoadingLayer>() == nullptr; }, 120), 0);
    EXPECT_FALSE(main->isStarted());
    EXPECT_EQ(log.countErrors("next screen of ScreenType 6 is a MainLayer; nothing started"), 1);
}

} // namespace
} // namespace qh
