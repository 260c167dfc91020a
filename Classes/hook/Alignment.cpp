/*
 * The line has no motion of its own: doAction copies the hook's angle and place into it while the
 * hook swings in view, and hides it otherwise. The gem-skill flag overrides this, stopping the
 * step before anything is touched, the growth of the long line included.
 */
#include "Classes/hook/Alignment.h"

#include <cmath>

#include "Classes/hook/Hanger.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/SoundEffect.h"

namespace qh {

namespace {
const char* const kNormalPicture = asset::picture<"gam/g_xian2.png">();
const char* const kLongPicture = asset::picture<"gam/g_miaozhunxian.png">();
} // namespace

Alignment::Alignment() {
    setTexture(kNormalPicture);
    setScaleX(0.65f);
}

bool Alignment::doAction(float, const Hanger& hook) {
    if (isJewelSkillUnVisiable_) return false;
    const bool aiming = hook.getStatus() == Hanger::kSwinging && hook.isVisible();
    if (aiming) {
        // An angle of 270 leaves the picture unturned, and 300 turns it by -30;
        // changeMiaoZhunXianPosition uses the same angle, so turn and place agree.
        setRotation(static_cast<float>(270 - hook.getAngle()));
        changeMiaoZhunXianPosition(hook);
    }
    setVisible(aiming);
    // The growth counts steps, not seconds, and goes on while the line is hidden for a hook that
    // is not swinging. Just the top of the rectangle moves: for a height of 180 it is 178 at step
    // 1, 90 at step 45 and 0 at step 90. The size stays full, so getContentSize reads the same at
    // the next step.
    if (type_ == kLongLine && ++revealFrame_ <= kRevealFrames) {
        const Size size = getContentSize();
        setTextureRect(Rect(0, size.height * (kRevealFrames - revealFrame_) / kRevealFrames, size.width, size.height));
    }
    return true;
}

void Alignment::setType(int type) {
    type_ = type;
    if (type == kNormalLine) {
        setTexture(kNormalPicture);
    } else if (type == kLongLine) {
        setTexture(kLongPicture);
        SoundEffect::play(SoundEffect::kAimLineUpgrade);
        // Restarting the count makes the line grow again whenever the long kind is set, even if it
        // was already in use.
        revealFrame_ = 0;
    }
}

void Alignment::setJewelSkillUnVisiable(bool hidden) {
    isJewelSkillUnVisiable_ = hidden;
    if (hidden) setVisible(false);
}

void Alignment::changeMiaoZhunXianPosition(const Hanger& hook) {
    const double half = getContentSize().height * 0.8 / 2;
    const double radians = hook.getAngle() / 180 * Global::kPi;
    setPosition(static_cast<float>(hook.getCurrX() + half * std::cos(radians)),
                static_cast<float>(hook.getCurrY() + half * std::sin(radians)));
}

} // namespace qh
