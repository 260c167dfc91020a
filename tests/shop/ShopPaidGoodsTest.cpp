// The shop's money goods: each goes to the purchase dialog unless what it
// grants could not be kept, and only an approved purchase grants anything.
#include <string>

#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "ShopFixture.h"

namespace qh {
namespace {

// Walks the shop's money goods through every answer they can get, with purchases carried by the
// scripted bridge instead of a real store. The first test sets a held count, taps a cell and
// checks which layer comes up, then closes it and checks that nothing was sent or granted. The
// second follows goods 8 through approval and refusal, comparing the counts in memory, in the
// store and on screen. Both set their counts anew in each pass, because the player outlives the
// shops.
constexpr int kIngots = 1, kBomb = 2, kPotion = 3, kHourglass = 4, kBuddhaLight = 6, kMeat = 8;

TEST_F(ShopTest, PaidGoodsAreRefusedBeforeAnyPaymentWhenTheirGrantCouldNotBeKept) {
    // Each outcome shows as a different layer: Dialog as PayInfoLayer, BuddhaHeld as PromptLayer,
    // and the two full ones as InterimPromptLayer told apart by its prompt type.
    enum class Outcome { Dialog, BuddhaHeld, PropsFull, FoodFull };
    struct Case {
        const char* what;
        int payId;
        int propId;
        // The counts sit on either side of a limit. Goods 8 adds 5 bombs, so 94 + 5 = 99 still
        // fits, while 95 + 5 = 100 does not.
        int held;
        Outcome outcome;
    } cases[] = {
        {"Buddha light, none held", 4, kBuddhaLight, 0, Outcome::Dialog},
        {"Buddha light, one held", 4, kBuddhaLight, 1, Outcome::BuddhaHeld},
        {"Buddha light, two held", 4, kBuddhaLight, 2, Outcome::BuddhaHeld},
        {"meat that still fits", 6, kMeat, 99989, Outcome::Dialog},
        {"meat that would pass its cap", 6, kMeat, 99990, Outcome::FoodFull},
        {"bombs that still fit", 8, kBomb, 94, Outcome::Dialog},
        {"bombs that would pass their cap", 8, kBomb, 95, Outcome::PropsFull},
        {"potions that would pass their cap", 8, kPotion, 99, Outcome::PropsFull},
        {"hourglasses that would pass their cap", 8, kHourglass, 97, Outcome::PropsFull},
        {"ingots only", 9, kIngots, 2000000, Outcome::Dialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.propId, c.held);
        Shop* shop = preGameShop();
        ASSERT_NE(shop, nullptr);
        // The bridge counts over all the cases, so only the difference from this point tells
        // whether this case sent a request.
        const int requests = host().bridge().count(BridgeMessage::kPurchase);
        choose(shop, c.payId, true);
        EXPECT_TRUE(shop->isBlocked());
        auto* pay = find<PayInfoLayer>();
        auto* note = find<InterimPromptLayer>();
        auto* prompt = find<PromptLayer>();
        EXPECT_EQ(pay != nullptr, c.outcome == Outcome::Dialog);
        EXPECT_EQ(prompt != nullptr, c.outcome == Outcome::BuddhaHeld);
        if (c.outcome == Outcome::PropsFull || c.outcome == Outcome::FoodFull) {
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->getPromptType(),
                      c.outcome == Outcome::PropsFull ? InterimPromptLayer::kPropsFull : InterimPromptLayer::kFoodFull);
        } else {
            EXPECT_EQ(note, nullptr);
        }
        // The dialog and the prompt wait for an answer and are closed by their off handler; the
        // full notice ends by itself while the frames run.
        if (pay) {
            EXPECT_EQ(pay->getPayId(), c.payId);
            pay->onMenuItemOffClicked(nullptr);
        }
        if (prompt) prompt->onMenuItemOffClicked(nullptr);
        stepUntil([&] { return !find<PayInfoLayer>() && !find<InterimPromptLayer>() && !find<PromptLayer>(); });
        EXPECT_EQ(host().bridge().count(BridgeMessage::kPurchase), requests) << "nothing was sent to be paid";
        EXPECT_EQ(player().getPropNum(c.propId), c.held);
        EXPECT_FALSE(shop->isBlocked());
        // -1 means that no goods are selected, so the next tap on a cell starts afresh.
        EXPECT_EQ(shop->getSelectId(), -1);
    }
}

TEST_F(ShopTest, AnApprovedPurchaseGrantsAtOnceAndADeclinedOneGrantsNothing) {
    for (bool approved : {true, false}) {
        SCOPED_TRACE(approved ? "approved" : "declined");
        // Needed in each pass: the approved one leaves 5100 ingots and 12 of each prop behind.
        hold(kIngots, 100);
        for (int prop : {kBomb, kPotion, kHourglass}) hold(prop, 7);
        Shop* shop = preGameShop();
        if (approved) {
            // The reply must be queued before Buy is pressed, since it answers the request which
            // that press sends. It names item 8, the goods chosen below.
            ValueMap reply;
            reply[BridgeMessage::kIdKey] = BridgeMessage::itemId(8);
            host().bridge().answerWith(BridgeMessage::kPurchase, BridgeMessage::kPurchaseResultSelector,
                                       Value(std::move(reply)));
        }
        choose(shop, 8, true);
        auto* pay = find<PayInfoLayer>();
        ASSERT_NE(pay, nullptr);
        const int failedSounds = effects(5);
        approved ? pay->onMenuItemBuyClicked(nullptr) : pay->onMenuItemOffClicked(nullptr);
        stepUntil([&] { return !find<PayInfoLayer>(); });

        // One purchase of goods 8 adds 5 to each of the three props and 5000 ingots: 7 becomes 12
        // and 100 becomes 5100.
        const int each = approved ? 12 : 7;
        EXPECT_EQ(player().getPropNum(kIngots), approved ? 5100 : 100);
        EXPECT_EQ(shop->getIngotLabel()->getString(), approved ? "5100" : "100");
        for (int prop : {kBomb, kPotion, kHourglass}) {
            EXPECT_EQ(savedProp(prop), each);
            EXPECT_EQ(cell(shop, prop, false)->getNum()->getString(), std::to_string(each)) << "shown at once";
        }
        if (approved) {
            auto* note = find<InterimPromptLayer>();
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->getPromptType(), InterimPromptLayer::kBought);
            EXPECT_TRUE(shop->isBlocked()) << "dimmed until the notice ends";
            stepUntil([&] { return !find<InterimPromptLayer>(); });
        } else {
            EXPECT_EQ(effects(5), failedSounds + 1);
        }
        EXPECT_FALSE(shop->isBlocked());
        // Start plays effect 18 after a purchase in this shop and 19 otherwise. Each pass opens a
        // new shop, so the approved pass doesn't colour the declined one.
        const int boughtStarts = effects(18), plainStarts = effects(19);
        pressStart(shop);
        EXPECT_EQ(effects(18), boughtStarts + (approved ? 1 : 0)) << "the start after buying";
        EXPECT_EQ(effects(19), plainStarts + (approved ? 0 : 1));
    }
}

} // namespace
} // namespace qh
