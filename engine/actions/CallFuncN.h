// Calls a function with the action's node, once, at the moment the action is
// reached. The node stays retained from the start until the call has returned,
// so the callback may remove the node (or its parent) from the tree.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace qh {

class CallFuncN : public ActionInstant {
public:
    /// Calls `fn` with the node once when the action runs.
    static CallFuncN* create(std::function<void(Node*)> fn);
    /// Use create(); public for makeAutoreleased.
    explicit CallFuncN(std::function<void(Node*)> fn);
    ~CallFuncN() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::function<void(Node*)> fn_;
    RefPtr<Node> node_;
};

} // namespace qh
