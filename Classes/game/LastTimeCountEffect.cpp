#include "Classes/game/LastTimeCountEffect.h"

#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
constexpr int kFrames = 6;
constexpr float kFrameTime = 0.1f;
constexpr float kPeriod = 1.0f;
} // namespace

LastTimeCountEffect::LastTimeCountEffect(int) {
    frames_.build(*this, FrameRow::numberedFiles(asset::pictures<"effect/daoshu/daoshu%d.png", 1, kFrames>(), kFrames),
                  {0});
}

bool LastTimeCountEffect::doAction(float dt) {
    frameTime_ += dt;
    secondTime_ += dt;
    // A tick that shows a picture ends there; the restart waits for the next one.
    if (playing_ && frameTime_ >= kFrameTime) {
        frameTime_ = 0;
        if (!frames_.advance()) return false;
        playing_ = false;
        return true;
    }
    if (secondTime_ >= kPeriod) {
        playing_ = true;
        if (Sprite* frame = frames_.frameAt(frames_.getFrameIndex())) frame->setVisible(true);
        frameTime_ = 0;
        secondTime_ = 0;
    }
    return false;
}

} // namespace qh
