/*
 * Stores a function and calls it on update(), whatever the progress; an empty function is skipped.
 */
#include "engine/actions/CallFunc.h"

namespace qh {

CallFunc* CallFunc::create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }

CallFunc::CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

void CallFunc::execute() {
    if (fn_) fn_();
}

void CallFunc::update(float t) { execute(); }

} // namespace qh
