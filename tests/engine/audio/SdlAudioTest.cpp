/*
 * Covers what only the SDL backend can get wrong: mixer channels, effect ids, decoding and a
 * device that fails to open. Each test builds its own SdlAudio through open(), after the
 * constructor has chosen the dummy driver and written two tones. Some checks ask SDL_mixer
 * directly, whose state is global to the process, so a test should hold just one open backend at a
 * time.
 */
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/SdlAudio.h"
#include "engine/base/Log.h"

#include <SDL_mixer.h>

#include "SoundFiles.h"
#include "engine/app/EngineState.h"

namespace qh {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() {
        resetEngineState();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        files.writeTone("media/tone.wav", 200);
        // Short enough to end by itself within a test, while the 200 ms tone is mostly played in a
        // loop.
        files.writeTone("media/blip.wav", 30);
    }
    std::unique_ptr<SdlAudio> open() {
        auto audio = std::make_unique<SdlAudio>();
        audio->setPathResolver(files.resolver());
        return audio;
    }
    SoundFiles files;
};

TEST_F(SdlAudioTest, GrowsChannelsWhenAllAreBusy) {
    auto audio = open();
    ASSERT_TRUE(audio->isOpen());
    int first = audio->channelCount();
    std::set<unsigned> ids;
    // Asks for more than twice the starting channels, so one doubling isn't enough: a start of 8
    // would need 19. The effects loop, so no channel comes free meanwhile.
    for (int i = 0; i < first * 2 + 3; ++i) ids.insert(audio->playEffect("media/tone.wav", true));
    EXPECT_EQ(ids.count(0u), 0u);
    // A set drops duplicates, so this size proves that every id is distinct.
    EXPECT_EQ(ids.size(), static_cast<size_t>(first * 2 + 3));
    EXPECT_GE(audio->channelCount(), first * 2 + 3);
    for (unsigned id : ids) EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
}

// The first effect's channel is free again when the second one starts. An id must therefore stand
// for one playback and not for a channel, or the late stopEffect(old) would silence the wrong
// sound.
TEST_F(SdlAudioTest, StaleIdDoesNotStopTheEffectThatReusedItsChannel) {
    auto audio = open();
    unsigned old = audio->playEffect("media/tone.wav", true);
    audio->stopAllEffects();
    unsigned reuser = audio->playEffect("media/tone.wav", true);
    audio->stopEffect(old);
    EXPECT_TRUE(audio->isEffectPlaying(reuser));
}

TEST_F(SdlAudioTest, ShortEffectEndsByItself) {
    auto audio = open();
    unsigned id = audio->playEffect("media/blip.wav");
    ASSERT_NE(id, 0u);
    // The dummy driver plays in real time on its own thread, so the end is polled for. The three
    // seconds only bound a failing run; a passing one leaves as soon as the blip is over.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (audio->isEffectPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SdlAudioTest, ChannelVolumeIsGainTimesEffectsVolume) {
    auto audio = open();
    audio->setEffectsVolume(0.5f);
    audio->playEffect("media/tone.wav", true, 1, 0.3f, 0.5f);
    // Passing -1 reads the volume without changing it. SDL_mixer's full volume is 128, so gain 0.5
    // times effects volume 0.5 gives 32. The first effect is expected on channel 0.
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    audio->setEffectsVolume(1);
    // A new effects volume must reach effects that already play: 0.5 x 1 x 128 = 64.
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    audio->playEffect("media/tone.wav", true, 1, 0, 3.0f);
    // A gain of 3 is held at full volume instead of overflowing the mixer's range.
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
    audio->setBackgroundMusicVolume(0.25f);
    // Music has its own volume, untouched by the effects volume: 0.25 x 128 = 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
}

TEST_F(SdlAudioTest, UndecodableFileIsNamedOnce) {
    files.writeBytes("media/bad.wav", "this is not a sound");
    auto audio = open();
    LogCapture log;
    EXPECT_EQ(audio->playEffect("media/bad.wav"), 0u);
    EXPECT_EQ(audio->playEffect("media/bad.wav"), 0u);
    // The music path reads the same bad file, yet the error stays at one, so effects and music
    // share the record of reported names.
    audio->playBackgroundMusic("media/bad.wav", false);
    EXPECT_EQ(log.countErrors("media/bad.wav"), 1);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, WithoutADeviceLogsOnceAndStaysSilent) {
    // Copied into a string because a later setenv may invalidate the pointer from getenv. The old
    // value is put back right after open(), before any check, so that later tests get their driver
    // again.
    std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    auto audio = open();
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_FALSE(audio->isOpen());
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(audio->playEffect("media/tone.wav"), 0u);
    audio->playBackgroundMusic("media/tone.wav", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Settings still work without a device: 4 is clamped to 1 as usual, and none of these calls
    // adds to the single error from opening.
    audio->setEffectsVolume(4);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1);
    audio->stopAllEffects();
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(SdlAudioTest, PlaysMp3WhenAnEncoderIsAtHand) {
    // The encoder is an optional tool, so a machine without it skips the test instead of failing.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not installed";
    std::string wav = files.path("media/tone.wav").string();
    std::string mp3 = files.path("media/tone.mp3").string();
    ASSERT_EQ(std::system(("lame --quiet '" + wav + "' '" + mp3 + "'").c_str()), 0);
    auto audio = open();
    LogCapture log;
    audio->playBackgroundMusic("media/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("media/tone.mp3"), 0u);
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

} // namespace
} // namespace qh
