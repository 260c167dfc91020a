/*
 * Logs each operation and then updates plain fields and a map of live effects, with no device
 * behind them. A play call is logged before its path is resolved, so a missing file still shows in
 * the log while the playback state stays as it was. Effect ids come from one counter, and an entry
 * lasts until it is stopped.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>

namespace qh {

// The reference lets callers fill in further fields, but only until the next record(), which may
// reallocate the vector.
AudioCall& SilentAudio::record(const std::string& op, const std::string& file) {
    calls_.push_back(AudioCall{.op = op, .file = file});
    return calls_.back();
}

int SilentAudio::count(const std::string& op) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& c) { return c.op == op; }));
}

bool SilentAudio::isEffectPaused(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

void SilentAudio::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    resolvePath(file);
}

unsigned SilentAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record("playEffect", file);
    call.loop = loop;
    call.value = gain;
    call.pitch = pitch;
    call.pan = pan;
    // The logged call keeps id 0 here, matching the returned failure value.
    if (resolvePath(file).empty()) return 0;
    // Zero means no effect, so a counter wrapping from 4294967295 to 0 steps on to 1.
    if (++lastId_ == 0) ++lastId_;
    effects_[lastId_] = Effect{file, loop, false};
    call.id = lastId_;
    return lastId_;
}

void SilentAudio::stopEffect(unsigned id) {
    record("stopEffect").id = id;
    // An unknown or already stopped id erases nothing.
    effects_.erase(id);
}

void SilentAudio::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, effect] : effects_) effect.paused = true;
}

void SilentAudio::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, effect] : effects_) effect.paused = false;
}

void SilentAudio::stopAllEffects() {
    record("stopAllEffects");
    effects_.clear();
}

void SilentAudio::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
    resolvePath(file);
}

void SilentAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file).loop = loop;
    // Music already playing carries on when the new file does not resolve.
    if (resolvePath(file).empty()) return;
    musicFile_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing with no music started leaves the flag false.
    musicPaused_ = musicPlaying_;
}

void SilentAudio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused_ = false;
}

void SilentAudio::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    musicFile_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicLoop_ = false;
}

void SilentAudio::setBackgroundMusicVolume(float volume) {
    // Clamped first, so the log holds the value stored.
    musicVolume_ = clampVolume(volume);
    record("setBackgroundMusicVolume").value = musicVolume_;
}

void SilentAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume").value = effectsVolume_;
}

} // namespace qh
