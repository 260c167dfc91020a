/*
 * Checks the two jobs of SilentAudio: it records each call with its arguments, and it keeps the
 * state a real backend would have, so that game code can query it. The record and the state are
 * separate, and clearing the first leaves the second alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/SilentAudio.h"

namespace qh {
namespace {

TEST(SilentAudioTest, RecordsEveryCallInOrderWithItsArguments) {
    SilentAudio audio;
    audio.preloadEffect("media/sounds01.mp3");
    unsigned id = audio.playEffect("media/sounds01.mp3", true, 1.2f, -0.5f, 0.7f);
    audio.setEffectsVolume(2);
    audio.stopEffect(id);
    audio.playBackgroundMusic("media/bg.mp3", true);
    audio.pauseAllEffects();

    const auto& calls = audio.calls();
    ASSERT_EQ(calls.size(), 6u);
    std::vector<std::string> ops;
    for (const AudioCall& c : calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"preloadEffect", "playEffect", "setEffectsVolume", "stopEffect",
                                             "playBackgroundMusic", "pauseAllEffects"}));
    EXPECT_EQ(calls[1].file, "media/sounds01.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.2f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].value, 0.7f);
    EXPECT_EQ(calls[1].id, id);
    // Volume 2 was passed in; the record holds the value after clamping to 1.
    EXPECT_FLOAT_EQ(calls[2].value, 1.0f);
    EXPECT_EQ(calls[3].id, id);
    EXPECT_EQ(calls[4].file, "media/bg.mp3");
    EXPECT_EQ(audio.count("playEffect"), 1);

    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
    // Music started before clearCalls still plays, so a test can drop the setup calls and go on
    // from the same state.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST(SilentAudioTest, KeepsMusicAndEffectState) {
    SilentAudio audio;
    audio.playBackgroundMusic("media/a.mp3", false);
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    EXPECT_EQ(audio.backgroundMusicFile(), "media/a.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicLooping());
    audio.playBackgroundMusic("media/b.mp3", true);
    // A new track starts unpaused even though the one it replaces was paused.
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    EXPECT_EQ(audio.backgroundMusicFile(), "media/b.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
    audio.stopBackgroundMusic();
    // With no music there is nothing to pause, so the flag must stay false.
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    EXPECT_EQ(audio.backgroundMusicFile(), "");

    unsigned first = audio.playEffect("media/x.mp3");
    audio.pauseAllEffects();
    // pauseAllEffects reaches the effects that exist at that moment. It isn't a mode, so one
    // started afterwards plays at once.
    unsigned second = audio.playEffect("media/y.mp3");
    EXPECT_TRUE(audio.isEffectPaused(first));
    EXPECT_FALSE(audio.isEffectPaused(second));
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.isEffectPaused(first));
    // Resumed or never paused, both effects are still there until they are stopped.
    EXPECT_EQ(audio.playingEffectCount(), 2u);
    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 0u);
    // Stopping everything doesn't restart the numbering, so an old id can't come to mean a new
    // effect.
    EXPECT_GT(audio.playEffect("media/x.mp3"), second);
}

} // namespace
} // namespace qh
