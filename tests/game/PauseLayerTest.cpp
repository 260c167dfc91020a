// The pause menu over a game: Continue resumes once with the game music again,
// the shop, settings and help open over it and give it back, a confirmed way
// out is carried out once however often it is asked for before the scene
// switch, and going to the background during a game opens the menu once.
#include "game/OverlayFixture.h"

#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/CountDownEffect.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/Shop.h"
#include "engine/audio/SilentAudio.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// Drives the pause menu through its own click handlers, the back key and trips to the background,
// then judges it by the nodes left in the running scene and by the recorded audio, bridge and log
// calls. Most tests begin with a started game whose menu has finished its entrance, and step the
// host until a screen appears or goes. The audio record keeps growing, so a test clears it just
// before the action whose sounds it counts.
class PauseLayerTest : public OverlayTest {
protected:
    /// A started game with its pause menu open and its entrance over.
    PauseLayer* pausedGame() {
        startGame();
        game_->onMenuItemPauseClicked(nullptr);
        PauseLayer* pause = find<PauseLayer>();
        EXPECT_NE(pause, nullptr);
        // Waits at most 60 frames for the entrance, so that a test's first click meets a menu
        // ready to take it.
        EXPECT_GT(stepUntil([&] { return !pause->isBusy(); }, 60), 0);
        return pause;
    }
    int effectsPlayed(int id) const {
        int n = 0;
        // Counts from the last clearCalls, so a test that wants the sounds of one action must
        // clear first.
        for (const AudioCall& call : host_->audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(id);
        return n;
    }
    /// The screen of that class name in the running scene, or null.
    ScreenLayer* findScreen(const std::string& className) const {
        // Searching by name lets one table cover screens of different classes. A missing node, or
        // one that is no ScreenLayer, gives null.
        return dynamic_cast<ScreenLayer*>(host_->findNode([&](Node* n) { return n->className() == className; }));
    }
    // Keeps the order and the repeats, so comparing with a list of one file proves both the right
    // track and a single start.
    std::vector<std::string> musicPlayed() const {
        std::vector<std::string> files;
        for (const AudioCall& call : host_->audio().calls())
            if (call.op == "playBackgroundMusic") files.push_back(call.file);
        return files;
    }
};

TEST_F(PauseLayerTest, TheCaptionShowsTheChallengeLevelTheMapAndSceneOrTheTrial) {
    struct Case {
        const char* label;
        int challengeLevel, map, scene;
        // Zero can stand for a missing label because no expected label sits at x 0.
        float levelX, sceneX;     // 0: no such label
        const char* scenePicture; // of a trial level, or null
    } cases[] = {
        {"challenge level 12", 12, 2, 3, -40, 0, nullptr},  {"challenge level 9", 9, 2, 3, -18, 0, nullptr},
        {"map 2 scene 10", 0, 2, 10, 0, 18, nullptr},       {"map 2 scene 3", 0, 2, 3, 0, 13, nullptr},
        {"trial scene 3", 0, 11, 3, 0, 0, "pause/p_3.png"}, {"trial scene 7", 0, 11, 7, 0, 0, nullptr},
    };
    startGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game_->setCurrMapId(c.map);
        game_->setCurrSceneId(c.scene);
        Global::getInstance()->setChallengeLevel(c.challengeLevel);
        RefPtr<PauseLayer> pause(holder().getPauseLayer(game_));
        // The level matters only while the menu is made. It is reset before the first ASSERT,
        // which would leave the test early and let the level leak into later ones.
        Global::getInstance()->setChallengeLevel(0);
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->isChallengeCaption(), c.challengeLevel != 0);
        // Maps from 11 up are trials, but a challenge level takes precedence over the map.
        EXPECT_EQ(pause->isTrialCaption(), c.map >= 11 && c.challengeLevel == 0);
        if (c.levelX != 0) {
            ASSERT_NE(pause->getChallengeLevelLabel(), nullptr);
            EXPECT_EQ(pause->getChallengeLevelLabel()->getPosition(), Vec2(c.levelX, -30));
        }
        EXPECT_EQ(pause->getSceneLabel() != nullptr, c.sceneX != 0);
        if (c.sceneX != 0) {
            EXPECT_EQ(pause->getSceneLabel()->getPosition(), Vec2(c.sceneX, -25));
            EXPECT_EQ(pause->getSceneLabel()->getString(), std::to_string(c.scene));
            EXPECT_EQ(pause->getMapLabel()->getPosition(), Vec2(-77, -25));
            // The numbers carry their word, on their row and just left of them.
            ASSERT_NE(pause->getGateWords(), nullptr);
            // World boxes can be compared even if the words and the digits hang under different
            // parents.
            const Rect words = pause->getGateWords()->getWorldBoundingBox();
            const Rect digits = pause->getMapLabel()->getWorldBoundingBox();
            EXPECT_NEAR(words.midY(), digits.midY(), 3);
            EXPECT_LT(words.maxX(), digits.minX());
            EXPECT_LT(digits.minX() - words.maxX(), 20);
        } else {
            EXPECT_EQ(pause->getGateWords(), nullptr) << "a trial or a challenge names itself";
        }
        // No picture is compared as an empty name: trial scene 3 must give "pause/p_3.png", trial
        // scene 7 nothing.
        EXPECT_EQ(pause->getScenePicture() ? pause->getScenePicture()->getPictureName() : "",
                  c.scenePicture ? c.scenePicture : "");
    }
}

TEST_F(PauseLayerTest, ContinueResumesTheGameOnceWithTheMusicOfItsMapOrTutorialStage) {
    struct Case {
        const char* label;
        int guideStage;
        MusicType music;
    } cases[] = {
        {"a game on map 1", -1, 1},
        {"tutorial stage 6", 6, 4},
        {"tutorial stage 7", 7, 3},
        {"tutorial stage 2", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PauseLayer* pause = pausedGame();
        // Gate 20 stays selected in all cases, yet only the first, with guide stage -1, expects
        // its map's music; a tutorial stage overrides the gate.
        Global::getInstance()->setSelectGateId(20);
        Global::getInstance()->setCurrGuideId(c.guideStage);
        Player::getInstance()->getMusicControl()->playOtherBackGround(); // so that a restart shows
        // Drops the call made by the line above, which would otherwise appear in musicPlayed as a
        // second track.
        host().audio().clearCalls();
        pause->onMenuItemContinueClicked(nullptr);
        pause->onMenuItemContinueClicked(nullptr); // falls in the exit
        // The back key is a third request during the same exit; it must neither resume the game
        // early nor add a second click sound.
        host().back();
        host().step(1);
        EXPECT_TRUE(game_->isBackGround()) << "resumed only when the exit ends";
        ASSERT_GT(stepUntil([&] { return find<PauseLayer>() == nullptr; }, 60), 0);
        EXPECT_FALSE(game_->isBackGround());
        EXPECT_FALSE(Player::getInstance()->getGameLayerIsPause());
        EXPECT_EQ(musicPlayed(), std::vector<std::string>{MusicControl::musicFile(c.music)});
        EXPECT_EQ(effectsPlayed(3), 1);
    }
}

TEST_F(PauseLayerTest, TheShopSettingsAndHelpOpenOverTheMenuAndGiveItBack) {
    struct Case {
        const char* label;
        void (PauseLayer::*press)(Ref*);
        const char* overlay;
        // The shop is closed by its own back button, the other two by the host's back key, so each
        // case brings its way to close.
        std::function<void(ScreenLayer*, HeadlessHost&)> close;
        bool hidesTheMenu;
    } cases[] = {
        {"shop", &PauseLayer::onMenuItemShopClicked, "Shop",
         [](ScreenLayer* shop, HeadlessHost&) { static_cast<Shop*>(shop)->onMenuItemBackClicked(nullptr); }, true},
        {"settings", &PauseLayer::onMenuItemSetClicked, "SettingMenu",
         [](ScreenLayer*, HeadlessHost& host) { host.back(); }, false},
        {"help", &PauseLayer::onMenuItemHelpClicked, "HalpLayer", [](ScreenLayer*, HeadlessHost& host) { host.back(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case launches a new host through startGame, so no menu pointer may be kept from one
        // case to the next.
        PauseLayer* pause = pausedGame();
        (pause->*c.press)(nullptr);
        ASSERT_GT(stepUntil([&] { return findScreen(c.overlay) != nullptr; }, 60), 0);
        EXPECT_EQ(pause->isVisible(), !c.hidesTheMenu);
        // The menu stays busy under the overlay even where it remains visible, as with settings
        // and help.
        EXPECT_TRUE(pause->isBusy());
        host().step(30);
        c.close(findScreen(c.overlay), host());
        ASSERT_GT(stepUntil([&] { return findScreen(c.overlay) == nullptr; }, 60), 0);
        EXPECT_TRUE(pause->isVisible());
        EXPECT_GT(stepUntil([&] { return !pause->isBusy(); }, 60), 0) << "the entrance runs again";
        EXPECT_TRUE(game_->isBackGround()) << "the game stays paused";
        // The same object must come back, not a new menu opened in its place.
        EXPECT_EQ(find<PauseLayer>(), pause);
    }
}

TEST_F(PauseLayerTest, AConfirmedWayOutIsCarriedOutOnceBeforeTheSceneSwitch) {
    PauseLayer* pause = pausedGame();
    pause->onMenuItemMenuClicked(nullptr);
    ASSERT_GT(stepUntil([&] { return find<PromptLayer>() != nullptr; }, 60), 0);
    // Leaves out the sounds of the menu click and the prompt's opening; the one effect expected
    // below belongs to the confirmation.
    host().audio().clearCalls();
    LogCapture log;
    find<PromptLayer>()->onMenuItemConfirmClicked(nullptr);
    EXPECT_TRUE(pause->isLeaving());
    // Both answers are tried, since after the first confirmation neither a yes nor a no may start
    // anything more.
    pause->reBack2(true); // a second confirmation before the switch
    pause->reBack2(false);
    host().back();
    host().step(1);
    EXPECT_EQ(effectsPlayed(3), 1);
    // A surplus loading screen would show by its destructor's log line. This has to be checked
    // before the wait below, during which the real loading screen goes away and may log the same
    // line.
    EXPECT_EQ(log.count("LoadingLayer: ~LoadingLayer"), 0) << "no second loading screen made and dropped";
    ASSERT_GT(stepUntil([&] { return find<LoadingLayer>() == nullptr && find<SimleLevelMenu>() != nullptr; }, 120), 0);
}

TEST_F(PauseLayerTest, GoingToTheBackgroundDuringAGameOpensThePauseMenuOnce) {
    startGame();
    // Blocks the game without the grey layer, as during the opening count-down.
    CountDownEffect* countDown = openOver(holder().getCountDownEffect(game_), false);
    countDown->doCountDownEffect(0);
    host().enterBackground();
    host().enterForeground();
    EXPECT_EQ(countOf<PauseLayer>(), 0u) << "the count-down is up: the game ignores its pause";
    ASSERT_GT(stepUntil([&] { return find<CountDownEffect>() == nullptr; }), 0);

    game_->onMenuItemPauseClicked(nullptr);
    // The menu is already open from the click, so neither this trip to the background nor the
    // later one may add another.
    host().enterBackground();
    host().enterForeground();
    host().step(30);
    host().enterBackground();
    host().enterForeground();
    EXPECT_EQ(countOf<PauseLayer>(), 1u);
    EXPECT_EQ(host().bridge().count("pause"), 1);

    find<PauseLayer>()->onMenuItemContinueClicked(nullptr);
    ASSERT_GT(stepUntil([&] { return find<PauseLayer>() == nullptr; }, 60), 0);
    host().enterBackground();
    // No frame is stepped after enterBackground, so the menu must be in the scene by the time that
    // call returns.
    EXPECT_EQ(countOf<PauseLayer>(), 1u) << "a resumed game pauses again";
    EXPECT_TRUE(game_->isBackGround());
}

} // namespace
} // namespace qh
