// The lottery: boxes and shuffle repeat with the seed; the cost of each pick,
// confirmed and charged with its prize (too few ingots open nothing); which
// touches pick a box; the prize table and the counts the store keeps; and a
// close that is final, handing back exactly once from every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/bot/PlayerBot.h"
#include "Classes/frontend/DrawBox.h"
#include "Classes/frontend/DrawLayer.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "PanelsFixture.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// These numbers belong to different sets: kIngots is a prop id, kPicking, kPrizeShown and
// kCostPrompt are values of getStep, and kRefused is passed to timesPlayed. The 5 of kRefused is
// therefore unrelated to step 5 in the closing test.
constexpr int kIngots = 1;
constexpr int kPicking = 4;
constexpr int kPrizeShown = 6;
constexpr int kCostPrompt = 7;
constexpr int kRefused = 5;

// Gives each test an owning GameControl to open the lottery from, and helpers that press boxes,
// answer prompts and read balances. Most helpers run frames themselves, so a step read afterwards
// is already some frames on.
class DrawLayerTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        game_ = showOwner<GameControl>();
    }
    DrawLayer* openLottery() {
        DrawLayer* lottery = open(holder().getDrawLayer(game_));
        return lottery;
    }
    /// Opens the lottery and waits until it takes picks.
    DrawLayer* openForPicking() {
        DrawLayer* lottery = openLottery();
        // A negative result means the 600 frames ran out. The check does not abort, because a
        // fatal gtest assertion cannot be used in a function that returns a value.
        EXPECT_GE(stepUntil([&] { return lottery->getStep() == kPicking; }, 600), 0);
        return lottery;
    }
    static Vec2 slotCentre(DrawLayer* lottery, int slot) {
        Rect r = lottery->slotRect(slot);
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    /// Presses the slot and lets go `dx` to the side, moving in between when dx is not 0.
    void press(DrawLayer* lottery, int slot, float dx = 0, int upSlot = -1) {
        Vec2 down = slotCentre(lottery, slot);
        // A given upSlot takes precedence and dx is then ignored. Down, move and up get a frame
        // apiece, and the move is left out when the finger lifts where it landed.
        Vec2 up = upSlot < 0 ? Vec2{down.x + dx, down.y} : slotCentre(lottery, upSlot);
        host().touchDown(down);
        host().step(1);
        if (up.x != down.x || up.y != down.y) {
            host().touchMove(up);
            host().step(1);
        }
        host().touchUp(up);
        host().step(1);
    }
    /// Confirms the open cost prompt with its confirm button, or closes it.
    void answerPrompt(bool confirm) {
        auto* prompt = find<PromptLayer>();
        ASSERT_NE(prompt, nullptr);
        // Lets the prompt run for 30 frames before its button is tapped.
        host().step(30);
        Node* button = nullptr;
        // The buttons sit below the child tagged 999, and tag 5 marks the confirming one. If
        // several items fit, the last is tapped.
        for (Node* item : prompt->getChildByTag(999)->getChildren())
            if ((item->getTag() == 5) == confirm) button = item;
        tapNode(button);
        host().step(2);
    }
    /// Closes the prize popup and waits for the next pick.
    void confirmPrize(DrawLayer* lottery) {
        // Calls the handler directly instead of tapping. After the fifth draw picking does not
        // come back, so the wait uses up its 120 frames; its result is ignored for that reason.
        lottery->onMenuItemConfirmClicked(nullptr);
        stepUntil([&] { return lottery->getStep() == kPicking; }, 120);
    }
    int ingots() { return Player::getInstance()->getPropNum(kIngots); }
    /// The digits of the first digit label below the node, depth first; empty when there is none.
    static std::string digitsBelow(Node* node) {
        if (auto* label = dynamic_cast<LabelAtlas*>(node)) return label->getString();
        for (Node* child : node->getChildren()) {
            const std::string digits = digitsBelow(child);
            // A label with an empty string does not end the search; the next sibling is tried.
            if (!digits.empty()) return digits;
        }
        return "";
    }
    void setIngots(int n) {
        // appendPropNum adds to the balance, so the difference is passed: going from 510 to 9 adds
        // -501.
        Player::getInstance()->appendPropNum(kIngots, n - ingots());
        Player::getInstance()->savePropNum(kIngots);
    }
    /// Everything a prize can add to, summed.
    int heldPrizes() {
        int sum = 0;
        // The same prop ids that prizeOf hands out in the prize table test.
        for (int propId : {1, 2, 3, 4, 7}) sum += Player::getInstance()->getPropNum(propId);
        return sum;
    }
    int resultsShown() {
        // Counts all result layers rather than asking whether one exists, so handing back twice
        // would show up as 2.
        return int(host().findAll([](Node* n) { return dynamic_cast<GameOverLayer*>(n) != nullptr; }).size());
    }

    GameControl* game_ = nullptr;
};

TEST_F(DrawLayerTest, KindsAndShuffleRepeatWithTheSeed) {
    // Seeds before opening, because the kinds are drawn while the lottery is set up, and reads the
    // boxes after the shuffle. Grade and kind are packed into one number: grade 2 with kind 3
    // becomes 23.
    auto run = [&](uint32_t seed) {
        Random::shared().seed(seed);
        DrawLayer* lottery = openForPicking();
        std::vector<int> boxes;
        for (const auto& box : lottery->getBoxes()) boxes.push_back(box->getGrade() * 10 + box->getKind());
        holder().removeLayerToRunningScene(lottery);
        host().step(2);
        return boxes;
    };
    EXPECT_EQ(run(11), run(11));
    Random::shared().seed(11);
    std::vector<int> kinds;
    for (int i = 0; i < DrawLayer::kBoxCount; ++i) kinds.push_back(Random::shared().next() % 5);
    // The comma expression reseeds first, as computing the expected kinds has used up draws. The
    // boxes are read without waiting for picking, so they still stand in grade order 1, 1, 2, 2,
    // 3.
    DrawLayer* lottery = (Random::shared().seed(11), openLottery());
    for (int i = 0; i < DrawLayer::kBoxCount; ++i) {
        EXPECT_EQ(lottery->getBoxes()[i]->getKind(), kinds[i]) << "five draws in box order";
        EXPECT_EQ(lottery->getBoxes()[i]->getGrade(), std::vector<int>({1, 1, 2, 2, 3})[i]);
    }
    holder().removeLayerToRunningScene(lottery);
    host().step(2);

    // The shuffle: five passes, each swapping every entry with a drawn one, 25 draws in all.
    Random::shared().seed(11);
    // Repeats the lottery's use of the generator in the same order: five kinds, then 25 swap
    // partners. An extra draw anywhere in between would shift everything after it. An entry may be
    // swapped with itself.
    std::vector<int> built;
    for (int i = 0; i < DrawLayer::kBoxCount; ++i)
        built.push_back(std::vector<int>({1, 1, 2, 2, 3})[i] * 10 + Random::shared().next() % 5);
    for (int pass = 0; pass < 5; ++pass)
        for (int k = 0; k < DrawLayer::kBoxCount; ++k)
            std::swap(built[k], built[Random::shared().next() % DrawLayer::kBoxCount]);
    EXPECT_EQ(run(11), built);
}

TEST_F(DrawLayerTest, EachPickCostsItsPriceChargedWithItsPrize) {
    // Enough for the four paid picks, which cost 180 together, so no pick here is refused.
    setIngots(500);
    DrawLayer* lottery = openForPicking();
    press(lottery, 0);
    EXPECT_FALSE(find<PromptLayer>()) << "the first pick is free";
    EXPECT_GE(stepUntil([&] { return lottery->getStep() == kPrizeShown; }, 120), 0);
    EXPECT_EQ(ingots(), 500 + (lottery->getBoxes()[0]->getKind() == 0 ? DrawBox::prizeOf(0, 1).amount : 0));
    confirmPrize(lottery);
    // Read again after the free box, since its prize may itself have been ingots.
    int expected = ingots();
    for (int slot = 1; slot < DrawLayer::kBoxCount; ++slot) {
        SCOPED_TRACE(slot);
        const int cost = DrawLayer::costOf(slot);
        // Taken before the press, while the label still shows the price of this pick.
        const std::string shown = digitsBelow(nodeAt(lottery, {1, 6}));
        press(lottery, slot);
        ASSERT_EQ(lottery->getStep(), kCostPrompt);
        EXPECT_EQ(ingots(), expected) << "nothing is taken before the box has opened";
        ASSERT_NE(find<PromptLayer>(), nullptr);
        const std::string asked = digitsBelow(find<PromptLayer>());
        const int before = ingots();
        answerPrompt(true);
        EXPECT_GE(stepUntil([&] { return lottery->getStep() == kPrizeShown; }, 120), 0);
        const DrawBox& box = *lottery->getBoxes()[slot];
        const DrawBox::Prize prize = DrawBox::prizeOf(box.getKind(), box.getGrade());
        // A prize in ingots arrives together with the charge and would hide part of it, so it is
        // added back. With 500 before, a price of 20 and a prize of 10, the balance is 490 and 500
        // + 10 - 490 gives 20.
        const int charged = before + (prize.propId == kIngots ? prize.amount : 0) - ingots();
        EXPECT_EQ(shown, std::to_string(charged)) << "the cost label shows what is charged";
        EXPECT_EQ(asked, std::to_string(charged)) << "the prompt asks what is charged";
        expected += -cost + (prize.propId == kIngots ? prize.amount : 0);
        EXPECT_EQ(ingots(), expected);
        confirmPrize(lottery);
    }
    EXPECT_EQ(DrawLayer::costOf(1) + DrawLayer::costOf(2) + DrawLayer::costOf(3) + DrawLayer::costOf(4), 180);
    EXPECT_EQ(lottery->getDrawsDone(), 5);
    EXPECT_FALSE(nodeAt(lottery, {1, 7})->isVisible()) << "no pick left";
    // With five draws done the step stays at the shown prize even though its popup was confirmed,
    // so there is no return to picking to wait for.
    press(lottery, 2);
    EXPECT_EQ(lottery->getStep(), kPrizeShown) << "taps do nothing after the fifth draw";
}

TEST_F(DrawLayerTest, TooFewIngotsOpenNothingAndCancellingChangesNothing) {
    setIngots(500);
    DrawLayer* lottery = openForPicking();
    // Uses up the free pick, so that the next press has a price to ask for.
    press(lottery, 0);
    stepUntil([&] { return lottery->getStep() == kPrizeShown; }, 120);
    confirmPrize(lottery);
    press(lottery, 1);
    answerPrompt(false);
    EXPECT_EQ(lottery->getStep(), kPicking);
    EXPECT_EQ(lottery->getDrawsDone(), 1);
    // Set after the first box, whose prize could have raised the balance. 9 is below the price of
    // the second pick.
    setIngots(9);
    press(lottery, 1);
    // Confirming is allowed with too few ingots; the refusal comes afterwards, with its sound and
    // notice.
    answerPrompt(true);
    EXPECT_EQ(timesPlayed(kRefused), 1);
    ASSERT_TRUE(isShown<InterimPromptLayer>());
    EXPECT_EQ(find<InterimPromptLayer>()->getPromptType(), 2) << "the too-few-ingots notice";
    EXPECT_EQ(lottery->getStep(), kCostPrompt) << "picking waits for the notice";
    // No tap closes the notice: stepping alone brings picking back within 300 frames. Balance,
    // draw count and box must then be as they were.
    EXPECT_GE(stepUntil([&] { return lottery->getStep() == kPicking; }, 300), 0);
    EXPECT_EQ(ingots(), 9);
    EXPECT_EQ(lottery->getDrawsDone(), 1);
    EXPECT_FALSE(lottery->getBoxes()[1]->getIsGetAward());
}

TEST_F(DrawLayerTest, OnlyATouchThatStaysOnItsBoxPicksIt) {
    struct Row {
        const char* name;
        int slot;
        float dx;
        int upSlot;
        bool opens;
    };
    // Half a slot is 56, so a finger 51 to the side is still over its box, and the sideways limit
    // alone makes the difference. 50 is the last distance accepted; the refused move goes left,
    // the accepted one right.
    const std::vector<Row> rows = {
        {"up on the same box", 2, 0, -1, true},
        {"up on another box", 2, 0, 3, false},
        {"a move of 50 to the side", 2, 50, -1, true},
        {"a move of 51 to the side", 2, -51, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets a new lottery, because an opened box would change the next case. The pick
        // is then the free one, so leaving the picking step means the box was accepted.
        DrawLayer* lottery = openForPicking();
        // Slot rectangles are 112 wide: 50 to the side stays inside, 51 leaves the picking anyway.
        press(lottery, row.slot, row.dx, row.upSlot);
        EXPECT_EQ(lottery->getStep() != kPicking, row.opens);
        holder().removeLayerToRunningScene(lottery);
        host().step(2);
    }
    DrawLayer* lottery = openForPicking();
    host().tap({400, 460});
    host().step(1);
    EXPECT_EQ(lottery->getStep(), kPicking) << "no box";
    press(lottery, 0);
    stepUntil([&] { return lottery->getStep() == kPrizeShown; }, 120);
    confirmPrize(lottery);
    press(lottery, 0);
    EXPECT_EQ(lottery->getStep(), kPicking) << "a taken box";
}

TEST_F(DrawLayerTest, PrizesFollowTheTableAndStopWhereTheStoreStops) {
    struct Row {
        int kind, grade, propId, amount;
    };
    // The last entry goes beyond the grades 1 to 3 that the lottery deals: grade 9 still yields an
    // amount of 3.
    const std::vector<Row> table = {{0, 1, 1, 10}, {0, 3, 1, 100}, {1, 2, 7, 3}, {2, 3, 2, 5},
                                    {3, 2, 4, 2},  {4, 1, 3, 1},   {4, 9, 3, 3}};
    for (const Row& row : table) {
        DrawBox::Prize prize = DrawBox::prizeOf(row.kind, row.grade);
        EXPECT_EQ(prize.propId, row.propId);
        EXPECT_EQ(prize.amount, row.amount);
    }
    Player& player = *Player::getInstance();
    // Both balances start one below their cap, so the prize overshoots. For kind 2 at grade 3, 98
    // + 5 would be 103 and has to stop at 99.
    player.appendPropNum(2, 98 - player.getPropNum(2));
    player.appendPropNum(7, 99998 - player.getPropNum(7));
    for (auto [kind, propId, cap] : {std::tuple{2, 2, 99}, std::tuple{1, 7, 99999}}) {
        // The kind is the second argument here but the first one in prizeOf.
        RefPtr<DrawBox> box = DrawBox::create(3, kind);
        // getAward does the granting as well as returning the picture. The store is checked right
        // after it without a call to savePropNum, so the grant must also write the new count.
        RefPtr<Sprite> picture = box->getAward();
        EXPECT_EQ(picture->getPictureName(), box->prizePicture());
        EXPECT_EQ(player.getPropNum(propId), cap);
        EXPECT_EQ(host().store().getInt("player_propid_" + std::to_string(propId), -1), cap);
        EXPECT_TRUE(box->getIsGetAward());
    }
}

TEST_F(DrawLayerTest, ABoxShowsItsFramesAndItsPrizeFromTheThird) {
    RefPtr<DrawBox> box = DrawBox::create(1, 2);
    box->openBox();
    std::vector<std::string> pictures;
    std::vector<bool> prizeShown;
    int result = 0;
    // doAction returns 0 while the box is still opening, and the 40 frames keep a box that never
    // finishes from hanging the test.
    for (int i = 0; i < 40 && result == 0; ++i) {
        result = box->doAction(1.0f / 60);
        // Records a picture only when it changes, with the prize's visibility on that first frame.
        // The prize is thus hidden as the first three pictures appear and visible when the fourth
        // does.
        if (pictures.empty() || pictures.back() != box->getBoxSprite()->getPictureName()) {
            pictures.push_back(box->getBoxSprite()->getPictureName());
            prizeShown.push_back(box->getPrizeSprite()->isVisible());
        }
    }
    EXPECT_EQ(result, DrawBox::kOpened);
    EXPECT_EQ(pictures, (std::vector<std::string>{"choujiang/xiangzi1.png", "choujiang/xiangzi2.png",
                                                  "choujiang/xiangzi3.png", "choujiang/xiangzi4.png"}));
    EXPECT_EQ(prizeShown, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(box->getPrizeSprite()->isVisible()) << "the prize stays shown once open";
}

TEST_F(DrawLayerTest, ClosingIsFinalAndHandsBackOnceFromEveryStep) {
    for (int step : {-1, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(step);
        // A new owner for every round, as the previous one has already received its result and
        // exactly one result is expected again.
        game_ = showOwner<GameControl>();
        DrawLayer* lottery = openLottery();
        // Steps 5 and 6 come after a pick, so a box is pressed first; the earlier ones are reached
        // by waiting. The first pick is free, so no cost prompt gets in the way.
        if (step >= 5) {
            stepUntil([&] { return lottery->getStep() == kPicking; }, 600);
            press(lottery, 0);
        }
        stepUntil([&] { return lottery->getStep() == step; }, 600);
        ASSERT_EQ(lottery->getStep(), step);
        const int before = heldPrizes();
        // Three attempts in a row: the close button, its handler and the confirm handler. The
        // later two must neither hand back again nor revive the lottery.
        tapNode(nodeAt(lottery, {999, 1}));
        lottery->onMenuItemOffClicked(nullptr);
        lottery->onMenuItemConfirmClicked(nullptr);
        EXPECT_GE(stepUntil([&] { return !isShown<DrawLayer>(); }, 120), 0);
        // Leaves time for a second result to appear before counting.
        host().step(5);
        EXPECT_EQ(resultsShown(), 1);
        if (step == 5) { EXPECT_EQ(heldPrizes(), before) << "a box closed while it opened grants nothing"; }
    }
}

TEST_F(DrawLayerTest, TheBotPlaysTheLotteryThroughAndClosesItAlsoWhenShortOfIngots) {
    // With no ingots the free box opens and then only what its prize pays for; the refused
    // picks must not keep the bot there.
    for (int held : {500, 0}) {
        SCOPED_TRACE(held);
        game_ = showOwner<GameControl>();
        setIngots(held);
        DrawLayer* lottery = openLottery();
        PlayerBot bot(5);
        int draws = 0;
        // The frame limit ends the loop if the bot gets stuck, and the check after it then fails
        // because the lottery is still shown.
        for (int frame = 0; frame < 12000 && isShown<DrawLayer>(); ++frame) {
            // Read before the frame runs, since the lottery may be gone afterwards; draws keeps
            // the last count seen while it was shown.
            draws = lottery->getDrawsDone();
            bot.beforeFrame();
            host().step(1);
        }
        EXPECT_FALSE(isShown<DrawLayer>());
        if (held == 500) EXPECT_EQ(draws, DrawLayer::kBoxCount);
        else EXPECT_TRUE(draws == DrawLayer::kBoxCount || (draws >= 1 && ingots() < DrawLayer::costOf(draws))) << draws;
        host().step(5);
        EXPECT_EQ(resultsShown(), 1);
    }
}

} // namespace
} // namespace qh
