/*
 * Keeps three static callback slots and runs them on demand, while pay only asserts its success
 * callback and stores nothing. Success and failure are alternatives, so running either one empties
 * both slots. The slots are emptied before the callback executes, so a callback that looks at them
 * finds them already empty.
 */
#include "Classes/shell/PayService.h"

#include "engine/actions/CallFunc.h"
#include "engine/base/Assert.h"

#include <new>

namespace qh {

RefPtr<CallFunc> PayService::successFc_;
RefPtr<CallFunc> PayService::failFc_;
RefPtr<CallFunc> PayService::onConfirmExitFc_;

PayService* PayService::getInstance() {
    // Never released: the one reference is kept for the life of the process.
    static PayService* instance = new (std::nothrow) PayService();
    return instance;
}

void PayService::pay(int, bool, CallFunc* success, CallFunc*) { QH_ASSERT(success, "PayService::pay needs successFc"); }

void PayService::callSuccessFc() {
    QH_ASSERT(successFc_, "PayService::callSuccessFc needs successFc");
    // The local reference keeps the callback alive until execute returns, although its slot is
    // already empty by then.
    RefPtr<CallFunc> callback = std::move(successFc_);
    successFc_.reset();
    failFc_.reset();
    if (callback) callback->execute();
}

void PayService::callfailFc() {
    QH_ASSERT(failFc_, "PayService::callfailFc needs failFc");
    RefPtr<CallFunc> callback = std::move(failFc_);
    successFc_.reset();
    failFc_.reset();
    if (callback) callback->execute();
}

void PayService::callOnConfirmExitFc() {
    QH_ASSERT(onConfirmExitFc_, "PayService::callOnConfirmExitFc needs onConfirmExitFc");
    RefPtr<CallFunc> callback = std::move(onConfirmExitFc_);
    onConfirmExitFc_.reset();
    if (callback) callback->execute();
}

void PayService::clearSlots() {
    successFc_.reset();
    failFc_.reset();
    onConfirmExitFc_.reset();
}

} // namespace qh
