// A payment holder kept beside the purchase dialog: three callback slots and
// operations that run and empty them. Nothing in the game creates it, fills its
// slots or calls it; every purchase goes through PayInfoLayer. Depends on
// engine/actions and engine/base.
#pragma once

#include "engine/base/Ref.h"

namespace qh {

class CallFunc;

class PayService : public Ref {
public:
    /// The one holder, made on first use and never freed.
    static PayService* getInstance();

    /// Requires the success callback (an assertion); stores neither callback.
    static void pay(int payId, bool confirm, CallFunc* success, CallFunc* failure);

    /// Runs the success slot's callback, then empties the success and the failure slot.
    void callSuccessFc();
    /// Runs the failure slot's callback, then empties the success and the failure slot.
    void callfailFc();
    /// Runs the exit slot's callback, then empties it.
    void callOnConfirmExitFc();
    /// Does nothing.
    void exitGame(CallFunc* callback) {}
    /// Does nothing.
    void getMoreGames() {}
    /// Always true.
    bool isMusicEnabled() const { return true; }

    /// Whether each slot holds a callback.
    static bool hasSuccessFc() { return successFc_ != nullptr; }
    static bool hasFailFc() { return failFc_ != nullptr; }
    /// Empties the three slots without running their callbacks.
    static void clearSlots();

private:
    PayService() = default;

    static RefPtr<CallFunc> successFc_;
    static RefPtr<CallFunc> failFc_;
    static RefPtr<CallFunc> onConfirmExitFc_;
};

} // namespace qh
