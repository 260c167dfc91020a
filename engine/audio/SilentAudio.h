// An audio engine that makes no sound: it records every call in order and
// keeps the state a test asserts on. Effects and music never end by themselves.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <string>
#include <vector>

namespace qh {

/// One call as SilentAudio saw it; op is the method name ("playEffect", "setEffectsVolume", ...).
struct AudioCall {
    std::string op;
    std::string file;
    bool loop = false;
    /// Gain for playEffect, the clamped volume for the volume setters.
    float value = 0;
    float pitch = 1;
    float pan = 0;
    /// The effect id handed out or named; 0 when none.
    unsigned id = 0;
};

class SilentAudio : public AudioEngine {
public:
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    /// Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    /// Number of recorded calls of this op.
    int count(const std::string& op) const;
    /// Forgets the recorded calls (state is kept).
    void clearCalls() { calls_.clear(); }

    /// True while the effect has been started and not stopped.
    bool isEffectPlaying(unsigned id) const { return effects_.count(id) != 0; }
    bool isEffectPaused(unsigned id) const;
    /// Number of effects started and not stopped.
    size_t playingEffectCount() const { return effects_.size(); }
    bool isBackgroundMusicPaused() const { return musicPlaying_ && musicPaused_; }
    /// The file of the music last started, empty after stop.
    const std::string& backgroundMusicFile() const { return musicFile_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }

private:
    struct Effect {
        std::string file;
        bool loop;
        bool paused;
    };
    AudioCall& record(const std::string& op, const std::string& file = {});

    std::vector<AudioCall> calls_;
    std::map<unsigned, Effect> effects_;
    unsigned lastId_ = 0;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace qh
