/*
 * Keeps the sound switches, the current music and the engine ids of the effects, and turns them
 * into audio engine calls. Each switch is stored with its previous value, which the recover
 * methods apply again. Volumes are a separate path: they silence or restore sound without changing
 * a switch or stopping playback. The play methods do not consult the current switches.
 */
#include "Classes/shell/MusicControl.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace qh {

namespace {

// Indexed by SoundEffectId; the numbers in the names are not the ids.
constexpr const char* kEffectFiles[MusicControl::kEffectCount] = {
    "media/sounds07.mp3", "media/sounds08.mp3", "media/sounds09.mp3", "media/sounds10.mp3", "media/sounds12.mp3",
    "media/sounds13.mp3", "media/sounds15.mp3", "media/sounds14.mp3", "media/sounds16.mp3", "media/sounds18.mp3",
    "media/sounds17.mp3", "media/sounds19.mp3", "media/sounds20.mp3", "media/sounds21.mp3", "media/sounds22.mp3",
    "media/sounds23.mp3", "media/sounds24.mp3", "media/sounds25.mp3", "media/sounds26.mp3", "media/sounds27.mp3",
    "media/sounds28.mp3", "media/sounds29.mp3", "media/sounds30.mp3", "media/sounds31.mp3", "media/sounds32.mp3",
    "media/sounds33.mp3", "media/sounds34.mp3", "media/sounds37.mp3", "media/sounds40.mp3", "media/sounds43.mp3",
    "media/sounds46.mp3", "media/sounds47.mp3", "media/sounds48.mp3", "media/sounds49.mp3", "media/sounds50.mp3",
    "media/sounds51.mp3",
};

constexpr const char* kMenuMusicFile = "media/sounds01.mp3";
// Indexed by MusicType, so type 2 is "media/sounds04.mp3".
constexpr const char* kGameMusicFiles[] = {
    "media/sounds02.mp3", "media/sounds03.mp3", "media/sounds04.mp3", "media/sounds05.mp3", "media/sounds06.mp3",
};
constexpr int kGameMusicCount = sizeof(kGameMusicFiles) / sizeof(kGameMusicFiles[0]);

const char* onText(bool on) { return on ? "true" : "false"; }

} // namespace

// The previous values start equal to the current ones, so a recover call made before any change
// has a defined value to apply.
MusicControl::MusicControl(bool musicOn, bool effectOn)
    : musicOn_(musicOn), effectOn_(effectOn), lastMusicOn_(musicOn), lastEffectOn_(effectOn) {
    AudioEngine& audio = AudioEngine::shared();
    for (const char* file : kEffectFiles) audio.preloadEffect(file);
}

std::string MusicControl::effectFile(SoundEffectId id) {
    if (id < 0 || id >= kEffectCount) return {};
    return kEffectFiles[id];
}

// The menu music is the fallback for -1, -2 and anything from 5 up, so the result is never empty.
std::string MusicControl::musicFile(MusicType type) {
    if (type < 0 || type >= kGameMusicCount) return kMenuMusicFile;
    return kGameMusicFiles[type];
}

// Guards every index into effectIds_ and kEffectFiles in the play and stop methods; 35 is the last
// id let through.
bool MusicControl::isValidEffect(SoundEffectId id, const char* operation) {
    if (id >= 0 && id < kEffectCount) return true;
    Log::error("Quarryhook2 MusicControl %s  _id = %d  bigger than %d", operation, id, kEffectCount);
    return false;
}

void MusicControl::playEffect(SoundEffectId id) {
    if (!isValidEffect(id, "playEffect")) return;
    AudioEngine& audio = AudioEngine::shared();
    audio.preloadEffect(kEffectFiles[id]);
    // The new engine id replaces the old one, so stopEffect reaches only the latest play of an
    // effect. The second argument turns looping on for the pulling sound alone.
    effectIds_[id] = audio.playEffect(kEffectFiles[id], id == kPullEffect, 1.0f, 0.0f, 1.0f);
}

void MusicControl::stopEffect(SoundEffectId id) {
    if (!isValidEffect(id, "stopEffect")) return;
    if (effectIds_[id] != 0) AudioEngine::shared().stopEffect(effectIds_[id]);
    effectIds_[id] = 0;
}

void MusicControl::stopLoopEffect() {
    Log::debug("music MusicControl stopLoopEffect");
    if (effectIds_[kPullEffect] != 0) stopEffect(kPullEffect);
}

void MusicControl::pauseLoopEffect() {
    Log::debug("music MusicControl pauseLoopEffect");
    // The id is deliberately left non-zero after the stop: it is the mark recoverLoopEffect looks
    // for. stopLoopEffect clears it, and nothing is recovered then.
    if (effectIds_[kPullEffect] != 0) AudioEngine::shared().stopEffect(effectIds_[kPullEffect]);
}

void MusicControl::recoverLoopEffect() {
    Log::debug("music MusicControl recoverLoopEffect");
    if (effectIds_[kPullEffect] != 0) playEffect(kPullEffect);
}

void MusicControl::playOtherBackGround() {
    // The current music is left running only if the switch was on before its last change. After a
    // change from off to on the same type must start again, because switching off had stopped it.
    if (lastMusicOn_ && musicType_ == kMenuMusic) return;
    musicType_ = kMenuMusic;
    AudioEngine& audio = AudioEngine::shared();
    audio.preloadBackgroundMusic(kMenuMusicFile);
    audio.playBackgroundMusic(kMenuMusicFile, true);
}

void MusicControl::playGameBackGround(MusicType type) {
    if (lastMusicOn_ && type == musicType_) return;
    // Stored as given, even when musicFile falls back to the menu file for it.
    musicType_ = type;
    std::string file = musicFile(type);
    AudioEngine& audio = AudioEngine::shared();
    audio.preloadBackgroundMusic(file);
    audio.playBackgroundMusic(file, true);
}

void MusicControl::setBackGround(bool on) {
    // Saved before the switch changes; both recoverBackgroundMusic and the early return in
    // playGameBackGround read it.
    lastMusicOn_ = musicOn_;
    if (!musicOn_) {
        musicOn_ = on;
        // lastMusicOn_ is false here, so the early return is passed and the current type starts
        // anew: type 0 plays "media/sounds02.mp3" from a fresh call.
        playGameBackGround(musicType_);
        return;
    }
    // musicType_ survives the stop, which is how a later switch-on knows what to play.
    if (!on) AudioEngine::shared().stopBackgroundMusic();
    musicOn_ = on;
}

void MusicControl::setEffect(bool on) {
    lastEffectOn_ = effectOn_;
    effectOn_ = on;
    // The stored engine ids are not cleared, so a pulling sound that was playing is still
    // remembered for recoverLoopEffect.
    if (!on) AudioEngine::shared().stopAllEffects();
}

void MusicControl::setBackgroundMusicVolume(bool on) {
    AudioEngine::shared().setBackgroundMusicVolume(on ? musicVolume_ : 0.0f);
    Log::debug("music MusicControl setBackgroundMusicVolume  isPlatformMusicEnabled = true _b = %s", onText(on));
}

void MusicControl::setEffectsVolume(bool on) {
    AudioEngine::shared().setEffectsVolume(on ? effectVolume_ : 0.0f);
    Log::debug("music MusicControl setEffectsVolume  isPlatformMusicEnabled = true _b = %s", onText(on));
}

void MusicControl::setIsCanResume(bool canResume) {
    Log::debug("music   MusicControl setIsCanResume _b = %s", canResume ? "true" : "fasle");
    canResume_ = canResume;
}

void MusicControl::resumeVoice() {
    Log::debug("music   MusicControl resumeVoice");
    // While resuming is not allowed, both volumes stay as they are.
    if (!canResume_) return;
    Log::debug("music true");
    setEffectsVolume(effectOn_);
    setBackgroundMusicVolume(musicOn_);
}

void MusicControl::recoverBackgroundMusic() {
    Log::debug("music MusicControl recoverBackgroundMusic");
    // setBackGround saves the present switch as the previous one, so repeated calls alternate.
    // After music went from on to off, the first call turns it on and a second turns it off again.
    setBackGround(lastMusicOn_);
}

void MusicControl::recoverEffects() {
    Log::debug("music MusicControl recoverEffects");
    setEffect(lastEffectOn_);
}

// Takes the switches from the caller and does not ask canResume_, unlike resumeVoice.
void MusicControl::restoreVolumes(bool effectsOn, bool musicOn) {
    Log::debug("music MusicControl restoreVolumes  _effects = %s _music = %s", onText(effectsOn), onText(musicOn));
    setEffectsVolume(effectsOn);
    setBackgroundMusicVolume(musicOn);
}

} // namespace qh
