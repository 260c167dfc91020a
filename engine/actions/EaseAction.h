// Runs an interval action along an easing curve: the inner action gets f(t) in
// place of t. The ends are pinned, so the inner action still starts at t = 0 and
// ends at exactly t = 1 whatever the curve does at its ends.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace qh {

class EaseAction : public ActionInterval {
public:
    /// Maps progress t in (0, 1) to eased progress; the ends are pinned to 0 and 1.
    using Curve = std::function<float(float)>;

    /// Eases `action` along `curve`; a null action is a programming error and gives null.
    static EaseAction* create(ActionInterval* action, Curve curve);
    /// Use create(); public for makeAutoreleased.
    EaseAction(ActionInterval* action, Curve curve);
    ~EaseAction() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<ActionInterval> action_;
    Curve curve_;
};

} // namespace qh
