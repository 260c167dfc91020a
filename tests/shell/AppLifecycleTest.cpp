// The application's lifecycle on the headless host: search paths by language,
// background and foreground (frame loop, sound, a running game paused through
// its pause handler when it takes the pause, volumes restored from the saved
// switches), one back-key release handled once by the topmost screen, and the
// profile landing at launch and read back unchanged by a second launch.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "Classes/frontend/MainLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/Player.h"
#include "ScreensFixture.h"
#include "engine/audio/SilentAudio.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"

namespace qh {
namespace {

// Shared launch helpers for the tests below. Each call to launchToMainScreen() starts a host
// again, so a test can loop over cases or launch twice, and playGame() relies on that launch
// having been done first.
class AppLifecycleTest : public ScreensTest {
protected:
    /// Launches and steps until the main screen has been started.
    void launchToMainScreen(HeadlessOptions options = {}) {
        // The options come in by value, so turning drawing off changes only this copy and a caller
        // can pass the same options to a second launch.
        options.draw = false;
        startHost(options);
        ASSERT_TRUE(launch());
        // Early steps may find no MainLayer yet, hence the null check before isStarted(). The
        // bound of 120 makes a launch that never gets there fail instead of looping forever.
        ASSERT_GT(stepUntil([&] { return find<MainLayer>() && find<MainLayer>()->isStarted(); }, 120), 0);
    }
    /// Replaces the scene by a game of the given kind, started at once.
    GameControl* playGame(bool tutorial) {
        // Stage 6 opens no explanation at its start, so it is playing, not waiting behind a dialog.
        if (tutorial) provideLevel(998);
        // The tutorial's level has to be provided before this call builds its layer; the normal
        // game takes stage 1, level 1 without that step.
        GameControl* game = tutorial ? holder().getGuideLayer(6, nullptr) : holder().getGameLayer(1, 1, nullptr);
        holder().replaceScene(game);
        stepPastCountDown(game);
        return game;
    }
};

TEST_F(AppLifecycleTest, SearchPathsFollowTheSystemLanguage) {
    // Language::Other stands for a system language without a folder of its own, which must fall
    // back to EN.
    const struct {
        Language language;
        const char* folder;
    } cases[] = {{Language::Chinese, "CH"}, {Language::English, "EN"}, {Language::Other, "EN"}};
    for (const auto& c : cases) {
        HeadlessOptions options;
        options.config.language = c.language;
        startHost(options);
        ASSERT_TRUE(launch());
        // The vector comparison also fixes the order: the language folder is searched before
        // common, so a localized file wins over a shared one of the same name.
        EXPECT_EQ(FileUtils::shared().getSearchPaths(), (std::vector<std::string>{c.folder, "common"}));
        EXPECT_EQ(Director::getInstance().getWinSize(), Size(800, 480));
        // One sixtieth of a second, rounded to float; the cast brings the interval to the
        // precision of the expected value.
        EXPECT_FLOAT_EQ(static_cast<float>(Director::getInstance().getAnimationInterval()), 0.016666668f);
    }
}

TEST_F(AppLifecycleTest, BackgroundSilencesAndForegroundRestoresTheVolumesFromTheSwitches) {
    // All four combinations are needed to show that each volume follows its own switch. With
    // {false, true}, for example, music must return at 0 and effects at 1, so swapped switches
    // would fail.
    const struct { bool music, effects; } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " + (c.effects ? "on" : "off"));
        launchToMainScreen();
        Player* player = Player::getInstance();
        player->setMusicBackGround(c.music);
        player->setMusicEffect(c.effects);
        player->saveMusic();
        SilentAudio& audio = host().audio();
        // Drops the calls recorded during launch, so the counts of 1 below belong to this one trip
        // to the background and back.
        audio.clearCalls();

        host().enterBackground();
        EXPECT_FALSE(Director::getInstance().isAnimating());
        // Both volumes go to zero whatever the switches say; only the return looks at them.
        EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f);
        EXPECT_EQ(audio.effectsVolume(), 0.0f);
        EXPECT_EQ(audio.count("pauseBackgroundMusic"), 1);
        EXPECT_EQ(audio.count("pauseAllEffects"), 1);
        unsigned frames = Director::getInstance().getTotalFrames();
        host().step(5);
        EXPECT_EQ(Director::getInstance().getTotalFrames(), frames) << "the frame loop is stopped";

        host().enterForeground();
        EXPECT_TRUE(Director::getInstance().isAnimating());
        EXPECT_EQ(audio.count("resumeBackgroundMusic"), 1);
        EXPECT_EQ(audio.count("resumeAllEffects"), 1);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.music ? 1.0f : 0.0f);
        EXPECT_EQ(audio.effectsVolume(), c.effects ? 1.0f : 0.0f);
    }
}

TEST_F(AppLifecycleTest, BackgroundAndBackTwiceKeepsPausesAndResumesInStep) {
    launchToMainScreen();
    SilentAudio& audio = host().audio();
    audio.clearCalls();
    for (int i = 0; i < 2; ++i) {
        host().enterBackground();
        host().enterForeground();
    }
    // Two round trips must give two calls of each kind. A handler running twice per trip would
    // give 4, and a skipped resume would give 1.
    EXPECT_EQ(audio.count("pauseBackgroundMusic"), 2);
    EXPECT_EQ(audio.count("resumeBackgroundMusic"), 2);
    EXPECT_EQ(audio.count("pauseAllEffects"), 2);
    EXPECT_EQ(audio.count("resumeAllEffects"), 2);
    EXPECT_TRUE(Director::getInstance().isAnimating());
    unsigned frames = Director::getInstance().getTotalFrames();
    host().step(3);
    EXPECT_EQ(Director::getInstance().getTotalFrames(), frames + 3);
}

TEST_F(AppLifecycleTest, ARunningGameIsPausedThroughItsOwnPauseHandler) {
    // Both kinds of game open a pause menu, but only the normal one also sends the "pause" message
    // over the bridge.
    const struct {
        bool tutorial;
        int pauseMessages;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial ? "tutorial game" : "normal game");
        launchToMainScreen();
        GameControl* game = playGame(c.tutorial);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(Player::getInstance()->getGameLayer(), game);

        host().enterBackground();
        EXPECT_TRUE(game->isBackGround());
        EXPECT_TRUE(Player::getInstance()->getGameLayerIsPause());
        EXPECT_EQ(countOf<PauseLayer>(), 1u);
        EXPECT_EQ(host().bridge().count("pause"), c.pauseMessages);
        host().enterForeground();
        // Lets the pause menu's entrance finish, so the second trip to the background meets a
        // settled menu.
        host().step(30);
        host().enterBackground();
        host().enterForeground();
        EXPECT_EQ(countOf<PauseLayer>(), 1u) << "a paused game opens no second pause menu";
        EXPECT_TRUE(game->isBackGround()) << "the game stays paused after the return";
    }
}

TEST_F(AppLifecycleTest, AGameThatIgnoresItsPauseIsNotPausedButTheSoundIs) {
    launchToMainScreen();
    GameControl* game = playGame(false);
    // With this flag already set the game's pause handler does nothing, so no menu opens and the
    // pause flag stays false. The sound is paused independently of the game's answer.
    game->setBackGround(true); // an overlay of the game's own is up
    host().audio().clearCalls();
    host().enterBackground();
    EXPECT_EQ(countOf<PauseLayer>(), 0u);
    EXPECT_FALSE(Player::getInstance()->getGameLayerIsPause());
    EXPECT_EQ(host().audio().count("pauseBackgroundMusic"), 1);
    EXPECT_EQ(host().audio().count("pauseAllEffects"), 1);
}

// Counts the key releases that reach it.
class KeyProbe : public Layer {
public:
    static KeyProbe* create() { return makeAutoreleased<KeyProbe>(); }
    KeyProbe() { setKeypadEnabled(true); }
    bool onKeyReleased(KeyCode) override {
        ++keys;
        return true;
    }
    int keys = 0;
};

TEST_F(AppLifecycleTest, ABackKeyReleaseIsHandledOnceByTheTopmostScreen) {
    launchToMainScreen();
    GameControl* game = playGame(false);
    auto* probe = KeyProbe::create();
    // The negative order puts the probe beneath the game, so it sees a key only if the screens
    // above let it through. Its count staying 0 shows that each release was consumed higher up.
    host().runningScene()->addChild(probe, -10);

    host().back();
    host().step(1);
    EXPECT_EQ(countOf<PauseLayer>(), 1u) << "the game takes the key and pauses";
    EXPECT_EQ(probe->keys, 0);
    host().step(30); // the pause menu's entrance ends

    host().back();
    host().step(1);
    EXPECT_TRUE(find<PauseLayer>()->isBusy()) << "the pause menu takes the key: Continue";
    ASSERT_GT(stepUntil([&] { return find<PauseLayer>() == nullptr; }, 60), 0);
    // Had the same release also reached the game, it would have paused again and this flag would
    // be set.
    EXPECT_FALSE(game->isBackGround()) << "continued once; the game did not pause again";
    EXPECT_FALSE(Player::getInstance()->getGameLayerIsPause());
    EXPECT_EQ(probe->keys, 0);
}

TEST_F(AppLifecycleTest, TheProfileLandsAtLaunchAndASecondLaunchReadsItBackUnchanged) {
    // The process id keeps parallel runs apart, and removing any leftover file makes the first
    // launch start without a profile.
    std::string path = "/tmp/qh-screens-store-" + std::to_string(getpid()) + ".db";
    std::filesystem::remove(path);
    HeadlessOptions options;
    options.config.storePath = path;
    launchToMainScreen(options);
    ValueMap first = host().store().dump();
    ASSERT_FALSE(first.empty()) << "the main screen's menu music brings the profile in at launch";
    EXPECT_TRUE(first["Quarryhook2"].asBool());
    std::string deviceId = first["device_id"].asString();
    EXPECT_EQ(deviceId.size(), 16u);

    launchToMainScreen(options); // a new process state on the same file
    ValueMap second = host().store().dump();
    // Equal sizes plus every first key found in the second dump mean that the second launch
    // neither lost nor added an entry.
    EXPECT_EQ(second.size(), first.size());
    for (const auto& [key, value] : first) {
        ASSERT_EQ(second.count(key), 1u) << key;
        EXPECT_TRUE(second.at(key) == value) << key;
    }
    EXPECT_EQ(Player::getInstance()->getImeiStr(), deviceId);
    // The host goes before the file, so that its store is no longer using the database when it is
    // deleted.
    host_.reset();
    std::filesystem::remove(path);
}

TEST_F(AppLifecycleTest, TheStoreIsCheckpointedAtTheBackgroundAndOnItsTimerNotPerSave) {
    const std::string path = "/tmp/qh-checkpoint-store-" + std::to_string(getpid()) + ".db";
    // SQLite keeps its write-ahead log and shared memory beside the database under these suffixes.
    // A stale log could bring old rows back, so all three files are removed together.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    HeadlessOptions options;
    options.config.storePath = path;
    launchToMainScreen(options);
    // A committed save waits in the store's log; a checkpoint folds it into the main file, which alone
    // then holds every save.
    auto mainFileAlone = [&] {
        // Only the main file is copied, so saves still waiting in the log are missing from the
        // copy. Opening the copy leaves the live store untouched, and the temporary store is
        // closed before its files are removed.
        const std::string copy = path + "-copy";
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy + suffix);
        std::filesystem::copy_file(path, copy);
        ValueMap rows = SqliteStore(copy).dump();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy + suffix);
        return rows;
    };

    Player::getInstance()->setGateOpenStatusByGateId(2, true);
    // The live store reads its log too, so it already shows the new save while the main file alone
    // does not.
    EXPECT_NE(mainFileAlone(), host().store().dump());
    host().enterBackground();
    EXPECT_EQ(mainFileAlone(), host().store().dump());
    host().enterForeground();

    // The timer folds on the store's own thread.
    Player::getInstance()->setTip(31, false);
    // Stops ten frames short of the timer to show that the save alone causes no checkpoint; the
    // next ten frames complete the interval.
    host().step(DateManger::kCheckpointFrames - 10);
    EXPECT_NE(mainFileAlone(), host().store().dump());
    host().step(10);
    // Frames don't wait for the store's thread, so this polls with 1 ms sleeps, up to 10000 times,
    // and leaves as soon as the dumps agree. The check after the loop decides the result.
    for (int i = 0; i < 10000 && mainFileAlone() != host().store().dump(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(mainFileAlone(), host().store().dump());

    host_.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

} // namespace
} // namespace qh
