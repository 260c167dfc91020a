/*
 * Builds a flip-book from the table row of its kind, plays the explosion sound for a loud row, and
 * gives each frame an equal share of half a second. doAction gathers dt against that share and
 * passes the end on to the caller, which takes the node off.
 */
#include "Classes/game/Explode.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/SoundEffect.h"
#include "engine/base/Log.h"

namespace qh {

namespace {
struct ExplodeKind {
    const char* pattern;
    int frames;
    bool loud;
};
// Indexed by ExplodeType - 1.
constexpr ExplodeKind kKinds[] = {
    {asset::pictures<"effect/baozha2/bzu%d.png", 1, 6>(), 6, true},
    {asset::pictures<"effect/baozha1/bz%d.png", 1, 6>(), 6, true},
    {asset::pictures<"effect/zhuagou/zhuagou%d.png", 1, 5>(), 5, false},
};
// The whole flip-book lasts this long, whatever its number of frames.
constexpr float kSeconds = 0.5f;
} // namespace

Explode::Explode(int kind) : type_(kind) {
    if (kind < 1 || kind > 3) {
        Log::error("Explode: unknown kind %d, the fire burst is shown", kind);
        kind = 1;
    }
    const ExplodeKind& row = kKinds[kind - 1];
    // Six frames stay up about 0.083 s each, five frames 0.1 s.
    frameTime_ = kSeconds / row.frames;
    frames_.build(*this, FrameRow::numberedFiles(row.pattern, row.frames), {0});
    if (!row.loud) return;
    SoundEffect::play(SoundEffect::kExplosion);
}

bool Explode::doAction(float dt) {
    time_ += dt;
    if (time_ < frameTime_) return false;
    if (frames_.advance()) return true;
    time_ = 0;
    return false;
}

} // namespace qh
