// The loading screen's hand-over rules beyond the launch: a screen that reports
// late is handed over at the next callback or pass end after its report, once;
// a game screen (which reports inside its getter) is started at the first
// matching callback; a ScreenType without a start removes the loading screen
// and starts nothing; tip ids outside 1..15 form no picture name; a layout
// whose timeline lacks its callbacks or has bad times, and a screen that never
// reports, still end in a hand-over, with a log line saying what was missing.
// While frames are drawn, the next screen's pictures are decoded a budget's
// worth a frame and it shows only once all of them are; a run that draws no
// frame decodes none and hands over as the timeline says.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Classes/frontend/MainLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/hook/Role.h"
#include "Classes/shell/LoadingLayer.h"
#include "ScreensFixture.h"
#include "engine/assets/PicturePreloader.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

class LoadingLayerTest : public ScreensTest {
protected:
    /// Gate 1 played as the role, built behind a loading screen on a bare scene, once the loading
    /// screen has handed it over; null when it is not built or never starts.
    GameControl* startGameBehindLoading(int roleId, bool drawing) {
        Scene* scene = startBare();
        Director::getInstance().setDrawing(drawing);
        LoadingLayer* loading = holder().getLoadingLayer();
        GameControl* game = loading ? holder().getGameLayer(1, roleId, loading) : nullptr;
        if (!game) return nullptr;
        loading->setNextLayer(ScreenType::Game, game);
        loading->addLoadingLayer(0, game);
        scene->addChild(loading);
        stepUntil([&] { return game->isStarted(); }, 120);
        return game->isStarted() ? game : nullptr;
    }
    /// Expects each picture in the cache, decoded or still put off.
    static void expectDecoded(const std::vector<std::string>& names, bool decoded) {
        for (const std::string& name : names) {
            Texture* picture = TextureCache::shared().getTextureForKey(name);
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_EQ(picture->isDecoded(), decoded) << name;
        }
    }
};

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
    int frames = stepUntil([&] { return game->isStarted(); }, 120);
    EXPECT_GE(frames, 12 * callback);
    EXPECT_LE(frames, 12 * callback + 1);
    host().step(1);
    EXPECT_EQ(find<LoadingLayer>(), nullptr);
    EXPECT_EQ(find<GameControl>(), game);
}

// The role-skill overlay opens in the middle of a game: its pictures are decoded behind the loading
// screen that brings the game, so its first frame decodes none (and a run drawing nothing decodes none).
TEST_F(LoadingLayerTest, AGamesRoleSkillPicturesAreDecodedBeforeTheGameShows) {
    const std::vector<std::string> kOverlayPictures = {"skill/sk_juese.png", "heros/h_wukong1.png", "heros/h_hxsh.png"};
    for (bool drawing : {true, false}) {
        SCOPED_TRACE(drawing ? "frames drawn" : "no frame drawn");
        ASSERT_NE(startGameBehindLoading(Role::kTangseng, drawing), nullptr);
        expectDecoded(kOverlayPictures, drawing);
        stopHost();
    }
}

// A role's skill shows its own hook, the hook flare and, for some, a sheet over the screen, all made
// only when the skill starts: a game built behind the loading screen has them decoded before it shows.
TEST_F(LoadingLayerTest, ARolesSkillPicturesAreDecodedBeforeTheGameShows) {
    const std::vector<std::pair<int, std::vector<const char*>>> kSkillPictures = {
        {Role::kHuLuWa, {"gam/g_bing.png", "gam/g_huo.png"}},
        {Role::kTangseng, {"gam/g_tang.png"}},
        {Role::kZhubajie, {"gam/g_bajie.png"}},
        {Role::kShaheshang, {"gam/g_shagou.png"}},
        {Role::kSunwukong, {"gam/g_wukong.png", "effect/bing.png"}},
        {Role::kXiaolongnv, {"gam/g_longnv.png"}},
    };
    for (const auto& [roleId, pictures] : kSkillPictures) {
        SCOPED_TRACE("role " + std::to_string(roleId));
        ASSERT_NE(startGameBehindLoading(roleId, true), nullptr);
        std::vector<std::string> names(pictures.begin(), pictures.end());
        names.push_back("effect/huangouzi/huan1.png");
        names.push_back("effect/huangouzi2/huan4.png");
        expectDecoded(names, true);
        stopHost();
    }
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

TEST_F(LoadingLayerTest, TheNextScreenShowsOnceItsPicturesAreDecodedABudgetsWorthAFrame) {
    constexpr int kLatestCallbackFrame = 25; // "calFinish2" at 0.4 s
    // Large ones two a frame (a third would overrun the budget); small ones by the dozen, each
    // charged its fixed share as well as its pixels. Either way more frames than the timeline takes.
    const struct { int side, count; } cases[] = {{300, 120}, {8, 800}};
    for (const auto& c : cases) {
        const int mostAFrame = static_cast<int>(PicturePreloader::kFramePixelBudget /
                                                (c.side * c.side + PicturePreloader::kPixelsPerPicture));
        TempDirectory pictures("qh-next-screen");
        SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, c.side, c.side, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(grey, nullptr, SDL_MapRGBA(grey->format, 90, 90, 90, 255));
        for (int i = 0; i < c.count; ++i) PngWriter::write(grey, pictures.file(std::to_string(i) + ".png"));
        SDL_FreeSurface(grey);

        for (bool drawing : {true, false}) {
            SCOPED_TRACE(std::to_string(c.count) + " pictures of side " + std::to_string(c.side) +
                         (drawing ? ", frames drawn" : ", no frame drawn"));
            Scene* scene = startBare();
            Director::getInstance().setDrawing(drawing);
            FileUtils::shared().setSearchPaths({pictures.path(), "EN", "common"});
            LoadingLayer* loading = holder().getLoadingLayer();
            MainLayer* main = holder().getMainLayer(loading);
            ASSERT_TRUE(loading && main);
            std::vector<Texture*> next;
            for (int i = 0; i < c.count; ++i) {
                Sprite* sprite = Sprite::create(std::to_string(i) + ".png");
                main->addChild(sprite);
                next.push_back(sprite->getTexture());
            }
            loading->addLoadingLayer(0, main);
            loading->setNextLayer(ScreenType::Main, main);
            scene->addChild(loading);

            auto decoded = [&] {
                return std::count_if(next.begin(), next.end(), [](Texture* t) { return t->isDecoded(); });
            };
            int frame = 0;
            for (long before = 0; !main->isStarted() && frame < 200; ++frame) {
                host().step(1);
                const long now = decoded();
                EXPECT_LE(now - before, mostAFrame) << "frame " << frame + 1;
                before = now;
            }
            ASSERT_TRUE(main->isStarted());
            if (drawing) {
                EXPECT_EQ(decoded(), c.count) << "every picture before the screen shows";
                EXPECT_GT(frame, kLatestCallbackFrame) << "the hand-over waited for the pictures";
            } else {
                EXPECT_EQ(decoded(), 0);
                EXPECT_LE(frame, kLatestCallbackFrame);
            }
            stopHost();
        }
    }
}

/// A loading layout with the tip holder and the given timelines, in a folder searched first.
class BrokenLoadingLayoutTest : public ScreensTest {
protected:
    void TearDown() override {
        ScreensTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    Scene* startWithLayout(const std::string& timelines) {
        Scene* scene = startBare();
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ + "/loading.lyti") << R"({"class": "lytLayerLoading", "size": [800, 480],
            "children": [{"class": "Node", "tag": 1, "position": [400, 150]}], "timelines": )"
                                              << timelines << "}";
        FileUtils::shared().setSearchPaths({dir_, "EN", "common"});
        return scene;
    }
    const std::string dir_ = "/tmp/qh-loading-layout-" + std::to_string(getpid());
};

TEST_F(BrokenLoadingLayoutTest, EveryLayoutHandsOverAndSaysWhatWasMissing) {
    struct Case {
        const char* name;
        const char* timelines;
        const char* logged;
        int latestFrame;
    } cases[] = {
        {"no callbacks", R"([{"name": "loading", "duration": 1.0}])", "nor any other callback", 200},
        {"only the later callbacks",
         R"([{"name": "loading", "duration": 1.0, "callbacks": [{"time": 0.6, "name": "calFinish3"},
             {"time": 0.8, "name": "calFinish4"}]}])",
         "did not call \"calFinish", 200},
        {"a timeline of no length", R"([{"name": "loading", "duration": 0}])", "nor any other callback", 10},
        {"a length out of range", R"([{"name": "loading", "duration": -1}])", "has no \"loading\" timeline", 620},
        {"another name", R"([{"name": "Loading", "duration": 1.0}])", "has no \"loading\" timeline", 620},
        {"an hour without callbacks", R"([{"name": "loading", "duration": 3600}])", "no hand-over after 10 s", 620},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = startWithLayout(c.timelines);
        LogCapture log;
        LoadingLayer* loading = holder().getLoadingLayer();
        MainLayer* main = holder().getMainLayer(loading);
        ASSERT_TRUE(loading && main);
        loading->addLoadingLayer(0, main);
        loading->setNextLayer(ScreenType::Main, main);
        scene->addChild(loading);
        const int frames = stepUntil([&] { return main->isStarted(); }, 700);
        EXPECT_GT(frames, 0) << "never handed over";
        EXPECT_LE(frames, c.latestFrame);
        host().step(2);
        EXPECT_EQ(find<LoadingLayer>(), nullptr);
        EXPECT_EQ(log.countErrors(c.logged), 1);
        EXPECT_EQ(log.count("LoadingLayer: hand-over to ScreenType 3"), 1);
    }
}

TEST_F(LoadingLayerTest, AScreenThatNeverReportsIsHandedOverAtTheTimeOut) {
    Scene* scene = startBare();
    LogCapture log;
    LoadingLayer* loading = holder().getLoadingLayer();
    MainLayer* main = holder().getMainLayer(nullptr); // reports to no loading screen
    ASSERT_TRUE(loading && main);
    loading->addLoadingLayer(0, main);
    loading->setNextLayer(ScreenType::Main, main);
    scene->addChild(loading);
    const int frames = stepUntil([&] { return main->isStarted(); }, 700);
    EXPECT_GE(frames, static_cast<int>(LoadingLayer::kHandOverTimeout * 60) - 2);
    EXPECT_LE(frames, static_cast<int>(LoadingLayer::kHandOverTimeout * 60) + 2);
    EXPECT_EQ(log.countErrors("no hand-over after 10 s (pass counter"), 1);
    EXPECT_EQ(log.countErrors("0 of 1 queued screens reported"), 1);
    host().step(2);
    EXPECT_EQ(find<LoadingLayer>(), nullptr);
}

} // namespace
} // namespace qh
