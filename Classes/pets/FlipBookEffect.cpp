/*
 * Steps through a set of numbered sprites by toggling their visibility, with the time since the
 * last change deciding when the next one is due.
 */
#include "Classes/pets/FlipBookEffect.h"

#include <cstdio>

#include "engine/scene/Sprite.h"

namespace qh {

FlipBookEffect::FlipBookEffect(const char* pattern, int count) {
    for (int i = 1; i <= count; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, pattern, i);
        Sprite* frame = Sprite::create(file);
        frame->setVisible(i == 1);
        addChild(frame);
        frames_.emplace_back(frame);
    }
}

FlipBookEffect::~FlipBookEffect() = default;

bool FlipBookEffect::doAction(float dt) {
    elapsed_ += dt;
    const int count = static_cast<int>(frames_.size());
    // Five pictures change 0.1 s apart. A long tick's surplus is dropped by the reset below, and
    // an empty book never ends.
    if (count == 0 || static_cast<double>(elapsed_) < kLength / count) return false;
    frames_[static_cast<size_t>(frameIndex_)]->setVisible(false);
    if (++frameIndex_ == count) {
        frameIndex_ = 0;
        return true;
    }
    frames_[static_cast<size_t>(frameIndex_)]->setVisible(true);
    elapsed_ = 0;
    return false;
}

} // namespace qh
