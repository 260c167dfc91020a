/*
 * Shows the price of one item, sends its purchase request and runs exactly one of two callbacks
 * once the closing animation has ended. costById must come first, as it sets the item and both
 * callbacks; the animation manager must be set before it for the entrance to play. Buy sends the
 * request and the answer comes back through the bridge to purchaseResult. A confirmed purchase and
 * the Off button both start the closing sequence, whose end in doAnimationCompleted settles the
 * outcome and removes the dialog.
 */
#include "Classes/shell/PayInfoLayer.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/ScreenNavigator.h"
#include "Classes/shell/SoundEffect.h"

#include "engine/actions/CallFunc.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {

constexpr const char* kEntrance = "cx2";
constexpr const char* kClosing = "xiaoshi2";

// Ties a PayId to its price picture. PayId 4 shows p_5, and 6 and 7 share p_7. An id without a row
// counts as not for sale.
struct PayRow {
    int payId;
    const char* picture;
};
// The number in a picture's name is not the PayId.
constexpr PayRow kPayRows[] = {
    {2, asset::picture<"pay/p_2.png">()}, {4, asset::picture<"pay/p_5.png">()}, {6, asset::picture<"pay/p_7.png">()},
    {7, asset::picture<"pay/p_7.png">()}, {8, asset::picture<"pay/p_4.png">()}, {9, asset::picture<"pay/p_14.png">()},
};

void playClick() { SoundEffect::play(SoundEffect::kClick); }

/// Watches for the answer to a request whose dialog has gone. A confirmation then is a payment that
/// nobody granted, so it is logged; the watch ends with the request's answer.
void watchForLateAnswer(const std::string& itemId) {
    // Numbers the watches so that each has a group name of its own, such as one ending in
    // ".late.1". One watch can then end without ending another, and the name differs from the
    // group the dialog's destructor removes.
    static int watches = 0;
    const std::string group = std::string(BridgeMessage::kPaySelectorGroup) + ".late." + std::to_string(++watches);
    auto onAnswer = [itemId, group](Ref*, const Value& value) {
        const Value& id = value[BridgeMessage::kIdKey];
        // Checked first because the id is read as a string only when it is one.
        const bool named = value.type() == Value::Type::Map && id.type() == Value::Type::String;
        // Keeps the watch open for its own item. An empty id, meaning not bought, or a malformed
        // answer passes this line and ends the watch.
        if (named && !id.asString().empty() && id.asString() != itemId) return; // another item's answer
        if (named && id.asString() == itemId) {
            Log::error("PayInfoLayer: the purchase of \"%s\" was confirmed after its dialog had closed; nothing "
                       "was granted",
                       itemId.c_str());
        }
        Bridge::shared().removeGroup(group);
    };
    // No target is given, as the dialog is about to go; the handler works only from its copies of
    // the item id and group.
    Bridge::shared().registerCallback(BridgeMessage::kPurchaseResultSelector, group, onAnswer, nullptr);
}

} // namespace

PayInfoLayer::PayInfoLayer() = default;

PayInfoLayer::~PayInfoLayer() {
    keepAnimationManager(nullptr);
    Log::debug("PayInfoLayer::~PayInfoLayer");
    // No reply may reach a freed dialog.
    Bridge::shared().removeGroup(BridgeMessage::kPaySelectorGroup);
}

MenuItem::Callback PayInfoLayer::resolveMenuSelector(const std::string& name) {
    if (name == "OnBuy") return [this](Ref* sender) { onMenuItemBuyClicked(sender); };
    if (name == "OnOff") return [this](Ref* sender) { onMenuItemOffClicked(sender); };
    return {};
}

// The empty string, rather than null, marks an unknown id, so costById can test the first
// character directly.
const char* PayInfoLayer::pricePicture(int payId) {
    for (const PayRow& row : kPayRows) {
        if (row.payId == payId) return row.picture;
    }
    return "";
}

void PayInfoLayer::setForwardLayer(ScreenLayer* owner, int type) { forward_ = {owner, type}; }

void PayInfoLayer::setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }

void PayInfoLayer::costById(int payId, CallFunc* success, CallFunc* failure) {
    QH_ASSERT(success, "PayInfoLayer::costById needs _success");
    QH_ASSERT(failure, "PayInfoLayer::costById needs _false");
    // Also holds where the assertions above do not stop the program: without both callbacks the
    // dialog stores nothing and plays no entrance.
    if (!success || !failure) return;
    payId_ = payId;
    success_ = success;
    failure_ = failure;
    const char* picture = pricePicture(payId);
    if (*picture) {
        itemId_ = BridgeMessage::itemId(payId);
        if (Node* holder = getChildByTag(kPriceHolderTag)) holder->addChild(Sprite::create(picture));
        else Log::error("PayInfoLayer::costById  the layout has no price holder (tag %d)", kPriceHolderTag);
    } else {
        // An empty item id is the mark on which Buy refuses to send. The entrance still plays, so
        // the player can close the dialog with Off.
        itemId_.clear();
        Log::error("Quarryhook2 PayInfoLayer costById  _payId = %d  not a paid item", payId);
    }
    runSequence(kEntrance);
}

void PayInfoLayer::onMenuItemBuyClicked(Ref*) {
    // One request at a time, and none once closing has begun; a refused or malformed answer clears
    // pending_ and allows another try.
    if (pending_ || closing_ || finished_) return;
    if (itemId_.empty()) {
        Log::error("Quarryhook2 PayInfoLayer onMenuItemBuyClicked  _payId = %d  not a paid item; nothing sent", payId_);
        return;
    }
    playClick();
    Bridge& bridge = Bridge::shared();
    // One registration per dialog: every registration would get its own copy of each reply.
    if (!registered_) {
        registered_ = true;
        bridge.registerCallback(
            BridgeMessage::kPurchaseResultSelector, BridgeMessage::kPaySelectorGroup,
            [](Ref* target, const Value& value) {
                // The cast yields null for a target of another type, and the reply is then
                // dropped.
                if (auto* dialog = dynamic_cast<PayInfoLayer*>(target)) dialog->purchaseResult(target, value);
            },
            this);
    }
    // Set before sending: a reply delivered during send clears it, and setting it afterwards would
    // leave Buy blocked.
    pending_ = true;
    ValueMap request;
    request[BridgeMessage::kInAppTypeKey] = itemId_;
    bridge.send(BridgeMessage::kPurchase, Value(std::move(request)));
}

void PayInfoLayer::onMenuItemOffClicked(Ref*) {
    // pending_ is not tested, so the player may leave while a request is open;
    // doAnimationCompleted deals with its answer.
    if (succeeded_ || closing_ || finished_) return;
    playClick();
    succeeded_ = false;
    closing_ = true;
    runSequence(kClosing);
}

void PayInfoLayer::purchaseResult(Ref*, const Value& value) {
    // After the outcome has been settled no answer can change it. Before that, a matching one
    // counts even during the closing animation that Off started, and turns the outcome into
    // success.
    if (finished_) return;
    const Value& id = value[BridgeMessage::kIdKey];
    if (value.type() != Value::Type::Map || id.type() != Value::Type::String) {
        // Still an answer: the request is over and the player may buy again or close.
        Log::error("PayInfoLayer::purchaseResult  the answer for \"%s\" is not a map with a string \"%s\"; not bought",
                   itemId_.c_str(), BridgeMessage::kIdKey);
        pending_ = false;
        return;
    }
    const std::string answered = id.asString();
    if (answered.empty()) {
        Log::debug("PayInfoLayer::purchaseResult  \"%s\" was not bought", itemId_.c_str());
        pending_ = false;
        return;
    }
    // pending_ stays true here, because the request for this dialog's own item is still
    // unanswered.
    if (answered != itemId_) {
        Log::debug("PayInfoLayer::purchaseResult  the answer for \"%s\" is not for \"%s\"; ignored", answered.c_str(),
                   itemId_.c_str());
        return;
    }
    pending_ = false;
    // A repeated confirmation must not start the closing sequence again.
    if (succeeded_) return;
    succeeded_ = true;
    closing_ = true;
    runSequence(kClosing);
}

void PayInfoLayer::doAnimationCompleted() {
    // The entrance also ends here, so the name is compared; only the end of "xiaoshi2" settles the
    // purchase.
    if (finished_ || !animationManager_ || animationManager_->getLastCompletedSequenceName() != kClosing) return;
    finished_ = true;
    // True only when the dialog was closed by Off with no answer yet, so a later confirmation is
    // at least logged.
    if (pending_) watchForLateAnswer(itemId_);
    // Both callbacks move into locals, which keep the chosen one alive while it runs and leave the
    // dialog holding neither.
    RefPtr<CallFunc> success = std::move(success_);
    RefPtr<CallFunc> failure = std::move(failure_);
    success_.reset();
    failure_.reset();
    CallFunc* outcome = succeeded_ ? success.get() : failure.get();
    if (outcome) outcome->execute();
    // Comes after the callback, so the outcome is delivered while the dialog is still in the
    // scene.
    ScreenNavigator::removeLayerToRunningScene(this);
}

void PayInfoLayer::runSequence(const char* name) {
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(name);
    else Log::error("PayInfoLayer: no animation manager to play \"%s\"", name);
}

} // namespace qh
