/*
 * Draws the rope as one picture stretched between the pivot in Global and the tip of the hook. The
 * hook passes itself in at each step, and its status decides whether the rope turns, follows or
 * stays still.
 */
#include "Classes/hook/Rope.h"

#include <algorithm>
#include <cmath>

#include "Classes/hook/Hanger.h"
#include "Classes/shell/AssetNames.h"
#include "Classes/shell/Global.h"

namespace qh {

namespace {
constexpr float kScale = 0.8f;
constexpr int kFlipFrames = 3;
// Longer than any rope on the 800x480 field, short enough for any conversion.
constexpr double kLongestRope = 4000;
const char* const kPictures[] = {asset::picture<"gam/g_shenzi.png">(), asset::picture<"gam/g_shenzi2.png">(),
                                 asset::picture<"gam/g_shenzi3.png">(), asset::picture<"gam/g_shenzi4.png">()};
} // namespace

Rope::Rope(const Hanger& hook) {
    setTexture(kPictures[0]);
    setScale(kScale);
    setRotation(static_cast<float>(270 - hook.getAngle()));
    changePosition(hook);
}

void Rope::changeImageByStatus(int picture, const Hanger& hook) {
    imageStatus_ = picture;
    if (picture >= 1 && picture <= 4) {
        setTexture(kPictures[picture - 1]);
        if (picture == 2) flipCount_ = kFlipFrames;
    }
    changePosition(hook);
}

void Rope::changePosition(const Hanger& hook) {
    const Global* global = Global::getInstance();
    const double cx = global->getcentreX(), cy = global->getcentreY();
    const Size size = getContentSize();
    // The vertical drop over the sine of the angle; a level angle has no drop to measure by.
    double len = std::fabs((cy - hook.getCurrY()) / std::sin(hook.getAngle() / 180 * Global::kPi));
    // Must come before the clamp, which cannot put a NaN in range.
    if (!std::isfinite(len)) len = std::hypot(cx - hook.getCurrX(), cy - hook.getCurrY());
    len = std::trunc(std::clamp(len, 0.0, kLongestRope));
    setPosition(static_cast<float>((cx + hook.getCurrX()) / 2), static_cast<float>((cy + hook.getCurrY()) / 2));
    // The height is divided by the node's scale to cancel it: a length of 400 needs a rectangle of
    // 500.
    setTextureRect(Rect(0, static_cast<float>((size.height - len) / 2), size.width, static_cast<float>(len / kScale)));
}

void Rope::doAction(float, const Hanger& hook) {
    const int status = hook.getStatus();
    // A held hook leaves the rope as it was, but the picture below still flips.
    if (status != Hanger::kHeld) {
        if (status == Hanger::kSwinging) setRotation(static_cast<float>(270 - hook.getAngle()));
        changePosition(hook);
    }
    // Picture 2 is mirrored at every third step, 3 and 4 at every step, whatever the frame time.
    if (imageStatus_ == 2 && --flipCount_ <= 0) {
        flipCount_ = kFlipFrames;
        mirror();
    } else if (imageStatus_ == 3 || imageStatus_ == 4) {
        mirror();
    }
}

} // namespace qh
