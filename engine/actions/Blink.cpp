#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace qh {

Blink* Blink::create(float duration, int times) { return makeAutoreleased<Blink>(duration, times); }

Blink::Blink(float duration, int times) : ActionInterval(duration), times_(times) {}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || times_ <= 0) return;
    // Each blink is hidden for the first half of its slice and shown for the second.
    float slice = 1.0f / times_;
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
    ActionInterval::stop();
}

} // namespace qh
