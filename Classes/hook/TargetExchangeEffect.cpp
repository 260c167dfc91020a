/*
 * Steps a seven-frame flash and reports the end of its row, on which Target removes it.
 */
#include "Classes/hook/TargetExchangeEffect.h"

#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {
constexpr float kSecondsPerFrame = 0.5f / 7;
} // namespace

TargetExchangeEffect::TargetExchangeEffect() {
    frames_.build(*this, FrameRow::numberedFiles(asset::pictures<"effect/bian/bian%d.png", 1, 7>(), 7), {0, 3, 6});
}

bool TargetExchangeEffect::doAction(float dt) {
    if (dt == 0) return false;
    elapsed_ += dt;
    if (elapsed_ < kSecondsPerFrame) return false;
    // Surplus time is dropped, so a long step still advances only one frame.
    elapsed_ = 0;
    return frames_.advance();
}

} // namespace qh
