// Blinks a node a number of times over a duration; when it stops, finished or
// not, the node gets back the visibility it had at the start.
#pragma once

#include "engine/actions/Action.h"

namespace qh {

class Blink : public ActionInterval {
public:
    /// Blinks `times` times over `duration` seconds.
    static Blink* create(float duration, int times);
    /// Use create(); public for makeAutoreleased.
    Blink(float duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_;
    bool wasVisible_ = true;
};

} // namespace qh
