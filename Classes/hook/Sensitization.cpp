#include "Classes/hook/Sensitization.h"

#include "Classes/shell/AssetNames.h"
#include "engine/base/Log.h"

namespace qh {

namespace {
constexpr float kSecondsPerFrame = 0.1f;
} // namespace

Sensitization::Sensitization(int kind) {
    if (kind == kSkillGlow) {
        frames_.build(*this, FrameRow::numberedFiles(asset::pictures<"effect/liuguang1/lg%d.png", 1, 8>(), 8), {0});
        return;
    }
    if (kind != kButtonGlow) Log::error("Sensitization: unknown kind %d, the button glow is shown", kind);
    frames_.build(*this, FrameRow::numberedFiles(asset::pictures<"effect/liuguang2/g%d.png", 1, 10>(), 10), {0});
}

bool Sensitization::doAction(float dt) {
    elapsed_ += dt;
    if (elapsed_ < kSecondsPerFrame) return false;
    // The end of a cycle keeps the clock, so the step after it advances at once.
    if (frames_.advance()) return true;
    elapsed_ = 0;
    return false;
}

} // namespace qh
