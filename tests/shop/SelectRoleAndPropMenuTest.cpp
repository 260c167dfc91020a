// The combined role-and-prop screen on the headless host: the prop page first,
// the tabs and the rings, the slot in focus, what each ring position means as
// a role, buying props up to the count the store keeps, Play at once and once,
// and Back that stays.
#include <string>
#include <vector>

#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/FrontendFixture.h"

namespace qh {
namespace {

// Ingots are counted as a prop like the others: id 1 goes through the same getPropNum,
// appendPropNum and savePropNum calls, and its saved key is player_propid_1.
constexpr int kIngots = 1;
// Effect ids, turned into file names by MusicControl::effectFile in effects(). kTooFew is expected
// for each refused purchase, at the count limit of 99 as well as when the ingots run short.
constexpr int kClick = 3, kBought = 4, kTooFew = 5;
// Where a finger swipes: clear of every button on both pages.
constexpr float kSwipeY = 400;
// The tab to tap sits at a different x on each page, so a constant works only while the page in
// its name is showing.
constexpr Vec2 kRoleTabOnPropPage{71, 28};
constexpr Vec2 kPropTabOnRolePage{204, 28};

using Menu = SelectRoleAndPropMenu;

class SelectRoleAndPropMenuTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        launchToPanel();
    }

    /// A new screen from the factory, as the whole running scene, started and at rest.
    Menu* open() {
        // Replacing the running scene gives each case of a table test a fresh screen, so whatever
        // the case before left open goes away with the old one.
        holder().replaceScene(holder().getSelectRoleAndPropMenu(nullptr));
        Menu* screen = arrive<Menu>();
        // Thirty frames let the entry settle, because the tests tap buttons where they are drawn
        // at that moment.
        host_->step(30);
        return screen;
    }
    // Returns null when the screen did not arrive, which callers assert on. A page that fails to
    // change is reported here but the screen is still returned.
    Menu* openOnRolePage() {
        Menu* screen = open();
        if (!screen) return nullptr;
        tapAt(kRoleTabOnPropPage);
        host_->step(60);
        EXPECT_TRUE(screen->isRolePage());
        return screen;
    }
    /// One step of the ring shown: a swipe to the left turns to the next card.
    void turn(bool toLeft) {
        // Both swipes travel 300, far beyond the 50 up to which a drag still counts as a tap, and
        // turn the ring by one card. The steps after it let the ring come to rest before anything
        // is read or pressed.
        toLeft ? swipe({600, kSwipeY}, {300, kSwipeY}) : swipe({300, kSwipeY}, {600, kSwipeY});
        host_->step(25);
    }
    // Buttons of one kind carry consecutive tags starting at firstTag for slot 1, so slot 3 of the
    // Buy buttons is kBuyTag + 2. The result is null when the group is missing or the tagged node
    // is no MenuItem.
    static MenuItem* slotButton(Menu* screen, int firstTag, int slot) {
        Node* group = screen->getChildByTag(Menu::kGroupTag);
        return group ? dynamic_cast<MenuItem*>(group->getChildByTag(firstTag + slot - 1)) : nullptr;
    }
    /// Taps a slot's button where it is drawn, then lets a frame place what follows.
    void pressSlot(Menu* screen, int firstTag, int slot) {
        MenuItem* item = slotButton(screen, firstTag, slot);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a pressSlot still run and may report follow-on failures.
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisibleInTree()) << "button " << firstTag + slot - 1 << " is shown";
        const Size size = item->getContentSize();
        // The middle of the button is converted from its own space to world space, so the tap
        // follows the slot to wherever the ring has carried it.
        tapAt(item->convertToWorldSpace({size.width / 2, size.height / 2}));
        host_->step(1);
    }
    /// The picture in a slot's node: the card on the role page, the prop icon on the prop page.
    static std::string slotPicture(Menu* screen, int slot) {
        // The slot nodes are children of the screen tagged with the slot number itself, 1 to 4,
        // apart from the button group under kGroupTag.
        Node* anchor = screen->getChildByTag(slot);
        if (!anchor) return "";
        for (Node* child : anchor->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            // The frame picture is skipped, so the first other sprite counts as the slot's
            // content. An empty string means there was no slot node or no such sprite.
            if (sprite && sprite->getPictureName() != "heros/h_daojukuang.png") return sprite->getPictureName();
        }
        return "";
    }

    static Player& player() { return *Player::getInstance(); }
    static void hold(int propId, int count) {
        // Only a difference can be added, so the target count is reached by a step that may be
        // negative: going from 1000 to 49 appends -951. Saving afterwards brings the store in line
        // too, which the checks on saved values after a refused purchase rely on.
        player().appendPropNum(propId, count - player().getPropNum(propId));
        player().savePropNum(propId);
    }
    // The default of -1 tells a key that was never written from a saved count of 0.
    int saved(const std::string& key) { return host_->store().getInt(key, -1); }
    // Counts the plays since the last clearCalls, matching on the effect's file. Tests clear the
    // calls just before the press they want to measure.
    int effects(int id) const {
        int n = 0;
        for (const AudioCall& call : host_->audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(id);
        return n;
    }
};

TEST_F(SelectRoleAndPropMenuTest, OpensOnThePropPageAndTheTabsChangePage) {
    Menu* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isRolePage());
    EXPECT_EQ(screen->getFocusSlot(), 2);
    const char* icons[] = {"heros/h_sl.png", "heros/h_zd.png", "heros/h_llys.png", "heros/h_miaozhunjing.png"};
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(slotPicture(screen, slot), icons[slot - 1]) << "hourglass, bomb, potion, aim line";
        EXPECT_TRUE(slotButton(screen, Menu::kBuyTag, slot)->isVisible());
        EXPECT_FALSE(slotButton(screen, Menu::kBattleTag, slot)->isVisible());
    }

    // A drag of exactly 50 is no swipe: it is a tap on the tab, and the page changes.
    swipe(kRoleTabOnPropPage, kRoleTabOnPropPage + Vec2(50, 0));
    host_->step(60);
    ASSERT_TRUE(screen->isRolePage());
    EXPECT_EQ(screen->getFocusSlot(), 2);
    EXPECT_EQ(slotPicture(screen, 2), "heros/h_tangseng1.png");
    // The Buy buttons belong to the prop page and must be hidden in all four slots, including
    // those away from the centre.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(slotButton(screen, Menu::kBuyTag, slot)->isVisible());

    // Beyond 50 it is a swipe, which turns the ring and leaves the page.
    swipe(kPropTabOnRolePage, kPropTabOnRolePage + Vec2(51, 0));
    host_->step(60);
    EXPECT_TRUE(screen->isRolePage());
    // The role index is a ring position and not a role id: the same single step to the right from
    // rest puts role 5 in the centre, as the test of the first card shows.
    EXPECT_EQ(screen->getRoleIndex(), 4);
    tapAt(kPropTabOnRolePage);
    host_->step(60);
    EXPECT_FALSE(screen->isRolePage());
    EXPECT_EQ(screen->getFocusSlot(), 2) << "a page built afresh has slot 2 in focus";
}

TEST_F(SelectRoleAndPropMenuTest, TheRingPositionsStandForXiaolongnvTangsengZhubajieShaheshangAndSunwukong) {
    // Every role owned: Battle on each card in turn chooses the card's role and marks it chosen.
    for (int role = 0; role < 6; ++role) player().setRoleHavingStatusByRoleId(role, true);
    // Role 0 has no card in this ring, so no card starts out as chosen. With role 1 here, the
    // first Battle button would already be hidden and could not be pressed.
    player().setLastRoleSelect(0);
    Menu* screen = openOnRolePage();
    ASSERT_NE(screen, nullptr);
    // From the rest (Tangseng in the centre, slot 2) steps to the left walk the ring round and on.
    const struct Step {
        int roleId;
        // The focus goes from slot 2 to slot 3 on the first step and stays at 3 while the cards
        // move on, so a slot number alone does not tell which role is in the centre. The sixth
        // entry is back at role 1 after a full round, yet with slot 3 in focus.
        int focus;
    } walk[] = {{1, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {1, 3}};
    for (size_t i = 0; i < std::size(walk); ++i) {
        SCOPED_TRACE("centre role " + std::to_string(walk[i].roleId));
        // The first entry is the resting position, so no turn comes before it.
        if (i > 0) turn(true);
        ASSERT_EQ(screen->getFocusSlot(), walk[i].focus);
        pressSlot(screen, Menu::kBattleTag, walk[i].focus);
        EXPECT_EQ(Global::getInstance()->getSelectRoleId(), walk[i].roleId);
        EXPECT_TRUE(screen->getSelectedMarker()->isVisible());
        EXPECT_FALSE(slotButton(screen, Menu::kBattleTag, walk[i].focus)->isVisible()) << "chosen already";
        // The first round has no earlier choice to look at. From then on the card chosen last has
        // moved one slot to the left, into slot 2 when the focus is 3.
        if (i > 0) {
            EXPECT_TRUE(slotButton(screen, Menu::kBattleTag, walk[i].focus - 1)->isVisible())
                << "the card chosen before, now on the left, can be chosen again";
        }
    }
}

TEST_F(SelectRoleAndPropMenuTest, TheFirstCardIsXiaolongnvWhereverARoleIsMeant) {
    enum class Status { Owned, Unlocked, Locked };
    const struct Case {
        const char* what;
        Status status;
        int lastRole;
        bool selectedMarker;
    } cases[] = {
        {"owned, chosen last", Status::Owned, 5, true},
        {"owned, HuLuWa chosen last", Status::Owned, 0, false},
        {"unlocked", Status::Unlocked, 1, false},
        {"locked", Status::Locked, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Owned sets both flags, Unlocked only the open one and Locked neither. They are set
        // before the screen is opened, so it is built from this state.
        player().setRoleHavingStatusByRoleId(5, c.status == Status::Owned);
        player().setRoleOpenStatusByRoleId(5, c.status != Status::Locked);
        player().setLastRoleSelect(c.lastRole);
        hold(kIngots, 100);
        Menu* screen = openOnRolePage();
        ASSERT_NE(screen, nullptr);
        // One step to the right from rest is enough to bring role 5 to the centre, since it stands
        // just before role 1 on the ring.
        turn(false);
        ASSERT_EQ(slotPicture(screen, 1), "heros/h_longnv1.png") << "the first card comes in on the left";
        ASSERT_EQ(screen->getFocusSlot(), 1);
        EXPECT_EQ(screen->getCentreRoleId(), 5);
        EXPECT_EQ(screen->getSelectedMarker()->isVisible(), c.selectedMarker) << "the chosen marker";
        EXPECT_EQ(screen->getLockedMarker()->isVisible(), c.status == Status::Locked) << "the locked marker";

        switch (c.status) {
        case Status::Owned:
            // A card that is already chosen shows no Battle button, and pressSlot would fail on a
            // hidden one.
            if (c.lastRole == 5) break;
            pressSlot(screen, Menu::kBattleTag, 1);
            EXPECT_EQ(Global::getInstance()->getSelectRoleId(), 5);
            EXPECT_TRUE(screen->getSelectedMarker()->isVisible());
            break;
        case Status::Unlocked:
        case Status::Locked: {
            // Recruit and Unlock are separate buttons, but both must lead to the same dialog for
            // role 5. The dialog stays open here, and the next case replaces the whole scene.
            pressSlot(screen, c.status == Status::Unlocked ? Menu::kRecruitTag : Menu::kUnlockTag, 1);
            auto* dialog = find<RoleInformation>();
            ASSERT_NE(dialog, nullptr) << "the role dialog opens";
            EXPECT_EQ(dialog->getRoleId(), 5);
            EXPECT_TRUE(screen->isBlocked());
            break;
        }
        }
    }
}

TEST_F(SelectRoleAndPropMenuTest, RecruitingXiaolongnvInTheDialogMakesHerCardOwned) {
    player().setRoleHavingStatusByRoleId(5, false);
    player().setRoleOpenStatusByRoleId(5, true);
    // The purse ends at 1, so this amount covers a price of 9999 and proves that exactly that much
    // is taken.
    hold(kIngots, 10000);
    Menu* screen = openOnRolePage();
    ASSERT_NE(screen, nullptr);
    turn(false);
    pressSlot(screen, Menu::kRecruitTag, 1);
    auto* dialog = find<RoleInformation>();
    ASSERT_NE(dialog, nullptr);

    // Play lies under the dialog, which takes the tap.
    ASSERT_TRUE(press("heros/h_kaishi1.png"));
    host_->step(2);
    EXPECT_EQ(find<Menu>(), screen) << "no game starts under the dialog";

    Vec2 buy;
    ASSERT_TRUE(buttonAt("shop/shops_goumai1.png", buy));
    tapAt(buy);
    // The purchase closes the dialog after some frames, 400 at most. The dialog pointer is not
    // used from here on, because the node it names has left the scene.
    stepUntil([&] { return find<RoleInformation>() == nullptr; }, 400);
    // One more frame lets the screen below take up the new state before its block flag, buttons
    // and ingot label are read.
    host_->step(1);
    EXPECT_EQ(player().getPropNum(kIngots), 1);
    EXPECT_TRUE(player().getRoleHavingStatusByRoleId(5));
    EXPECT_FALSE(screen->isBlocked());
    EXPECT_FALSE(slotButton(screen, Menu::kRecruitTag, 1)->isVisible());
    EXPECT_TRUE(slotButton(screen, Menu::kBattleTag, 1)->isVisible());
    EXPECT_EQ(screen->getIngotLabel()->getString(), "1");
}

TEST_F(SelectRoleAndPropMenuTest, APropSellsForItsPriceWhileFewerAreHeldThanTheStoreKeeps) {
    enum class Outcome { Bought, Refused, AimLinePrompt };
    // Turns from the rest (the bomb in the centre) to bring the prop to the centre.
    const struct Case {
        const char* what;
        // Each entry is one step of the ring, true to the left and false to the right: the
        // hourglass is one step right of the bomb, the potion one step left and the aim line two.
        std::vector<bool> turns;
        int propId;
        int price;
        int held;
        int ingots;
        Outcome outcome;
    } cases[] = {
        {"a bomb", {}, 2, 50, 0, 50, Outcome::Bought},
        {"the 99th bomb", {}, 2, 50, 98, 1000, Outcome::Bought},
        {"a 100th bomb", {}, 2, 50, 99, 1000, Outcome::Refused},
        {"a bomb one ingot short", {}, 2, 50, 0, 49, Outcome::Refused},
        {"an hourglass", {false}, 4, 500, 3, 500, Outcome::Bought},
        {"an hourglass past 99", {false}, 4, 500, 120, 1000, Outcome::Refused},
        {"a potion", {true}, 3, 300, 0, 301, Outcome::Bought},
        {"a potion at 99", {true}, 3, 300, 99, 1000, Outcome::Refused},
        {"an aim line", {true, true}, 5, 150, 0, 150, Outcome::Bought},
        {"a second aim line", {true, true}, 5, 150, 1, 1000, Outcome::AimLinePrompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both counts are set before the screen is built, so its ingot label starts from the
        // case's purse.
        hold(kIngots, c.ingots);
        hold(c.propId, c.held);
        Menu* screen = open();
        ASSERT_NE(screen, nullptr);
        for (bool toLeft : c.turns) turn(toLeft);
        // Clearing after the turns makes the sound counts below cover the press alone.
        host_->audio().clearCalls();
        pressSlot(screen, Menu::kBuyTag, screen->getFocusSlot());

        const bool bought = c.outcome == Outcome::Bought;
        // A refusal must leave both counts untouched. The 99th bomb takes 1000 ingots to 950 and
        // 98 bombs to 99, while the try for a 100th leaves 1000 and 99.
        const int ingots = bought ? c.ingots - c.price : c.ingots;
        const int held = bought ? c.held + 1 : c.held;
        EXPECT_EQ(player().getPropNum(kIngots), ingots);
        EXPECT_EQ(saved("player_propid_1"), ingots);
        // The count in memory may exceed what is saved: with 120 hourglasses held, 120 is expected
        // here and 99 in the store.
        EXPECT_EQ(player().getPropNum(c.propId), held);
        // The store keeps at most 99 of the props other than the aim line.
        EXPECT_EQ(saved("player_propid_" + std::to_string(c.propId)), c.propId == 5 ? held : std::min(held, 99));
        EXPECT_EQ(screen->getIngotLabel()->getString(), std::to_string(ingots));
        // The click sounds once whatever the outcome; the second sound tells a sale from a
        // refusal, and the aim line prompt comes with neither.
        EXPECT_EQ(effects(kClick), 1);
        EXPECT_EQ(effects(kBought), bought ? 1 : 0);
        EXPECT_EQ(effects(kTooFew), c.outcome == Outcome::Refused ? 1 : 0);
        EXPECT_EQ(find<PromptLayer>() != nullptr, c.outcome == Outcome::AimLinePrompt);
        EXPECT_EQ(screen->isBlocked(), c.outcome == Outcome::AimLinePrompt);
        // The other outcomes are finished here. What follows closes the prompt, which must also
        // lift the block on the screen.
        if (c.outcome != Outcome::AimLinePrompt) continue;
        host_->step(30);
        ASSERT_TRUE(press("tips/t_guanbi1.png"));
        host_->step(30);
        EXPECT_FALSE(screen->isBlocked()) << "the prompt's Off hands the screen back";
    }
}

TEST_F(SelectRoleAndPropMenuTest, SlotButtonsActOnlyInTheSlotInFocus) {
    hold(kIngots, 5000);
    const struct Case {
        const char* what;
        std::vector<bool> turns;
        int focus;
        // The ring closes on itself, so the neighbours of slot 1 are slots 4 and 2.
        std::vector<int> others;
    } cases[] = {
        // The slots whose cards are on the screen beside the centre.
        {"at rest", {}, 2, {1, 3}},
        {"after a step left", {true}, 3, {2, 4}},
        {"after a step right", {false}, 1, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu* screen = open();
        ASSERT_NE(screen, nullptr);
        for (bool toLeft : c.turns) turn(toLeft);
        ASSERT_EQ(screen->getFocusSlot(), c.focus);
        for (int slot : c.others) {
            // Cleared for each slot, so that the one click expected belongs to this press.
            host_->audio().clearCalls();
            pressSlot(screen, Menu::kBuyTag, slot);
            EXPECT_EQ(effects(kClick), 1) << "slot " << slot << " clicks";
            EXPECT_EQ(effects(kBought) + effects(kTooFew), 0) << "slot " << slot << " does nothing more";
        }
        // Checked before the slot in focus is pressed, since that press does spend ingots.
        EXPECT_EQ(player().getPropNum(kIngots), 5000);
        pressSlot(screen, Menu::kBuyTag, c.focus);
        // The prop in focus differs between the cases and so does its price, hence the check for
        // less than 5000 instead of an exact sum.
        EXPECT_LT(player().getPropNum(kIngots), 5000) << "the slot in focus sells";
        // Filled up again because the next case also expects exactly 5000 before its sale.
        hold(kIngots, 5000);
    }
}

TEST_F(SelectRoleAndPropMenuTest, PlayStartsAtOnceTheStoryOfAMapsFirstGateEvenWhenSeen) {
    enum class Next { Story, Game, Challenge };
    const struct Case {
        const char* what;
        int gateId;
        bool seen;
        // A level above 0 leads to the challenge even though an ordinary gate is selected; 0 lets
        // the gate decide between story and game.
        int challengeLevel;
        Next next;
        int storyId;
    } cases[] = {
        {"gate 1 unseen", 1, false, 0, Next::Story, Story::kPrologue},
        {"gate 1 seen", 1, true, 0, Next::Story, Story::kPrologue},
        {"gate 19 seen", 19, true, 0, Next::Story, 2},
        {"gate 73 seen", 73, true, 0, Next::Story, 5},
        {"gate 5", 5, false, 0, Next::Game, 0},
        {"the challenge", 5, false, 1, Next::Challenge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All stories get the same flag, so a case does not depend on which story its gate leads
        // to.
        for (int id : {Story::kPrologue, 1, 2, 3, 4, 5}) player().setCarttonIsPlay(id, c.seen);
        Menu* screen = open();
        ASSERT_NE(screen, nullptr);
        // Set once the screen is up, so Play has to read the gate, role and level at the moment it
        // is pressed.
        Global::getInstance()->setSelectGateId(c.gateId);
        Global::getInstance()->setSelectRoleId(3);
        Global::getInstance()->setChallengeLevel(c.challengeLevel);
        LogCapture log;
        // Two presses before the switch: one next screen.
        screen->onMenuItemPlayClicked(nullptr);
        screen->onMenuItemPlayClicked(nullptr);
        host_->step(2);
        // A screen built by the second press and then dropped would log its destructor, so a count
        // of 0 shows that one next screen was made.
        EXPECT_EQ(log.count("Story::~Story") + log.count("GameControl::~GameControl"), 0)
            << "no second screen built and dropped";
        // Play also saves the selected role, whichever screen comes next.
        EXPECT_EQ(saved("player_roleid"), 3);
        switch (c.next) {
        case Next::Story: {
            auto* story = find<Story>();
            ASSERT_NE(story, nullptr);
            EXPECT_EQ(story->getId(), c.storyId);
            // On the way to a story the map of the selected gate is saved as the last one, a value
            // derived from the gate and not from the story id.
            EXPECT_EQ(saved("lastmapid"), Global::getMapIdByGateId(c.gateId));
            break;
        }
        case Next::Game: {
            auto* game = find<GameControl>();
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->getGateId(), c.gateId);
            EXPECT_EQ(find<ChallengeLayer>(), nullptr);
            break;
        }
        case Next::Challenge: EXPECT_NE(find<ChallengeLayer>(), nullptr); break;
        }
        // Global is shared by all cases and tests, so a level left at 1 would send a later Play to
        // the challenge.
        Global::getInstance()->setChallengeLevel(0);
    }
}

TEST_F(SelectRoleAndPropMenuTest, BackAndTheBackKeyStayOnTheScreen) {
    Menu* screen = open();
    ASSERT_NE(screen, nullptr);
    host_->audio().clearCalls();
    // press must find the Back button, so the test would fail if it were missing; what is ruled
    // out is any effect of pressing it, the click sound included.
    ASSERT_TRUE(press("heros/h_fanhui1.png"));
    backKey();
    host_->step(10);
    EXPECT_EQ(find<Menu>(), screen);
    EXPECT_FALSE(screen->isBlocked());
    EXPECT_EQ(effects(kClick), 0);
}

} // namespace
} // namespace qh
