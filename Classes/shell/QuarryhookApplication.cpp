/*
 * Answers the host's three lifecycle calls. Launch prepares the shared Director and FileUtils,
 * then runs a title card built here. Going to the background stops the frame loop and pauses music
 * and effects, and coming back resumes them. The class keeps no state of its own.
 */
#include "shell/QuarryhookApplication.h"

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
// Until the game's screens exist, the first scene is a plain title card.
Scene* makeTitleScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({24, 32, 64, 255}));
    Sprite* logo = Sprite::create("title_logo.png");
    // Positions are in the 800 x 480 design space set at launch, so x 400 is the middle; a new
    // design width needs new numbers here.
    logo->setPosition(400, 300);
    scene->addChild(logo);
    LabelTTF* title = LabelTTF::create("Quarryhook", "", 40);
    title->setPosition(400, 160);
    title->setColor({255, 220, 120});
    scene->addChild(title);
    return scene;
}
} // namespace

bool QuarryhookApplication::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    if (!director.hasView()) director.setView(Size(1280, 720));
    FileUtils& files = FileUtils::shared();
    // Chinese gets "CH", any other language "EN". The paths must be in place before makeTitleScene
    // runs, because it names title_logo.png without a folder.
    files.addSearchPath(getCurrentLanguage() == Language::Chinese ? "CH" : "EN");
    files.addSearchPath("common");
    director.setDesignResolutionSize(Size(800, 480));
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(makeTitleScene());
    return true;
}

void QuarryhookApplication::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
    AudioEngine& audio = AudioEngine::shared();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void QuarryhookApplication::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
    AudioEngine& audio = AudioEngine::shared();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}

} // namespace qh
