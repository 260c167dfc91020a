// The audio engine on SDL2_mixer: effects are cached chunks on mixer channels
// (more channels are allocated when all are busy), music is one Mix_Music
// stream (WAV, MP3, OGG). When no audio device can be opened it logs once and
// stays silent, so the game runs on machines without sound. The mixer library is loaded when the
// first SdlAudio is made, not with the program.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace qh {

struct MixerCalls;

class SdlAudio : public AudioEngine {
public:
    /// Opens the default audio device (44.1 kHz stereo).
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// True when the audio device was opened.
    bool isOpen() const { return open_; }

    void preloadEffect(const std::string& file) override;
    /// Pitch is accepted and ignored: SDL_mixer cannot change the pitch of a chunk.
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
    bool isBackgroundMusicPlaying() const override;

    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    /// True while the effect with this id is still on its channel (paused counts).
    bool isEffectPlaying(unsigned id) const;
    /// Mixer channels allocated so far.
    int channelCount() const { return static_cast<int>(channels_.size()); }

private:
    struct Channel {
        unsigned id = 0; ///< the effect last started here
        float gain = 1;
    };
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);
    int freeChannel();
    void applyVolume(int channel);

    /// The mixer library's functions; null when it cannot be loaded.
    const MixerCalls* mix_ = nullptr;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    // Index = mixer channel. A channel's id is replaced when another effect
    // starts on it, so a stale id never stops a newer effect.
    std::vector<Channel> channels_;
    unsigned lastId_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace qh
