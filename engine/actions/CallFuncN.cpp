#include "engine/actions/CallFuncN.h"

#include "engine/scene/Node.h"

namespace qh {

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return makeAutoreleased<CallFuncN>(std::move(fn)); }

CallFuncN::CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

CallFuncN::~CallFuncN() = default;

void CallFuncN::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    node_ = target;
}

void CallFuncN::update(float t) {
    // Taken out first: the callback may stop this action, which would drop the reference.
    RefPtr<Node> node = std::move(node_);
    if (node && fn_) fn_(node.get());
}

void CallFuncN::stop() {
    node_.reset();
    ActionInstant::stop();
}

} // namespace qh
