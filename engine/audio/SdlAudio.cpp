/*
 * Plays effects and music through SDL_mixer, whose functions are reached through a table filled at
 * run time. The constructor opens the device and sets open_ as its last hurdle falls; while open_
 * is false the methods do nothing but remember volumes. Effects and music load on first use and
 * stay in maps by file name until the destructor frees them. channels_ runs parallel to the
 * mixer's channels, slot for channel, and holds the gain and the id by which stopEffect and
 * isEffectPlaying find an effect.
 */
#include "engine/audio/SdlAudio.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace qh {

// SDL_mixer's functions, looked up when the first SdlAudio is made: a host that plays no sound never
// loads the library, nor the decoders and sound servers it needs.
struct MixerCalls {
    // decltype takes only the signature from the header and does not evaluate the function, so
    // these members create no link to the library.
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_SetPanning) SetPanning = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
};

namespace {

constexpr int kFirstChannels = 8;
// freeChannel doubles from 8 up to this limit: 16, 32, 64, 128, 256.
constexpr int kMaxChannels = 256;

const MixerCalls* loadMixer() {
    static SharedLibrary library(QH_MIXER_LIBRARY);
    static MixerCalls calls;
    // Evaluated once for the whole process, so a failed load is not tried again by a later engine.
    // The chain stops at the first function missing, and a half-filled table is never handed out.
    static const bool found =
        library.open("audio") && library.find(calls.Init, "Mix_Init") &&
        library.find(calls.OpenAudio, "Mix_OpenAudio") && library.find(calls.Quit, "Mix_Quit") &&
        library.find(calls.AllocateChannels, "Mix_AllocateChannels") &&
        library.find(calls.VolumeMusic, "Mix_VolumeMusic") && library.find(calls.HaltChannel, "Mix_HaltChannel") &&
        library.find(calls.HaltMusic, "Mix_HaltMusic") && library.find(calls.FreeChunk, "Mix_FreeChunk") &&
        library.find(calls.FreeMusic, "Mix_FreeMusic") && library.find(calls.CloseAudio, "Mix_CloseAudio") &&
        library.find(calls.LoadWAV, "Mix_LoadWAV") && library.find(calls.LoadMUS, "Mix_LoadMUS") &&
        library.find(calls.GroupAvailable, "Mix_GroupAvailable") && library.find(calls.Volume, "Mix_Volume") &&
        library.find(calls.SetPanning, "Mix_SetPanning") && library.find(calls.PlayChannel, "Mix_PlayChannel") &&
        library.find(calls.Playing, "Mix_Playing") && library.find(calls.Pause, "Mix_Pause") &&
        library.find(calls.Resume, "Mix_Resume") && library.find(calls.PlayMusic, "Mix_PlayMusic") &&
        library.find(calls.PauseMusic, "Mix_PauseMusic") && library.find(calls.ResumeMusic, "Mix_ResumeMusic") &&
        library.find(calls.PlayingMusic, "Mix_PlayingMusic");
    return found ? &calls : nullptr;
}

// Maps 0..1 to the mixer's 0..128, rounded to the nearest step: 0.5 gives 64 and 0.3 gives 38.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

SdlAudio::SdlAudio() : mix_(loadMixer()) {
    if (!mix_) {
        Log::error("audio: no sound mixer library; running silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error("audio: no audio device (%s); running silent", SDL_GetError());
        return;
    }
    // The result is not needed here: a file whose decoder is absent fails when it is loaded and is
    // reported then.
    mix_->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::error("audio: cannot open the audio device (%s); running silent", Mix_GetError());
        // Undone here because the destructor skips an engine that never opened.
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Sized by the count the mixer returns, not the one asked for, so that each index is a real
    // channel.
    channels_.resize(static_cast<size_t>(mix_->AllocateChannels(kFirstChannels)));
    mix_->VolumeMusic(mixerVolume(musicVolume_));
}

SdlAudio::~SdlAudio() {
    // Also covers a missing library, since open_ is never set without mix_.
    if (!open_) return;
    // Playback stops before anything is freed, so no channel still reads a chunk on its way out;
    // the device and the subsystem close last, in the reverse order of opening.
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [file, c] : chunks_) mix_->FreeChunk(c);
    for (auto& [file, m] : musics_) mix_->FreeMusic(m);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The open_ test here also serves playEffect, which goes no further without a chunk. Failures are
// not stored, so a file that could not be loaded is tried again at the next request.
Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (!open_) return nullptr;
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = resolvePath(file);
    if (path.empty()) return nullptr;
    Mix_Chunk* c = mix_->LoadWAV(path.c_str());
    if (!c) {
        reportUnusable(file, std::string("cannot load effect: ") + Mix_GetError());
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

// Works as chunk does, with a map of its own because music has another type and another function
// to free it.
Mix_Music* SdlAudio::music(const std::string& file) {
    if (!open_) return nullptr;
    auto it = musics_.find(file);
    if (it != musics_.end()) return it->second;
    std::string path = resolvePath(file);
    if (path.empty()) return nullptr;
    Mix_Music* m = mix_->LoadMUS(path.c_str());
    if (!m) {
        reportUnusable(file, std::string("cannot load music: ") + Mix_GetError());
        return nullptr;
    }
    musics_[file] = m;
    return m;
}

// With 8 channels all busy it grows to 16 and returns one of the new ones. At the limit it returns
// -1 rather than cutting off an effect that still plays.
int SdlAudio::freeChannel() {
    int channel = mix_->GroupAvailable(-1);
    if (channel >= 0) return channel;
    int have = static_cast<int>(channels_.size());
    if (have >= kMaxChannels) return -1;
    int want = std::min(have * 2, kMaxChannels);
    channels_.resize(static_cast<size_t>(mix_->AllocateChannels(want)));
    return mix_->GroupAvailable(-1);
}

// The effect's gain and the common volume multiply: 0.5 and 0.5 give 0.25, or 32 of 128. Needs an
// open mixer and a valid channel, which the callers see to.
void SdlAudio::applyVolume(int channel) {
    mix_->Volume(channel, mixerVolume(channels_[static_cast<size_t>(channel)].gain * effectsVolume_));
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
    // Taken only after freeChannel, whose resize can move the slots and leave an earlier reference
    // dangling.
    Channel& slot = channels_[static_cast<size_t>(channel)];
    slot.gain = clampVolume(gain);
    applyVolume(channel);
    // NaN is caught first because clamp would let it through to the rounding. Only the far side is
    // turned down: pan 0.5 gives left 128 and right 255, pan -1 gives left 255 and right 0.
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // 255 on both sides removes the panning effect left by an earlier effect.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    mix_->SetPanning(channel, left, right);
    // The last argument counts repeats: 0 plays once, -1 loops without end. Volume and panning are
    // set before this, so the first samples already have them.
    if (mix_->PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        Log::error("audio: \"%s\": cannot play: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    // 0 means "not played", so the counter skips it when it wraps round.
    if (++lastId_ == 0) ++lastId_;
    // Overwrites the id of the channel's previous effect, so a stale id cannot stop the newcomer.
    slot.id = lastId_;
    return lastId_;
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    if (!open_ || id == 0) return false;
    // A slot keeps its id after the effect ends, so finding the id is not enough and the mixer is
    // asked as well.
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].id == id) return mix_->Playing(static_cast<int>(ch)) != 0;
    return false;
}

void SdlAudio::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].id == id) {
            mix_->HaltChannel(static_cast<int>(ch));
            return;
        }
    }
}

void SdlAudio::pauseAllEffects() {
    // -1 stands for all channels. Paused ones still count as busy when freeChannel looks for room.
    if (open_) mix_->Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (open_) mix_->Resume(-1);
}

void SdlAudio::stopAllEffects() {
    if (open_) mix_->HaltChannel(-1);
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) { music(file); }

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* m = music(file);
    // A file that cannot be loaded leaves the current music playing.
    if (!m) return;
    // Here the number counts plays, not repeats as in PlayChannel, so 1 is once.
    if (mix_->PlayMusic(m, loop ? -1 : 1) != 0)
        Log::error("audio: \"%s\": cannot play: %s", file.c_str(), Mix_GetError());
}

void SdlAudio::pauseBackgroundMusic() {
    if (open_) mix_->PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (open_) mix_->ResumeMusic();
}

void SdlAudio::stopBackgroundMusic() {
    if (open_) mix_->HaltMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const { return open_ && mix_->PlayingMusic() != 0; }

void SdlAudio::setBackgroundMusicVolume(float volume) {
    // Stored even without a mixer, so the setting is remembered in a silent run.
    musicVolume_ = clampVolume(volume);
    if (open_) mix_->VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (!open_) return;
    // Reaches effects already playing too; each keeps its own gain from its slot.
    for (size_t ch = 0; ch < channels_.size(); ++ch) applyVolume(static_cast<int>(ch));
}

} // namespace qh
