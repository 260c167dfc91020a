// The purchase dialog: the price picture of one paid item, a buy and a close
// button. Buy sends a purchase request to the application side; the reply that
// confirms this dialog's item closes the dialog as a success, the close button
// as a failure. When the closing sequence has ended the dialog runs the buyer's
// success or failure callback, exactly one of them and once, and removes
// itself. It grants nothing itself.
//
// While a request waits for its answer the buy button does nothing, so that a
// payment is never asked twice; the close button still closes the dialog as a
// failure, since the application side may never answer. A confirmation that
// comes before the closing sequence ends still makes it a success; one that
// comes after the dialog has closed reaches nobody who could grant it, so it
// is logged as an error naming the item. The application side answers with a
// map whose "ID" is the item id when the purchase went through and with
// anything else (a map with an empty "ID", no "ID", not a map) when it did
// not, which lets the player buy again or close. A map naming another item is
// not an answer to this request. Once the purchase is confirmed nothing can
// turn it into a failure.
// Depends on engine/layout, engine/bridge, engine/actions and MusicControl.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/ScreenType.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace qh {

class PayInfoLayer : public ScreenLayer {
public:
    /// Tag of the root's child that holds the price picture.
    static constexpr int kPriceHolderTag = 1;

    /// A new dialog (autoreleased), or none when it cannot be allocated; the screen factory builds it.
    static PayInfoLayer* create() { return makeAutoreleased<PayInfoLayer>(); }
    ~PayInfoLayer() override;
    const char* className() const override { return "PayInfoLayer"; }

    /// Binds "OnBuy" and "OnOff".
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;

    /// The price picture of a PayId 2, 4, 6, 7, 8 or 9; "" for any other id.
    static const char* pricePicture(int payId);

    /// Stores the screen that opened the dialog and its ScreenType (the callbacks carry the way back).
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Keeps the manager and listens for the end of its sequences.
    void setAnimationManager(AnimationManager* manager);
    /// Shows the item's price and plays the entrance; both callbacks are required (an assertion).
    /// An id that is not sold is logged: no picture, and buying it does nothing.
    void costById(int payId, CallFunc* success, CallFunc* failure);
    /// The dialog for the PayId built over its owner and added to the running scene; its answer calls
    /// the owner's operation unless the owner has gone by then. None when it cannot be built.
    template <typename Owner>
    static PayInfoLayer* openFor(Owner* owner, int ownerType, int payId, void (Owner::*success)(),
                                 void (Owner::*failure)()) {
        auto* pay = ScreenNavigator::buildAs<PayInfoLayer>(ScreenType::PayInfo,
                                                           {.owner = owner, .ownerType = ownerType});
        if (!pay) return nullptr;
        WeakRef<Owner> self(owner);
        auto answer = [self](void (Owner::*operation)()) {
            return CallFunc::create([self, operation] {
                if (Owner* o = self.get()) (o->*operation)();
            });
        };
        pay->costById(payId, answer(success), answer(failure));
        ScreenNavigator::addLayerToRunningScene(pay);
        return pay;
    }

    /// "OnBuy": sends the purchase request, unless one is waiting or the dialog is closing.
    void onMenuItemBuyClicked(Ref* sender);
    /// "OnOff": closes as a failure, also while a request waits; nothing once the purchase is
    /// confirmed or the dialog is already closing.
    void onMenuItemOffClicked(Ref* sender);
    /// The application side's answer to a purchase request.
    void purchaseResult(Ref* target, const Value& value);
    /// The end of a sequence: after the closing one, the outcome's callback, then the dialog goes,
    /// leaving a watch for the answer to a request still waiting.
    void doAnimationCompleted() override;

    /// The PayId given to costById; 0 before.
    int getPayId() const { return payId_; }
    /// The item id sent for this dialog ("quarryhook.goods_6"); empty for an id that is not sold.
    const std::string& getItemId() const { return itemId_; }
    /// True once a reply has confirmed the purchase.
    bool isSucceeded() const { return succeeded_; }
    /// True from a sent request until its answer.
    bool isPending() const { return pending_; }
    /// True once the closing sequence has started.
    bool isClosing() const { return closing_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PayInfoLayer();

private:
    void runSequence(const char* name);

    ForwardLink forward_;
    bool succeeded_ = false;
    RefPtr<CallFunc> success_;
    RefPtr<CallFunc> failure_;
    int payId_ = 0;
    std::string itemId_;
    bool pending_ = false;
    bool closing_ = false;
    bool finished_ = false;
    bool registered_ = false;
};

} // namespace qh
