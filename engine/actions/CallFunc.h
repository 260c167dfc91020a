// Calls a function once, at the moment the action is reached.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace qh {

class CallFunc : public ActionInstant {
public:
    /// Calls `fn` once when the action runs.
    static CallFunc* create(std::function<void()> fn);
    /// Use create(); public for makeAutoreleased.
    explicit CallFunc(std::function<void()> fn);

    /// Calls the function now; for callers that hand a CallFunc around as a callback.
    void execute();
    void update(float t) override;

private:
    std::function<void()> fn_;
};

} // namespace qh
