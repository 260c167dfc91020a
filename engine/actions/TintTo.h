// Tints a node to a colour over a duration.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace qh {

class TintTo : public ActionInterval {
public:
    /// Tints to `color` over `duration` seconds.
    static TintTo* create(float duration, Color3B color);
    /// Use create(); public for makeAutoreleased.
    TintTo(float duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B start_;
    Color3B end_;
};

} // namespace qh
