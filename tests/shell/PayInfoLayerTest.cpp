// The purchase dialog: its price pictures, the request it sends, what each kind
// of reply does, the buttons while a request waits, and the races between the
// close button, the closing sequence and a confirmation: a confirmed payment is
// reported once as a success and never as a failure.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/SoundEffect.h"
#include "Classes/shop/Shop.h"
#include "DialogsFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// An empty itemId gives the map that the later tests send as a decline, so this one helper builds
// both a confirmation and a refusal.
Value confirmation(const std::string& itemId) {
    ValueMap reply;
    reply[BridgeMessage::kIdKey] = itemId;
    return Value(std::move(reply));
}

// GoogleTest builds a new fixture for each test, so the two counters start at zero there. Inside a
// loop over cases they keep adding up unless the test resets them.
class PayInfoLayerTest : public DialogsTest {
protected:
    /// Opens the dialog over a shop as the buyers do: block, build, callbacks, costById, add. The
    /// dialog frees itself when it closes, so tests observe it weakly.
    WeakRef<PayInfoLayer> open(int payId) {
        Shop* shop = showOwner<Shop>();
        shop->setBackGround2(true);
        PayInfoLayer* pay = holder().getPayInfoLayer(shop, ScreenType::Shop);
        // A fatal ASSERT cannot be used in a function that returns a value, hence the EXPECT
        // followed by an explicit return of an empty reference.
        EXPECT_NE(pay, nullptr);
        if (!pay) return nullptr;
        // The callbacks only count, so a test can tell a double report from a single one, which a
        // flag would hide.
        pay->costById(payId, CallFunc::create([this] { ++successes_; }), CallFunc::create([this] { ++failures_; }));
        holder().addLayerToRunningScene(pay);
        host().step(25); // past the entrance
        return pay;
    }
    // Finds a menu item by the picture of its normal image. The search covers the whole host; pay
    // is merely tested for life, so with two dialogs open the result need not belong to pay. A
    // later match overwrites an earlier one. The result is null when the dialog is gone or no item
    // shows the picture, and press() then fails the test.
    MenuItem* button(const WeakRef<PayInfoLayer>& pay, const std::string& picture) {
        MenuItem* found = nullptr;
        if (!pay) return nullptr;
        host().findAll([&](Node* n) {
            auto* item = dynamic_cast<MenuItemImage*>(n);
            auto* image = item ? dynamic_cast<Sprite*>(item->getNormalImage()) : nullptr;
            if (image && image->getPictureName() == picture) found = item;
            return false;
        });
        return found;
    }
    void buy(const WeakRef<PayInfoLayer>& pay) { press(button(pay, "pay/p_goumai1.png")); }
    void close(const WeakRef<PayInfoLayer>& pay) { press(button(pay, "tips/t_guanbi1.png")); }
    void press(MenuItem* item) {
        // A fatal failure here leaves press() alone; the calling test runs on.
        ASSERT_NE(item, nullptr);
        host().tap(centreOf(item));
        host().step(2);
    }
    // Scripts the answer that later requests receive, so it is called before buy(). A second call
    // replaces the first answer. The reply() helper below instead sends one message at once,
    // whether or not a request is waiting.
    void answerPurchasesWith(const Value& reply) {
        host().bridge().answerWith(BridgeMessage::kPurchase, BridgeMessage::kPurchaseResultSelector, reply);
    }
    void reply(const Value& value) { host().bridge().reply(BridgeMessage::kPurchaseResultSelector, value); }
    int purchases() { return host().bridge().count(BridgeMessage::kPurchase); }
    int clicks() {
        int n = 0;
        // Adds 1 for a click effect and 0 for other calls. The count runs from the last
        // clearCalls(), so a test clears first to isolate one press.
        for (const AudioCall& call : host().audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(SoundEffect::kClick);
        return n;
    }

    /// The dialog, which must still be alive.
    static PayInfoLayer* live(const WeakRef<PayInfoLayer>& pay) {
        // Throwing ends the test with a readable failure, where a null pointer would crash the
        // whole run.
        if (!pay) throw std::runtime_error("the purchase dialog is gone");
        return pay.get();
    }

    int successes_ = 0;
    int failures_ = 0;
};

TEST_F(PayInfoLayerTest, EachPaidItemShowsItsPricePicture) {
    // Items 6 and 7 share a picture, so the picture alone cannot tell them apart; the item ID
    // checked at the end of the loop can.
    const std::vector<std::pair<int, const char*>> items = {{2, "pay/p_2.png"}, {4, "pay/p_5.png"},
                                                            {6, "pay/p_7.png"}, {7, "pay/p_7.png"},
                                                            {8, "pay/p_4.png"}, {9, "pay/p_14.png"}};
    for (auto [payId, picture] : items) {
        SCOPED_TRACE(payId);
        WeakRef<PayInfoLayer> pay = open(payId);
        Node* holderNode = live(pay)->getChildByTag(PayInfoLayer::kPriceHolderTag);
        ASSERT_NE(holderNode, nullptr);
        // Fatal, because the next check reads child 0 without testing that it exists.
        ASSERT_EQ(holderNode->getChildrenCount(), 1u);
        EXPECT_EQ(dynamic_cast<Sprite*>(holderNode->getChildren()[0])->getPictureName(), picture);
        EXPECT_EQ(live(pay)->getItemId(), "quarryhook.goods_" + std::to_string(payId));
    }
}

TEST_F(PayInfoLayerTest, AnItemNotSoldIsLoggedShowsNoPriceAndCannotBeBought) {
    // 1, 3 and 5 are gaps between the sold items, 0 and 10 lie just outside them, and -7 is
    // negative.
    for (int payId : {0, 1, 3, 5, 10, -7}) {
        SCOPED_TRACE(payId);
        // Created before open(), since costById logs its error while the dialog is being opened.
        LogCapture log;
        WeakRef<PayInfoLayer> pay = open(payId);
        EXPECT_EQ(log.countErrors("Quarryhook2 PayInfoLayer costById  _payId = " + std::to_string(payId) +
                                  "  not a paid item"),
                  1);
        EXPECT_EQ(live(pay)->getChildByTag(PayInfoLayer::kPriceHolderTag)->getChildrenCount(), 0u);
        // press() requires the button to exist, so this also shows that the buy button is still
        // there and merely sends nothing.
        buy(pay);
        EXPECT_EQ(purchases(), 0);
        close(pay);
        host().step(30);
        EXPECT_FALSE(isShown<PayInfoLayer>());
    }
    // The counters are not reset in the loop: six unsold items, each closed once, give six
    // failures.
    EXPECT_EQ(failures_, 6);
    EXPECT_EQ(successes_, 0);
}

TEST_F(PayInfoLayerTest, BuySendsOneRequestForTheItemWithAClick) {
    WeakRef<PayInfoLayer> pay = open(8);
    // Drops the sounds of the opening, so that the click counted below belongs to the buy button.
    host().audio().clearCalls();
    buy(pay);
    ASSERT_EQ(purchases(), 1);
    Value sent = host().bridge().last(BridgeMessage::kPurchase);
    ASSERT_EQ(sent.type(), Value::Type::Map);
    EXPECT_EQ(sent.asMap().size(), 1u);
    EXPECT_EQ(sent[BridgeMessage::kInAppTypeKey].asString(), "quarryhook.goods_8");
    EXPECT_EQ(clicks(), 1);
    // No answer was scripted, so the request is still waiting two frames after the tap.
    EXPECT_TRUE(live(pay)->isPending());
}

struct ReplyCase {
    // Printed by SCOPED_TRACE, to tell which case failed.
    const char* name;
    /// The application side's answer to the request, or none at all.
    std::optional<Value> reply;
    bool confirms;
    /// Whether the request counts as answered (the buttons work again).
    bool answers;
    /// Whether the answer is malformed, which is logged as an error.
    bool malformed = false;
};

TEST_F(PayInfoLayerTest, EachKindOfReplyHasItsOutcome) {
    ValueMap declined;
    declined[BridgeMessage::kIdKey] = "";
    declined["result"] = "declined";
    ValueMap withoutId;
    withoutId["result"] = "cancelled";
    ValueMap numericId;
    // The number 6 belongs to the right item but has the wrong type, so it must not pass as a
    // confirmation.
    numericId[BridgeMessage::kIdKey] = 6;
    // An ID that names something else leaves the request waiting, as silence does, while an empty
    // or malformed answer ends it without a purchase. No reply is nullopt, which differs from
    // Value(), a reply that holds nothing.
    const ReplyCase cases[] = {
        {"confirmed with the right ID", confirmation("quarryhook.goods_6"), true, true},
        {"the ID of another item", confirmation("quarryhook.goods_4"), false, false},
        {"an ID of another format", confirmation("goods_6"), false, false},
        {"declined: an empty ID", Value(declined), false, true},
        {"a map without ID", Value(withoutId), false, true, true},
        {"an ID that is not a string", Value(numericId), false, true, true},
        {"not a map: the item id as a string", Value("quarryhook.goods_6"), false, true, true},
        {"an empty value", Value(), false, true, true},
        {"no reply", std::nullopt, false, false},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        successes_ = failures_ = 0;
        // Without these two calls the previous case's scripted answer would also serve the "no
        // reply" case, and its request would be counted in this one.
        host().bridge().forget(BridgeMessage::kPurchase);
        host().bridge().clearMessages();
        if (c.reply) answerPurchasesWith(*c.reply);
        WeakRef<PayInfoLayer> pay = open(6);
        LogCapture log;
        buy(pay);
        host().step(40);
        EXPECT_EQ(log.countErrors("PayInfoLayer::purchaseResult"), c.malformed ? 1 : 0);
        if (c.confirms) {
            EXPECT_FALSE(isShown<PayInfoLayer>());
            EXPECT_EQ(successes_, 1);
            EXPECT_EQ(failures_, 0);
            // The confirmed dialog has freed itself, so live(pay) below would throw.
            continue;
        }
        EXPECT_TRUE(isShown<PayInfoLayer>()) << "the dialog stays open";
        EXPECT_EQ(live(pay)->isPending(), !c.answers);
        if (!c.answers) {
            buy(pay);
            EXPECT_EQ(purchases(), 1) << "no second request while one waits";
        }
        close(pay);
        host().step(40);
        EXPECT_FALSE(isShown<PayInfoLayer>()) << "the close button works, answered or not";
        EXPECT_EQ(successes_, 0);
        // The refusal itself reports nothing. The single failure comes from closing the dialog, so
        // a player who is declined can still try again first.
        EXPECT_EQ(failures_, 1);
    }
}

TEST_F(PayInfoLayerTest, WhileARequestWaitsBuyDoesNothingAndCloseClosesAsAFailure) {
    WeakRef<PayInfoLayer> pay = open(9);
    buy(pay);
    // Forgets the first press's click, so zero below means that the ignored second press is silent
    // as well.
    host().audio().clearCalls();
    buy(pay);
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(clicks(), 0);
    close(pay);
    EXPECT_EQ(clicks(), 1);
    // The two frames that press() runs are too few to end the closing, so the dialog can still be
    // asked.
    ASSERT_TRUE(live(pay)->isClosing());
    host().step(60);
    EXPECT_FALSE(isShown<PayInfoLayer>());
    EXPECT_EQ(successes_, 0);
    EXPECT_EQ(failures_, 1);
}

TEST_F(PayInfoLayerTest, AnAnswerToARequestLeftWaitingByTheCloseButton) {
    struct Case {
        const char* name;
        int frameOfReply; ///< after the close button; the closing takes about 20 frames
        Value reply;
        bool success;
        bool loggedLate;
    } cases[] = {
        {"a confirmation during the closing", 5, confirmation("quarryhook.goods_6"), true, false},
        {"a confirmation after the dialog went", 60, confirmation("quarryhook.goods_6"), false, true},
        {"a decline after the dialog went", 60, confirmation(""), false, false},
        {"another item's confirmation after it went", 60, confirmation("quarryhook.goods_4"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No answer is scripted in this test, so the request is still waiting when the close
        // button is pressed.
        successes_ = failures_ = 0;
        WeakRef<PayInfoLayer> pay = open(6);
        buy(pay);
        close(pay);
        host().step(c.frameOfReply);
        LogCapture log;
        reply(c.reply);
        host().step(60);
        EXPECT_FALSE(isShown<PayInfoLayer>());
        // Exactly one of the callbacks runs in each case. A confirmation at frame 5 still turns
        // the closing into a success; at frame 60 the failure has been reported, and the
        // confirmation is only logged.
        EXPECT_EQ(successes_, c.success ? 1 : 0);
        EXPECT_EQ(failures_, c.success ? 0 : 1);
        EXPECT_EQ(log.countErrors("the purchase of \"quarryhook.goods_6\" was confirmed after its dialog had closed"),
                  c.loggedLate ? 1 : 0);
        // The watch ends with the request's answer.
        log.clear();
        reply(confirmation("quarryhook.goods_6"));
        host().step(2);
        // A success, a late confirmation or a decline has ended the watch, so this extra
        // confirmation logs nothing. Another item's confirmation did not answer the request, so
        // the watch is still on and logs one error.
        EXPECT_EQ(log.errors().size(), (c.success || c.loggedLate || c.reply == confirmation("")) ? 0u : 1u);
    }
}

TEST_F(PayInfoLayerTest, AfterADeclineThePlayerMayBuyAgain) {
    answerPurchasesWith(confirmation(""));
    WeakRef<PayInfoLayer> pay = open(4);
    buy(pay);
    host().step(5);
    EXPECT_FALSE(live(pay)->isPending());
    // Replaces the scripted decline, so the second request is confirmed.
    answerPurchasesWith(confirmation("quarryhook.goods_4"));
    buy(pay);
    host().step(40);
    EXPECT_EQ(purchases(), 2);
    EXPECT_EQ(successes_, 1);
    // The decline in between was not reported as a failure.
    EXPECT_EQ(failures_, 0);
}

TEST_F(PayInfoLayerTest, AConfirmationDuringTheClosingOfTheCloseButtonTurnsItIntoOneSuccess) {
    // The decline ends the request before the close button is pressed, so the confirmation sent
    // later arrives while no request is waiting.
    answerPurchasesWith(confirmation(""));
    WeakRef<PayInfoLayer> pay = open(6);
    buy(pay);
    host().step(5);
    close(pay);
    ASSERT_TRUE(live(pay)->isClosing());
    host().step(5); // "xiaoshi2" is running
    ASSERT_TRUE(isShown<PayInfoLayer>());
    reply(confirmation("quarryhook.goods_6"));
    // The second copy arrives in the same frame and must not add a success.
    reply(confirmation("quarryhook.goods_6"));
    host().step(60);
    EXPECT_FALSE(isShown<PayInfoLayer>());
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(failures_, 0);
    reply(confirmation("quarryhook.goods_6")); // reaches no dialog
    host().step(5);
    EXPECT_EQ(successes_, 1);
}

TEST_F(PayInfoLayerTest, RepeatedConfirmationsNeitherHoldTheDialogNorGrantTwice) {
    answerPurchasesWith(confirmation("quarryhook.goods_8"));
    WeakRef<PayInfoLayer> pay = open(8);
    buy(pay);
    int frames = 0;
    // Stops when the dialog frees itself. The limit of 120 keeps the test from hanging if the
    // repeated replies held the dialog open.
    while (pay && frames < 120) {
        reply(confirmation("quarryhook.goods_8"));
        host().step(1);
        ++frames;
    }
    EXPECT_LE(frames, 25) << "the closing is not restarted by each copy";
    // These copies arrive after the dialog has gone and must not reach the success callback again.
    for (int i = 0; i < 5; ++i) {
        reply(confirmation("quarryhook.goods_8"));
        host().step(1);
    }
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(failures_, 0);
}

TEST_F(PayInfoLayerTest, TheCloseButtonDuringAConfirmedClosingChangesNothing) {
    answerPurchasesWith(confirmation("quarryhook.goods_7"));
    WeakRef<PayInfoLayer> pay = open(7);
    buy(pay);
    ASSERT_TRUE(live(pay)->isSucceeded());
    host().step(3);
    // Both buttons are still found during the closing, since press() would fail otherwise, but
    // neither adds a callback or a request.
    close(pay);
    buy(pay);
    host().step(60);
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(purchases(), 1);
}

TEST_F(PayInfoLayerTest, TheCallbackRunsWhileTheDialogIsInTheSceneThenItGoesAndForgetsTheBridge) {
    answerPurchasesWith(confirmation("quarryhook.goods_2"));
    Shop* shop = showOwner<Shop>();
    // Built by hand instead of through open(), because the success callback has to ask this very
    // dialog whether it is in the scene.
    PayInfoLayer* pay = holder().getPayInfoLayer(shop, ScreenType::Shop);
    bool inScene = false;
    pay->costById(2, CallFunc::create([&] { inScene = pay->isRunning(); }), CallFunc::create([] {}));
    holder().addLayerToRunningScene(pay);
    host().step(25);
    buy(pay);
    // Starts after the purchase and before the closing ends, so it catches the line that the
    // destructor logs.
    LogCapture log;
    host().step(40);
    EXPECT_TRUE(inScene);
    EXPECT_EQ(log.count("PayInfoLayer::~PayInfoLayer"), 1);
    // A callback left registered could be called for a dialog that no longer exists.
    EXPECT_EQ(Bridge::shared().callbackCount(), 0u);
}

TEST_F(PayInfoLayerTest, BothCallbacksAreRequired) {
    Shop* shop = showOwner<Shop>();
    PayInfoLayer* pay = holder().getPayInfoLayer(shop, ScreenType::Shop);
    // Records failed assertions so that the test can go on after them. The count adds up: 1 after
    // the missing success callback, 2 after the missing failure callback.
    AssertCapture asserts;
    pay->costById(6, nullptr, CallFunc::create([] {}));
    EXPECT_EQ(asserts.failures(), 1);
    EXPECT_NE(std::string(asserts.lastMessage()).find("_success"), std::string::npos);
    pay->costById(6, CallFunc::create([] {}), nullptr);
    EXPECT_EQ(asserts.failures(), 2);
    EXPECT_NE(std::string(asserts.lastMessage()).find("_false"), std::string::npos);
}

} // namespace
} // namespace qh
