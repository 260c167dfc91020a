// Runs an action again and again until it is stopped. A round that ends within
// a frame hands the rest of that frame to the next round, so rounds keep their
// exact length.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace qh {

class RepeatForever : public Action {
public:
    /// Repeats `action` forever; a null action is a programming error and gives null.
    static RepeatForever* create(ActionInterval* action);
    /// Use create(); public for makeAutoreleased.
    explicit RepeatForever(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    RefPtr<ActionInterval> action_;
};

} // namespace qh
