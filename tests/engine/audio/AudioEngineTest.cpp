/*
 * Tests the audio interface at two levels. The first test covers the shared engine, which can be
 * replaced through install and falls back to a silent one. The typed suite then runs the same
 * checks on SilentAudio and SdlAudio, each with a fresh engine and a folder holding one short
 * tone, so the game can rely on the same answers from either.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"

#include "SoundFiles.h"
#include "engine/app/EngineState.h"

namespace qh {
namespace {

TEST(AudioEngineSharedTest, DefaultsToSilentAndInstallNullRestoresIt) {
    EXPECT_NE(dynamic_cast<SilentAudio*>(&AudioEngine::shared()), nullptr);
    auto own = std::make_unique<SilentAudio>();
    SilentAudio* raw = own.get();
    AudioEngine::install(std::move(own));
    AudioEngine::shared().playEffect("media/a.wav");
    // The count is read while the engine is still installed; after install(nullptr), raw serves
    // only as an address to compare.
    EXPECT_EQ(raw->count("playEffect"), 1);
    AudioEngine::install(nullptr);
    EXPECT_NE(&AudioEngine::shared(), raw);
    EXPECT_NE(dynamic_cast<SilentAudio*>(&AudioEngine::shared()), nullptr);
}

// What both backends promise the game, run against each.
template <typename Engine> class AudioContractTest : public ::testing::Test {
protected:
    AudioContractTest() {
        resetEngineState();
        // The dummy driver lets SDL audio run on machines without a sound device. The last
        // argument, 0, keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        files.writeTone("media/tone.wav", 200);
        engine = std::make_unique<Engine>();
        engine->setPathResolver(files.resolver());
    }
    // Declared before engine so that it is destroyed after it: the engine holds a resolver made
    // from these files.
    SoundFiles files;
    std::unique_ptr<Engine> engine;
};

using Backends = ::testing::Types<SilentAudio, SdlAudio>;
// Every TYPED_TEST below runs once per listed type. A type added here must be
// default-constructible, as the fixture builds it without arguments.
TYPED_TEST_SUITE(AudioContractTest, Backends);

TYPED_TEST(AudioContractTest, VolumesAreClampedToUnitRange) {
    // NAN needs its own care: comparisons with it are false, so it can slip through a plain range
    // check, yet it must come out as 0.
    struct Case {
        float in, out;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {NAN, 0}, {INFINITY, 1}};
    for (const Case& c : cases) {
        this->engine->setBackgroundMusicVolume(c.in);
        this->engine->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(this->engine->backgroundMusicVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(this->engine->effectsVolume(), c.out) << c.in;
    }
}

TYPED_TEST(AudioContractTest, MissingFileLogsOnceAndPlaysNothing) {
    LogCapture log;
    this->engine->preloadEffect("media/none.wav");
    // An id of 0 means nothing was played. The preload and both plays name the same missing file
    // and share one log line.
    EXPECT_EQ(this->engine->playEffect("media/none.wav"), 0u);
    EXPECT_EQ(this->engine->playEffect("media/none.wav", true), 0u);
    this->engine->playBackgroundMusic("media/nomusic.mp3", true);
    this->engine->playBackgroundMusic("media/nomusic.mp3", true);
    EXPECT_EQ(log.countErrors("media/none.wav"), 1);
    EXPECT_EQ(log.countErrors("media/nomusic.mp3"), 1);
    EXPECT_FALSE(this->engine->isBackgroundMusicPlaying());
    EXPECT_NE(this->engine->playEffect("media/tone.wav"), 0u);
    EXPECT_EQ(log.errors().size(), 2u);
}

TYPED_TEST(AudioContractTest, MusicPlaysUntilStoppedAndSurvivesAMissingReplacement) {
    this->engine->playBackgroundMusic("media/tone.wav", true);
    EXPECT_TRUE(this->engine->isBackgroundMusicPlaying());
    this->engine->pauseBackgroundMusic();
    // Paused music still counts as playing; only a stop ends it.
    EXPECT_TRUE(this->engine->isBackgroundMusicPlaying());
    this->engine->resumeBackgroundMusic();
    LogCapture log;
    this->engine->playBackgroundMusic("media/gone.ogg", true);
    EXPECT_TRUE(this->engine->isBackgroundMusicPlaying());
    this->engine->stopBackgroundMusic();
    EXPECT_FALSE(this->engine->isBackgroundMusicPlaying());
}

TYPED_TEST(AudioContractTest, StopByIdStopsOnlyThatEffect) {
    // Both effects loop, so the 200 ms tone cannot run out before the checks.
    unsigned a = this->engine->playEffect("media/tone.wav", true);
    unsigned b = this->engine->playEffect("media/tone.wav", true, 1.5f, -0.5f, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_GT(b, a);
    this->engine->stopEffect(a);
    // Neither 0 nor an id that was not handed out here may disturb b.
    this->engine->stopEffect(0);
    this->engine->stopEffect(b + 100);
    EXPECT_FALSE(this->engine->isEffectPlaying(a));
    EXPECT_TRUE(this->engine->isEffectPlaying(b));
    this->engine->stopAllEffects();
    EXPECT_FALSE(this->engine->isEffectPlaying(b));
}

} // namespace
} // namespace qh
