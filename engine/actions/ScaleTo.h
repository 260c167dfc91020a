// Scales a node to a factor (both axes, or each on its own) over a duration.
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class ScaleTo : public ActionInterval {
public:
    /// Scales both axes to `scale` over `duration` seconds.
    static ScaleTo* create(float duration, float scale);
    /// Scales x to `scaleX` and y to `scaleY` over `duration` seconds.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    /// Use create(); public for makeAutoreleased.
    ScaleTo(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

} // namespace qh
