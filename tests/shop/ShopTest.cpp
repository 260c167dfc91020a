// The shop's ingot goods: each sells at its price while fewer than its cap are
// held, the detail panel stays open for the next purchase, and every return
// to the shop redraws the player's ingots.
#include <string>

#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/Prop.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "ShopFixture.h"

namespace qh {
namespace {

// Buys ingot goods through the detail panel and checks that the player, the store, the cells and
// the panel agree afterwards. Tapping a cell opens the panel and turns the cells off; pressing Buy
// brings up a notice or a prompt, which holds the panel's own buttons until it is gone. The other
// tests check that closing the panel frees the cells, and that coming back from another screen
// redraws the ingots. Counts are set before each shop opens, because the player is shared between
// the cases.
constexpr int kIngots = 1;

TEST_F(ShopTest, IngotGoodsSellAtTheirPricesWhileBelowTheirCaps) {
    // Bought, TooFewIngots and Full all show an InterimPromptLayer and differ in its prompt type;
    // AimLineHeld shows a PromptLayer instead.
    enum class Outcome { Bought, TooFewIngots, Full, AimLineHeld };
    struct Case {
        const char* what;
        int propId;
        int price;
        int ingots;
        // The limit applies to the count before buying: 98 bombs sell and become 99, while 99 are
        // refused. The aim line is refused from the first one held.
        int held;
        Outcome outcome;
    } cases[] = {
        {"hourglass for exactly its price", 4, 500, 500, 0, Outcome::Bought},
        {"bomb for exactly its price", 2, 50, 50, 3, Outcome::Bought},
        {"potion for exactly its price", 3, 300, 300, 0, Outcome::Bought},
        {"aim line for exactly its price", 5, 150, 150, 0, Outcome::Bought},
        {"hourglass one ingot short", 4, 500, 499, 0, Outcome::TooFewIngots},
        {"bomb one ingot short", 2, 50, 49, 0, Outcome::TooFewIngots},
        {"98 bombs become 99", 2, 50, 1000, 98, Outcome::Bought},
        {"99 bombs are full", 2, 50, 1000, 99, Outcome::Full},
        {"more potions than a cell shows", 3, 300, 1000, 150, Outcome::Full},
        {"an aim line already held", 5, 150, 1000, 1, Outcome::AimLineHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked first, so a changed price fails here by name and not as a puzzling ingot count
        // further down.
        EXPECT_EQ(Prop::getPrice(c.propId), c.price);
        hold(kIngots, c.ingots);
        hold(c.propId, c.held);
        Shop* shop = preGameShop();
        ASSERT_NE(shop, nullptr);
        choose(shop, c.propId, false);
        ASSERT_TRUE(shop->isBlocked() && shop->getSelectId() == c.propId) << "the detail panel is open";
        pressBuy(shop);

        const bool bought = c.outcome == Outcome::Bought;
        // For the 98 bombs this gives 1000 - 50 = 950 ingots and 98 + 1 = 99 bombs; a refusal
        // leaves both counts as they were.
        const int ingots = bought ? c.ingots - c.price : c.ingots;
        const int held = bought ? c.held + 1 : c.held;
        EXPECT_EQ(player().getPropNum(kIngots), ingots);
        EXPECT_EQ(player().getPropNum(c.propId), held);
        EXPECT_EQ(savedProp(kIngots), ingots);
        // The store and the labels stop at 99 while memory keeps the real count: 150 potions stay
        // 150 in the player but are saved and shown as 99.
        EXPECT_EQ(savedProp(c.propId), std::min(held, 99));
        const std::string shown = std::to_string(std::min(held, 99));
        EXPECT_EQ(cell(shop, c.propId, false)->getNum()->getString(), shown);
        EXPECT_EQ(shop->getIngotLabel()->getString(), std::to_string(ingots));
        // The panel has labels of its own beside those of the cell and the shop, so a purchase has
        // to update both sets.
        EXPECT_EQ(shop->getInfoNum()->getString(), shown) << "the panel's copy of the count";
        EXPECT_EQ(shop->getInfoIngot()->getString(), std::to_string(ingots)) << "the panel's copy of the ingots";

        auto* note = find<InterimPromptLayer>();
        switch (c.outcome) {
        case Outcome::Bought:
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->getPromptType(), InterimPromptLayer::kBought);
            break;
        case Outcome::TooFewIngots:
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->getPromptType(), InterimPromptLayer::kTooFewIngots);
            break;
        case Outcome::Full:
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->getPromptType(), InterimPromptLayer::kPropsFull);
            break;
        case Outcome::AimLineHeld:
            EXPECT_EQ(note, nullptr);
            EXPECT_NE(find<PromptLayer>(), nullptr);
            break;
        }
        // There are two locks: isBlocked holds the cells while the panel is open, and isBlocked2
        // holds the panel while a notice or prompt lies over it.
        EXPECT_TRUE(shop->isBlocked2()) << "the panel's buttons wait for the dialog";
        // Only the prompt needs an answer; the notice runs out by itself during the wait.
        if (auto* prompt = find<PromptLayer>()) prompt->onMenuItemOffClicked(nullptr);
        stepUntil([&] { return !find<InterimPromptLayer>() && !find<PromptLayer>(); });
        EXPECT_TRUE(shop->isBlocked() && shop->getSelectId() == c.propId && !shop->isBlocked2())
            << "the panel stays open for the next purchase";
    }
}

TEST_F(ShopTest, OffClosesThePanelAndTheCellsTakeTapsAgain) {
    Shop* shop = preGameShop();
    choose(shop, 2, false);
    ASSERT_TRUE(shop->isBlocked());
    // Taps where the potion's cell is drawn, with the bomb's panel still open; the selection must
    // stay on the bomb.
    choose(shop, 3, false);
    EXPECT_EQ(shop->getSelectId(), 2) << "the cells are off while the panel is open";
    pressOff(shop);
    EXPECT_FALSE(shop->isBlocked());
    EXPECT_EQ(shop->getSelectId(), -1);
    choose(shop, 3, false);
    EXPECT_EQ(shop->getSelectId(), 3);
}

// The screens over the shop may spend or grant ingots; each way back shows the count held now.
TEST_F(ShopTest, TheIngotLabelIsRedrawnOnEveryReturnToTheShop) {
    struct Case {
        const char* what;
        // Each case supplies its own way into a screen over the shop and back out; the check
        // between the two is the same for all. An ASSERT failing inside one of these functions
        // ends only that function, not the whole test.
        std::function<void(Shop*)> open;
        std::function<void(Shop*)> close;
    } cases[] = {
        {"role selection",
         [this](Shop* shop) {
             // Past its swipe tutorial, which would hold the back key.
             player().setGuideSlipRole(false);
             press(button(shop, "shop/shops_juese.png"));
         },
         [this](Shop*) {
             ASSERT_NE(find<SelectRoleAndPet>(), nullptr);
             host().back();
             host().step(2);
         }},
        {"the purchase dialog, declined", [this](Shop* shop) { choose(shop, 9, true); },
         [this](Shop* shop) {
             ASSERT_NE(find<PayInfoLayer>(), nullptr);
             find<PayInfoLayer>()->onMenuItemOffClicked(nullptr);
             stepUntil([&] { return !find<PayInfoLayer>(); });
         }},
        {"the leave question, refused", [this](Shop* shop) { pressBack(shop); },
         [this](Shop*) {
             ASSERT_NE(find<PromptLayer>(), nullptr);
             find<PromptLayer>()->onMenuItemOffClicked(nullptr);
             stepUntil([&] { return !find<PromptLayer>(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(kIngots, 700);
        Shop* shop = preGameShop();
        ASSERT_EQ(shop->getIngotLabel()->getString(), "700");
        c.open(shop);
        ASSERT_TRUE(shop->isBlocked());
        // Changes the player's count behind the shop's back, so the label still reads 700 until
        // the return redraws it as 700 - 250 = 450.
        player().appendPropNum(kIngots, -250);
        c.close(shop);
        EXPECT_FALSE(shop->isBlocked());
        EXPECT_EQ(shop->getIngotLabel()->getString(), "450");
    }
}

} // namespace
} // namespace qh
