/*
 * Plays a three-frame sparkle at 0.1 seconds a frame while switched on. The end of a cycle is only
 * reported; Target answers it by switching the sparkle off.
 */
#include "Classes/hook/TargetExchangeBing.h"

#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
constexpr float kSecondsPerFrame = 0.3f / 3;
} // namespace

TargetExchangeBing::TargetExchangeBing() {
    frames_.build(*this, FrameRow::numberedFiles(asset::pictures<"effect/xuanz/xuanz%d.png", 1, 3>(), 3), {0});
    setDoAction(false);
}

void TargetExchangeBing::setDoAction(bool running) {
    running_ = running;
    setVisible(running);
}

bool TargetExchangeBing::doAction(float dt) {
    if (!running_ || dt == 0) return false;
    elapsed_ += dt;
    if (elapsed_ < kSecondsPerFrame) return false;
    elapsed_ = 0;
    return frames_.advance();
}

} // namespace qh
