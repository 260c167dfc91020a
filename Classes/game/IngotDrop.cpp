#include "Classes/game/IngotDrop.h"

#include "Classes/shell/AssetNames.h"
#include "engine/base/Log.h"

namespace qh {

namespace {
constexpr int kFrames = 6;
// One turn of the six frames takes this long.
constexpr float kTurnSeconds = 3;
// The lying time is counted from the first second on.
constexpr float kFirstSecond = 1;
} // namespace

IngotDrop::IngotDrop(int step, int spare, float linger) : step_(step), spare_(spare), linger_(linger) {
    frames_.build(
        *this, FrameRow::numberedFiles(asset::pictures<"effect/tongqian/tongqian%d.png", 1, kFrames>(), kFrames), {0});
    setPositionY(kStartY);
}

bool IngotDrop::doAction(float dt) {
    cycleFrames(dt);
    if (!landed_) {
        fall();
        return false;
    }
    lain_ += dt;
    return kFirstSecond + lain_ >= linger_;
}

void IngotDrop::fall() {
    setPositionY(getPositionY() - static_cast<float>(step_));
    Log::debug("startPositionY = %f, speed = %d", getPositionY(), step_);
    landed_ = getPositionY() <= kGroundY;
}

void IngotDrop::cycleFrames(float dt) {
    frameTime_ += dt;
    if (frameTime_ < kTurnSeconds / kFrames) return;
    frameTime_ = 0;
    if (frames_.advance()) frames_.rewind();
}

} // namespace qh
