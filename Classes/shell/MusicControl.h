// The game's sound: 36 numbered effects and the looped menu and game music,
// played through the installed AudioEngine. The two sound switches work in two
// ways: through the volumes (1.0 or 0, set at once by the profile's setters) and
// through the switch state kept here (stopping or restarting sound when the
// profile saves them). One instance, owned by Player. Depends on engine/audio.
#pragma once

#include <array>
#include <string>

namespace qh {

/// Number of a sound effect, 0..35 (MusicControl::kEffectCount).
using SoundEffectId = int;
/// Music: -2 none yet, -1 the menu music, 0..4 the game music; other values play the menu music.
using MusicType = int;

class MusicControl {
public:
    /// Number of sound effects; valid ids are 0 .. kEffectCount - 1.
    static constexpr int kEffectCount = 36;
    /// The hook's pulling sound, the only looped effect.
    static constexpr SoundEffectId kPullEffect = 7;
    /// musicType before any music has started.
    static constexpr MusicType kNoMusic = -2;
    /// The menu music.
    static constexpr MusicType kMenuMusic = -1;

    /// Stores the switches and preloads every effect; no music starts.
    MusicControl(bool musicOn, bool effectOn);
    MusicControl(const MusicControl&) = delete;
    MusicControl& operator=(const MusicControl&) = delete;

    /// File of an effect ("media/sounds07.mp3" for 0); empty for an id outside 0..35.
    static std::string effectFile(SoundEffectId id);
    /// File of a music type; types other than 0..4 give the menu music "media/sounds01.mp3".
    static std::string musicFile(MusicType type);

    /// Plays an effect once (looped for kPullEffect) whatever the effects switch; bad ids are logged and ignored.
    void playEffect(SoundEffectId id);
    /// Stops the last play of the effect and forgets it; bad ids are logged and ignored.
    void stopEffect(SoundEffectId id);
    /// Stops the pulling sound, if one has been started.
    void stopLoopEffect();
    /// Stops the pulling sound but remembers it for recoverLoopEffect.
    void pauseLoopEffect();
    /// Starts the remembered pulling sound anew.
    void recoverLoopEffect();

    /// Starts the menu music unless it is already the current music.
    void playOtherBackGround();
    /// Starts the music of the type unless it is already the current music.
    void playGameBackGround(MusicType type);
    /// Applies the music switch: off stops the music, off to on restarts the current music.
    void setBackGround(bool on);
    /// Applies the effects switch: off stops every effect.
    void setEffect(bool on);
    /// Music volume 1.0 when on, 0 when off.
    void setBackgroundMusicVolume(bool on);
    /// Effects volume 1.0 when on, 0 when off.
    void setEffectsVolume(bool on);

    /// Allows resumeVoice to restore the volumes.
    void setIsCanResume(bool canResume);
    /// Restores both volumes from the switches kept here, only while resuming is allowed.
    void resumeVoice();
    /// Applies the music switch as it was before the last setBackGround.
    void recoverBackgroundMusic();
    /// Applies the effects switch as it was before the last setEffect.
    void recoverEffects();
    /// Sets both volumes from the player's switches; the foreground handler calls it,
    /// as the way to the background leaves both volumes at 0.
    void restoreVolumes(bool effectsOn, bool musicOn);

private:
    /// False (and logged) for an id outside 0..35.
    static bool isValidEffect(SoundEffectId id, const char* operation);

    std::array<unsigned, kEffectCount> effectIds_{}; ///< engine id of each effect's last play, 0 when none
    bool canResume_ = false;
    bool musicOn_;
    bool effectOn_;
    bool lastMusicOn_;
    bool lastEffectOn_;
    MusicType musicType_ = kNoMusic;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
};

} // namespace qh
