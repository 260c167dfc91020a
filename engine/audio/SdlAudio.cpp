#include "engine/audio/SdlAudio.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace qh {

namespace {

constexpr int kFirstChannels = 8;
constexpr int kMaxChannels = 256;

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error("audio: no audio device (%s); running silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::error("audio: cannot open the audio device (%s); running silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [file, m] : musics_) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (!open_) return nullptr;
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = resolvePath(file);
    if (path.empty()) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        reportUnusable(file, std::string("cannot load effect: ") + Mix_GetError());
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

Mix_Music* SdlAudio::music(const std::string& file) {
    if (!open_) return nullptr;
    auto it = musics_.find(file);
    if (it != musics_.end()) return it->second;
    std::string path = resolvePath(file);
    if (path.empty()) return nullptr;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        reportUnusable(file, std::string("cannot load music: ") + Mix_GetError());
        return nullptr;
    }
    musics_[file] = m;
    return m;
}

int SdlAudio::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    int have = static_cast<int>(channels_.size());
    if (have >= kMaxChannels) return -1;
    int want = std::min(have * 2, kMaxChannels);
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(want)));
    return Mix_GroupAvailable(-1);
}

void SdlAudio::applyVolume(int channel) {
    Mix_Volume(channel, mixerVolume(channels_[static_cast<size_t>(channel)].gain * effectsVolume_));
}

void SdlAudio::preloadEffect(const std::string& file) { chunk(file); }

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int channel = freeChannel();
    if (channel < 0) {
        Log::error("audio: \"%s\": all %d channels busy", file.c_str(), channelCount());
        return 0;
    }
    Channel& slot = channels_[static_cast<size_t>(channel)];
    slot.gain = clampVolume(gain);
    applyVolume(channel);
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // 255 on both sides removes the panning effect left by an earlier effect.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        Log::error("audio: \"%s\": cannot play: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    if (++lastId_ == 0) ++lastId_;
    slot.id = lastId_;
    return lastId_;
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    if (!open_ || id == 0) return false;
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].id == id) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

void SdlAudio::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].id == id) {
            Mix_HaltChannel(static_cast<int>(ch));
            return;
        }
    }
}

void SdlAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) { music(file); }

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* m = music(file);
    if (!m) return;
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        Log::error("audio: \"%s\": cannot play: %s", file.c_str(), Mix_GetError());
}

void SdlAudio::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudio::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (!open_) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch) applyVolume(static_cast<int>(ch));
}

} // namespace qh
