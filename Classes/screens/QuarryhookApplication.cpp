/*
 * Start-up sets the view, search paths and design size before it asks for the first scene, since
 * building that scene already reads layout files. The two background handlers mirror each other:
 * one stops the loop and mutes before pausing, the other resumes first and then sets the volumes.
 */
#include "Classes/screens/QuarryhookApplication.h"

#include <memory>

#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace qh {

namespace {
// The shapes differ: 1280 / 800 is 1.6 but 720 / 480 is 1.5, so no single scale fills both axes
// exactly.
const Size kWindowPixels{1280, 720};
const Size kDesignSize{800, 480};
constexpr float kFrameInterval = 1.0f / 60.0f;
} // namespace

bool QuarryhookApplication::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    // A view that the host has already set is kept; the window size here is only the fallback.
    if (!director.hasView()) director.setView(kWindowPixels);
    FileUtils& files = FileUtils::shared();
    // Every language other than Chinese uses the "EN" folder.
    files.addSearchPath(getCurrentLanguage() == Language::Chinese ? "CH" : "EN");
    files.addSearchPath("common");
    director.setDesignResolutionSize(kDesignSize);
    director.setAnimationInterval(kFrameInterval);
    director.addDeliveryPump([] { DateManger::tickCheckpointTimer(); });

    Scene* first = QuarryhookScene::getInstance()->getSence();
    if (!first) {
        Log::error("QuarryhookApplication::applicationDidFinishLaunching  no first scene; the game cannot start");
        return false;
    }
    director.runWithScene(first);
    return true;
}

void QuarryhookApplication::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
    Player* player = Player::getInstance();
    // Comes before the checkpoint, so that anything the pausing game stores is covered by it.
    player->gameLayerBackGround();
    // The process may not come back: leave the store's main file whole.
    DateManger::getInstance()->checkpoint();
    // Only the live volumes change here; the player's saved switches are left alone, and the
    // return to the foreground relies on them.
    if (MusicControl* music = player->getMusicControl()) {
        music->setEffectsVolume(false);
        music->setBackgroundMusicVolume(false);
        music->setIsCanResume(false);
    }
    AudioEngine& audio = AudioEngine::shared();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

// The way to the background left both volumes at 0; they come back from the saved switches.
void QuarryhookApplication::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
    AudioEngine& audio = AudioEngine::shared();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    Player* player = Player::getInstance();
    if (MusicControl* music = player->getMusicControl())
        music->restoreVolumes(player->getMusicEffect(), player->getMusicBackGround());
}

} // namespace qh
