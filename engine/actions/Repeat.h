// Runs a finite action a number of times, restarting it each time; the whole
// lasts exactly times × its duration.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace qh {

class Repeat : public ActionInterval {
public:
    /// Runs `action` `times` times; a null action is a programming error and gives null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    /// Use create(); public for makeAutoreleased.
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

} // namespace qh
