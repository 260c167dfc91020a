#include "engine/actions/CallFunc.h"

namespace qh {

CallFunc* CallFunc::create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }

CallFunc::CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

void CallFunc::update(float t) {
    if (fn_) fn_();
}

} // namespace qh
