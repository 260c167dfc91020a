// Sound effects and background music as the game asks for them. Backends:
// SdlAudio (SDL2_mixer) for the desktop, SilentAudio for the headless host and
// tests. File names are game-relative; a path resolver installed by the host
// turns them into paths on disk. Depends on engine/base only.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace qh {

class AudioEngine {
public:
    /// Maps a game-relative name to a path on disk; an empty result means "not found".
    using PathResolver = std::function<std::string(const std::string&)>;

    virtual ~AudioEngine() = default;

    /// Loads an effect so that its first play does not wait for the disk.
    virtual void preloadEffect(const std::string& file) = 0;
    /// Starts an effect; pan -1 (left) .. 1 (right), gain 0..1. Returns its id, 0 if not played.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                                float gain = 1) = 0;
    /// Stops the effect with this id if it still plays.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    /// Loads a music file ahead of playBackgroundMusic.
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    /// Replaces the music that plays, if any, by this file.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    /// True from play until stop or the end of the music; paused music still counts as playing.
    virtual bool isBackgroundMusicPlaying() const = 0;

    /// Music volume 0..1; values outside are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
    /// Volume 0..1 applied to every effect on top of its gain; values outside are clamped.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    /// Sets the lookup for file names; an empty function restores the identity.
    void setPathResolver(PathResolver resolver);

    /// The installed engine; a SilentAudio until one is installed.
    static AudioEngine& shared();
    /// Installs an engine (null restores a SilentAudio).
    static void install(std::unique_ptr<AudioEngine> engine);

protected:
    /// The resolved path, or an empty string (logged once) when the file is not found.
    std::string resolvePath(const std::string& file);
    /// Logs that the file cannot be used, once per file.
    void reportUnusable(const std::string& file, const std::string& reason);
    /// Clamps to [0,1]; NaN becomes 0.
    static float clampVolume(float volume);

private:
    PathResolver resolver_;
    std::set<std::string> reported_;
};

} // namespace qh
