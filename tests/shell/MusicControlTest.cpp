/*
 * Drives a MusicControl against a SilentAudio installed as the shared AudioEngine, then reads back
 * the recorded calls, the volumes and the playing state, so what is checked is what reaches the
 * engine. Expected file names are spelled out in the tests, and log lines are matched by their
 * text through a LogCapture opened before the calls under test. The constructor itself records 36
 * preloads, so tests that index, count or expect no calls clear the record first or ask only for
 * an op of their own.
 */
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shell/GameState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace qh {
namespace {

// By SoundEffectId, written out here so that a slip in the game's table shows.
const char* const kExpectedEffectFiles[MusicControl::kEffectCount] = {
    "media/sounds07.mp3", "media/sounds08.mp3", "media/sounds09.mp3", "media/sounds10.mp3", "media/sounds12.mp3",
    "media/sounds13.mp3", "media/sounds15.mp3", "media/sounds14.mp3", "media/sounds16.mp3", "media/sounds18.mp3",
    "media/sounds17.mp3", "media/sounds19.mp3", "media/sounds20.mp3", "media/sounds21.mp3", "media/sounds22.mp3",
    "media/sounds23.mp3", "media/sounds24.mp3", "media/sounds25.mp3", "media/sounds26.mp3", "media/sounds27.mp3",
    "media/sounds28.mp3", "media/sounds29.mp3", "media/sounds30.mp3", "media/sounds31.mp3", "media/sounds32.mp3",
    "media/sounds33.mp3", "media/sounds34.mp3", "media/sounds37.mp3", "media/sounds40.mp3", "media/sounds43.mp3",
    "media/sounds46.mp3", "media/sounds47.mp3", "media/sounds48.mp3", "media/sounds49.mp3", "media/sounds50.mp3",
    "media/sounds51.mp3",
};

// GoogleTest builds a new fixture for each test, so each starts with its own SilentAudio, an empty
// call record and a reset game state.
class MusicControlTest : public ::testing::Test {
protected:
    MusicControlTest() {
        resetGameState();
        // The raw pointer has to be taken before the move: install receives the unique_ptr, and
        // afterwards the local one is empty.
        auto silent = std::make_unique<SilentAudio>();
        audio = silent.get();
        AudioEngine::install(std::move(silent));
    }
    // Resets on the way out as well, so that state changed by a test here does not reach a later
    // one from another fixture.
    ~MusicControlTest() override { resetGameState(); }

    /// The last recorded call of this op, or a blank one.
    AudioCall last(const std::string& op) const {
        // Searches from the newest call backwards, so after several plays the result belongs to
        // the latest one. That is how tests get hold of the playback id the engine gave to the
        // play just made.
        const auto& calls = audio->calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->op == op) return *it;
        // A missing call shows up as a failed comparison in the test instead of a bad access.
        return {};
    }

    // Not owned: the engine installed in the constructor holds the object. It stays usable only
    // while that engine remains installed.
    SilentAudio* audio;
};

// The arguments are the music switch, then the effects switch. The size is asserted rather than
// expected because the loop indexes the record and must not run past its end.
TEST_F(MusicControlTest, ConstructionPreloadsEveryEffectInIdOrderAndStartsNoMusic) {
    MusicControl music(true, true);
    ASSERT_EQ(audio->calls().size(), static_cast<size_t>(MusicControl::kEffectCount));
    for (int id = 0; id < MusicControl::kEffectCount; ++id) {
        EXPECT_EQ(audio->calls()[id].op, "preloadEffect");
        EXPECT_EQ(audio->calls()[id].file, kExpectedEffectFiles[id]) << "id " << id;
    }
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// Each play is exactly two engine calls, a preload and then the play, both with the file of that
// id. Only kPullEffect loops: its file is media/sounds14.mp3, which stands at index 7 of the
// table, so for id 7 the loop flag must be true and for the other 35 ids false.
TEST_F(MusicControlTest, EveryEffectPlaysItsFileOnceAndOnlyThePullingSoundLoops) {
    MusicControl music(true, true);
    for (int id = 0; id < MusicControl::kEffectCount; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_EQ(MusicControl::effectFile(id), kExpectedEffectFiles[id]);
        // Cleared in every round, so that indexes 0 and 1 are this id's preload and play and not
        // the constructor's preloads.
        audio->clearCalls();
        music.playEffect(id);
        ASSERT_EQ(audio->calls().size(), 2u);
        EXPECT_EQ(audio->calls()[0].op, "preloadEffect");
        EXPECT_EQ(audio->calls()[0].file, kExpectedEffectFiles[id]);
        const AudioCall& play = audio->calls()[1];
        EXPECT_EQ(play.op, "playEffect");
        EXPECT_EQ(play.file, kExpectedEffectFiles[id]);
        EXPECT_EQ(play.loop, id == MusicControl::kPullEffect);
        EXPECT_EQ(play.pitch, 1.0f);
        EXPECT_EQ(play.pan, 0.0f);
        EXPECT_EQ(play.value, 1.0f);
        EXPECT_TRUE(audio->isEffectPlaying(play.id));
    }
}

// stopEffect takes an effect id, not a playback id; the control itself has to know which playback
// belongs to it. Effects 3 and 4 run side by side here to show that stopping one leaves the other
// playing.
TEST_F(MusicControlTest, StopEffectStopsTheLastPlayOfThatEffectOnly) {
    MusicControl music(true, true);
    music.playEffect(3);
    unsigned click = last("playEffect").id;
    music.playEffect(4);
    unsigned coin = last("playEffect").id;
    music.stopEffect(3);
    EXPECT_FALSE(audio->isEffectPlaying(click));
    EXPECT_TRUE(audio->isEffectPlaying(coin));
    // With the record empty, the count of 0 shows that a second stop of the same effect does not
    // reach the engine at all.
    audio->clearCalls();
    music.stopEffect(3); // already forgotten
    EXPECT_EQ(audio->count("stopEffect"), 0);
}

// Valid ids are 0 to 35, so -1 and 36 are the nearest misses on either side, with 1000 and INT_MIN
// further out. Negative ids are logged with the same wording as large ones, and effectFile answers
// with an empty name.
TEST_F(MusicControlTest, IdsOutsideTheTableAreLoggedAndIgnored) {
    MusicControl music(true, true);
    // Drops the constructor's preloads, so the final check that no calls were made speaks for the
    // rejected ids alone.
    audio->clearCalls();
    LogCapture log;
    for (int id : {-1, MusicControl::kEffectCount, 1000, INT_MIN}) {
        music.playEffect(id);
        music.stopEffect(id);
        std::string text = "_id = " + std::to_string(id) + "  bigger than 36";
        EXPECT_EQ(log.countErrors("Quarryhook2 MusicControl playEffect  " + text), 1) << id;
        EXPECT_EQ(log.countErrors("Quarryhook2 MusicControl stopEffect  " + text), 1) << id;
        EXPECT_EQ(MusicControl::effectFile(id), "");
    }
    EXPECT_TRUE(audio->calls().empty());
}

// Muting acts on the volume, not on the playback: with the effects volume at 0 the pulling sound
// is still started and tracked, so pausing, recovering and stopping must work on it as usual.
TEST_F(MusicControlTest, PullingLoopPausesAndRestartsAndIsStoppedAlsoWhileEffectsAreMuted) {
    MusicControl music(true, false);
    music.setEffectsVolume(false);
    music.playEffect(MusicControl::kPullEffect);
    unsigned first = last("playEffect").id;
    ASSERT_TRUE(audio->isEffectPlaying(first));
    EXPECT_EQ(audio->effectsVolume(), 0.0f);

    music.pauseLoopEffect();
    EXPECT_FALSE(audio->isEffectPlaying(first));
    // Recovering starts a new looping playback instead of continuing the paused one, so the id
    // changes. An id noted before the pause no longer names the sound that is heard.
    music.recoverLoopEffect();
    AudioCall again = last("playEffect");
    EXPECT_NE(again.id, first);
    EXPECT_EQ(again.file, "media/sounds14.mp3");
    EXPECT_TRUE(again.loop);
    EXPECT_TRUE(audio->isEffectPlaying(again.id));

    music.stopLoopEffect();
    EXPECT_EQ(audio->playingEffectCount(), 0u);
    // Once stopped, the loop is forgotten: a later pause or recover must not bring it back, and
    // none of the three operations reaches the engine.
    audio->clearCalls();
    music.pauseLoopEffect();
    music.recoverLoopEffect();
    music.stopLoopEffect();
    EXPECT_TRUE(audio->calls().empty());
}

// Effect 3 is playing but is not the pulling sound, so the loop operations must leave it alone.
// They still write their log line, once per call, even when there is nothing to act on.
TEST_F(MusicControlTest, LoopOperationsWithoutAPullingSoundDoNothing) {
    MusicControl music(true, true);
    music.playEffect(3);
    audio->clearCalls();
    LogCapture log;
    music.pauseLoopEffect();
    music.recoverLoopEffect();
    music.stopLoopEffect();
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_EQ(log.count("music MusicControl pauseLoopEffect"), 1);
    EXPECT_EQ(log.count("music MusicControl recoverLoopEffect"), 1);
    EXPECT_EQ(log.count("music MusicControl stopLoopEffect"), 1);
}

// Each switch moves only its own volume between 0 and 1. Turning the music back on at the halfway
// point must leave the effects at 0 until their own switch is set.
TEST_F(MusicControlTest, SwitchesWorkThroughTheVolumes) {
    MusicControl music(true, true);
    LogCapture log;
    music.setBackgroundMusicVolume(false);
    music.setEffectsVolume(false);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    music.playEffect(3); // muted effects still start
    EXPECT_EQ(audio->playingEffectCount(), 1u);
    music.setBackgroundMusicVolume(true);
    EXPECT_EQ(audio->backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    music.setEffectsVolume(true);
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_EQ(log.count("music MusicControl setBackgroundMusicVolume  isPlatformMusicEnabled = true _b = false"), 1);
    EXPECT_EQ(log.count("music MusicControl setBackgroundMusicVolume  isPlatformMusicEnabled = true _b = true"), 1);
    EXPECT_EQ(log.count("music MusicControl setEffectsVolume  isPlatformMusicEnabled = true _b = false"), 1);
    EXPECT_EQ(log.count("music MusicControl setEffectsVolume  isPlatformMusicEnabled = true _b = true"), 1);
}

TEST_F(MusicControlTest, MusicPlaysLoopedByTypeAndUnknownTypesFallBackToTheMenuMusic) {
    // A level's style is its map value modulo 10, less one: maps 1..5 give 0..4,
    // 0 and 10 give -1, 6..9 give 5..8, negative maps go below -1.
    struct Case {
        MusicType type;
        const char* file;
    } cases[] = {
        {-1, "media/sounds01.mp3"},  {0, "media/sounds02.mp3"},       {1, "media/sounds03.mp3"},
        {2, "media/sounds04.mp3"},   {3, "media/sounds05.mp3"},       {4, "media/sounds06.mp3"},
        {5, "media/sounds01.mp3"},   {8, "media/sounds01.mp3"},       {-3, "media/sounds01.mp3"},
        {-11, "media/sounds01.mp3"}, {INT_MAX, "media/sounds01.mp3"},
    };
    // Types 0 to 4 select sounds02 to sounds06, so type 2 gives sounds04; everything below or
    // above that range gives sounds01, the file playOtherBackGround also uses.
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        EXPECT_EQ(MusicControl::musicFile(c.type), c.file);
        audio->clearCalls();
        // A control of its own for each case keeps the result independent of what the previous
        // case played. Neighbouring cases such as 8 and -3 share a file, and each must still start
        // it exactly once.
        MusicControl music(true, true);
        music.playGameBackGround(c.type);
        EXPECT_EQ(last("preloadBackgroundMusic").file, c.file);
        EXPECT_EQ(audio->backgroundMusicFile(), c.file);
        EXPECT_TRUE(audio->isBackgroundMusicLooping());
        EXPECT_EQ(audio->count("playBackgroundMusic"), 1);
    }
}

// The record is not cleared, so the counts add up: two requests for the menu music give 1 start,
// two for type 2 bring it to 2, and going back to the menu music makes 3. A repeated request must
// not start the track again from its beginning.
TEST_F(MusicControlTest, SameMusicKeepsPlayingAcrossScreensOfItsType) {
    MusicControl music(true, true);
    music.playOtherBackGround();
    music.playOtherBackGround();
    EXPECT_EQ(audio->count("playBackgroundMusic"), 1);
    EXPECT_EQ(audio->backgroundMusicFile(), "media/sounds01.mp3");
    music.playGameBackGround(2);
    music.playGameBackGround(2);
    EXPECT_EQ(audio->count("playBackgroundMusic"), 2);
    EXPECT_EQ(audio->backgroundMusicFile(), "media/sounds04.mp3");
    music.playOtherBackGround();
    EXPECT_EQ(audio->count("playBackgroundMusic"), 3);
    EXPECT_EQ(audio->backgroundMusicFile(), "media/sounds01.mp3");
}

// The control remembers the type while the music is off. Switching on again after type 2 therefore
// restarts sounds04 and not the menu music, and the count of 2 is the first start plus this
// restart.
TEST_F(MusicControlTest, MusicSwitchOffStopsTheMusicAndOnRestartsTheSameType) {
    MusicControl music(true, true);
    music.playGameBackGround(2);
    music.setBackGround(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->count("stopBackgroundMusic"), 1);
    music.setBackGround(true);
    EXPECT_EQ(audio->count("playBackgroundMusic"), 2);
    EXPECT_EQ(audio->backgroundMusicFile(), "media/sounds04.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// Switching on leaves running sounds untouched, while switching off ends them all, the looping
// pull sound as well as the single play of effect 9.
TEST_F(MusicControlTest, EffectsSwitchOffStopsEveryEffect) {
    MusicControl music(true, true);
    music.playEffect(MusicControl::kPullEffect);
    music.playEffect(9);
    music.setEffect(true);
    EXPECT_EQ(audio->playingEffectCount(), 2u);
    music.setEffect(false);
    EXPECT_EQ(audio->playingEffectCount(), 0u);
}

// Going to the background sets both volumes to 0; the volumes must come back
// from the player's switches when the application returns.
TEST_F(MusicControlTest, ForegroundRestoresTheVolumesFromTheSwitches) {
    struct Case {
        bool effectsOn, musicOn;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    // The engine is shared by all four rounds and keeps its volumes between them, so each round
    // sets both volumes from its switches before it goes to the background.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("effects ") + (c.effectsOn ? "on" : "off") + ", music " + (c.musicOn ? "on" : "off"));
        MusicControl music(c.musicOn, c.effectsOn);
        music.setEffectsVolume(c.effectsOn);
        music.setBackgroundMusicVolume(c.musicOn);
        music.playOtherBackGround();

        // The way to the background, as the application takes it.
        music.setEffectsVolume(false);
        music.setBackgroundMusicVolume(false);
        // Closes the gate that resumeVoice checks; both volumes are already 0 by now.
        music.setIsCanResume(false);
        AudioEngine::shared().pauseBackgroundMusic();
        AudioEngine::shared().pauseAllEffects();

        // The resume operation left over from before is gated off by then and cannot help.
        music.resumeVoice();
        EXPECT_EQ(audio->effectsVolume(), 0.0f);
        EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);

        // restoreVolumes works although the gate is still closed, and takes the effects switch
        // first, the reverse of the constructor's order. With effects on and music off it must
        // leave 1 and 0; swapped arguments would show up in the two mixed cases.
        music.restoreVolumes(c.effectsOn, c.musicOn);
        AudioEngine::shared().resumeBackgroundMusic();
        AudioEngine::shared().resumeAllEffects();
        EXPECT_EQ(audio->effectsVolume(), c.effectsOn ? 1.0f : 0.0f);
        EXPECT_EQ(audio->backgroundMusicVolume(), c.musicOn ? 1.0f : 0.0f);
    }
}

// resumeVoice takes its values from the switches given to the constructor, not from the volumes
// last set. With music off and effects on, both volumes are first set to 0, and only the effects
// come back to 1.
TEST_F(MusicControlTest, ResumeVoiceRestoresOnlyWhileAllowed) {
    MusicControl music(false, true);
    LogCapture log;
    music.setEffectsVolume(false);
    music.setBackgroundMusicVolume(false);
    music.setIsCanResume(true);
    music.resumeVoice();
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_EQ(audio->backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(log.count("music   MusicControl setIsCanResume _b = true"), 1);
    EXPECT_EQ(log.count("music true"), 1);
    music.setIsCanResume(false);
    EXPECT_EQ(log.count("music   MusicControl setIsCanResume _b = fasle"), 1);
}

// Ties the named ids to the file heard for their event, so a name moved to another table position
// fails here even if the table itself is unchanged. File numbers do not follow id order
// everywhere: kHookThrow is sounds15 at index 6, kHookPull is sounds14 at index 7.
TEST_F(MusicControlTest, NamedEffectsPlayTheSoundOfTheirEvent) {
    const struct {
        SoundEffectId id;
        const char* file;
    } cases[] = {
        {SoundEffect::kHookTouch, "media/sounds07.mp3"},
        {SoundEffect::kHookDeliver, "media/sounds08.mp3"},
        {SoundEffect::kExplosion, "media/sounds09.mp3"},
        {SoundEffect::kClick, "media/sounds10.mp3"},
        {SoundEffect::kBought, "media/sounds12.mp3"},
        {SoundEffect::kRefused, "media/sounds13.mp3"},
        {SoundEffect::kHookThrow, "media/sounds15.mp3"},
        {SoundEffect::kHookPull, "media/sounds14.mp3"},
        {SoundEffect::kClamOpens, "media/sounds16.mp3"},
        {SoundEffect::kWin, "media/sounds18.mp3"},
        {SoundEffect::kFail, "media/sounds17.mp3"},
        {SoundEffect::kSkillStarts, "media/sounds20.mp3"},
        {SoundEffect::kPropUsed, "media/sounds21.mp3"},
        {SoundEffect::kPullSkill, "media/sounds22.mp3"},
        {SoundEffect::kCoinRain, "media/sounds23.mp3"},
        {SoundEffect::kBallBounce, "media/sounds24.mp3"},
        {SoundEffect::kShopOpens, "media/sounds25.mp3"},
        {SoundEffect::kStartAfterBuying, "media/sounds26.mp3"},
        {SoundEffect::kStart, "media/sounds27.mp3"},
        {SoundEffect::kTimeUp, "media/sounds29.mp3"},
        {SoundEffect::kLastSeconds, "media/sounds30.mp3"},
        {SoundEffect::kFirstStar, "media/sounds31.mp3"},
        {SoundEffect::kJingXiGuiHooked, "media/sounds34.mp3"},
        {SoundEffect::kLingGanDaWangHooked, "media/sounds37.mp3"},
        {SoundEffect::kYuMianGongZhuHooked, "media/sounds40.mp3"},
        {SoundEffect::kNiuMoWangHooked, "media/sounds43.mp3"},
        {SoundEffect::kXiaoChouYuHooked, "media/sounds46.mp3"},
        {SoundEffect::kBridHooked, "media/sounds47.mp3"},
        {SoundEffect::kBatHooked, "media/sounds48.mp3"},
        {SoundEffect::kStarHooked, "media/sounds49.mp3"},
        {SoundEffect::kPetGrows, "media/sounds50.mp3"},
        {SoundEffect::kAimLineUpgrade, "media/sounds51.mp3"},
    };
    for (const auto& c : cases) EXPECT_EQ(MusicControl::effectFile(c.id), c.file) << "id " << c.id;
    // kNone stands for no sound and must resolve like an id outside the table.
    EXPECT_EQ(MusicControl::effectFile(SoundEffect::kNone), "");
}

} // namespace
} // namespace qh
