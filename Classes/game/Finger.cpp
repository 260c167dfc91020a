#include "Classes/game/Finger.h"

#include <cstdio>

#include "Classes/shell/AssetNames.h"
#include "engine/scene/Sprite.h"

namespace qh {

Finger::Finger() {
    for (int i = 1; i <= kFrameCount; ++i) {
        char file[40];
        std::snprintf(file, sizeof file, asset::pictures<"effect/shouzhi/shou%d.png", 1, kFrameCount>(), i);
        Sprite* frame = Sprite::create(file);
        frame->setVisible(i == 1);
        addChild(frame);
        frames_.emplace_back(frame);
    }
}

// At the end of a pass the index wraps without showing a frame and the timer is not restarted, so
// the next call hides the first frame (already hidden) and shows the second: later passes run over
// frames 2 to 6.
bool Finger::doAction(float dt) {
    timer_ += dt;
    if (timer_ < kPassSeconds / kFrameCount) return false;
    frames_[index_]->setVisible(false);
    if (++index_ >= kFrameCount) {
        index_ = 0;
        return true;
    }
    frames_[index_]->setVisible(true);
    timer_ = 0;
    return false;
}

} // namespace qh
