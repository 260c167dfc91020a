// The game's sound effects by name, and the one way to play them: through the
// profile's MusicControl, when there is one. The ids index MusicControl's effect
// files. Depends on MusicControl and Player.
#pragma once

#include "Classes/shell/MusicControl.h"

namespace qh {

class SoundEffect {
public:
    static constexpr SoundEffectId kHookTouch = 0;
    static constexpr SoundEffectId kHookDeliver = 1;
    static constexpr SoundEffectId kExplosion = 2;
    static constexpr SoundEffectId kClick = 3;
    static constexpr SoundEffectId kBought = 4;
    /// A purchase failed or the ingots are too few.
    static constexpr SoundEffectId kRefused = 5;
    static constexpr SoundEffectId kHookThrow = 6;
    static constexpr SoundEffectId kHookPull = MusicControl::kPullEffect;
    static constexpr SoundEffectId kClamOpens = 8;
    static constexpr SoundEffectId kWin = 9;
    static constexpr SoundEffectId kFail = 10;
    static constexpr SoundEffectId kSkillStarts = 12;
    static constexpr SoundEffectId kPropUsed = 13;
    /// The magnet gem skill or the gourd skill fires.
    static constexpr SoundEffectId kPullSkill = 14;
    static constexpr SoundEffectId kCoinRain = 15;
    static constexpr SoundEffectId kBallBounce = 16;
    static constexpr SoundEffectId kShopOpens = 17;
    static constexpr SoundEffectId kStartAfterBuying = 18;
    static constexpr SoundEffectId kStart = 19;
    static constexpr SoundEffectId kTimeUp = 21;
    static constexpr SoundEffectId kLastSeconds = 22;
    /// The first star of the results; the second and third follow it.
    static constexpr SoundEffectId kFirstStar = 23;
    static constexpr SoundEffectId kJingXiGuiHooked = 26;
    static constexpr SoundEffectId kLingGanDaWangHooked = 27;
    static constexpr SoundEffectId kYuMianGongZhuHooked = 28;
    static constexpr SoundEffectId kNiuMoWangHooked = 29;
    static constexpr SoundEffectId kXiaoChouYuHooked = 30;
    static constexpr SoundEffectId kBridHooked = 31;
    static constexpr SoundEffectId kBatHooked = 32;
    static constexpr SoundEffectId kStarHooked = 33;
    static constexpr SoundEffectId kPetGrows = 34;
    static constexpr SoundEffectId kAimLineUpgrade = 35;
    /// Marks a thing that plays nothing.
    static constexpr SoundEffectId kNone = -1;

    /// Plays the effect once (the pull looped); nothing without a profile.
    static void play(SoundEffectId id);
    /// Stops the effect's last play; nothing without a profile.
    static void stop(SoundEffectId id);
};

} // namespace qh
