// Role and pet selection: the carousel centres the saved role, turns and wraps
// by swipes of more than 50 points, tints and raises the slot that ends in the
// centre, shows the button each role's status calls for and bars of speed
// fifths, and keeps every decoration on its anchor at the anchor's scale.
// Only the centre slot's buttons act; recruiting through the role dialog turns
// the centre card to Battle when the ingots reach the price; Back and any key
// leave once for the shop; under an overlay the key does nothing; Play starts
// the challenge, the gate's episode or the game, once; the pet drawer takes
// only taps that begin and end on its handle or slots.
#include <string>
#include <utility>

#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/GameControl.h"
#include "Classes/pets/SelectPet.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "RoleSelectionFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"

namespace qh {
namespace {

// slotButton adds the slot number less one to these family tags, so slot 3's Recruit button is
// kRecruit + 2. shownFamily answers with the bare tag, with 0 when the slot shows none of the
// three, and with -1 when it shows more than one, so an equality check against a family also
// proves that the other two are hidden.
constexpr int kBattle = SelectRoleAndPet::kBattleTag;
constexpr int kRecruit = SelectRoleAndPet::kRecruitTag;
constexpr int kUnlock = SelectRoleAndPet::kUnlockTag;

// The slots themselves move with the carousel, so a turn changes both the centre role and the
// centre slot. The screen opens with slot 2 in the centre; one turn to the next role brings slot 3
// there, one turn back brings slot 1. The cases with role 5 going forward and role 0 going back
// cross the ends of the six roles.
TEST_F(RoleSelectionTest, TheSavedRoleIsCentredAndTurnsWrapAroundBothWays) {
    struct Case {
        int saved;
        bool next;  // the turn: to the next role (a swipe to the left) or the previous
        int centre; // the centre role after it
        int centreSlot;
    } cases[] = {
        {1, true, 2, 3},
        {1, false, 0, 1},
        {5, true, 0, 3},
        {0, false, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.saved) + (c.next ? ", next" : ", previous"));
        SelectRoleAndPet* roles = openRoles(5, c.saved);
        ASSERT_NE(roles, nullptr);
        EXPECT_EQ(roles->getCentreRole(), c.saved);
        EXPECT_EQ(roles->getCentreSlot(), 2);
        EXPECT_EQ(centreCardRole(roles), c.saved);
        // Adding 5 and taking the remainder by 6 steps one role back without going negative: saved
        // 0 gives 5, saved 1 gives 0. getSlot counts from 0 while getCentreSlot counts from 1, so
        // getSlot(1) is the slot that getCentreSlot calls 2.
        EXPECT_EQ(roles->getSlot(0).role, (c.saved + 5) % 6);
        EXPECT_EQ(roles->getSlot(2).role, (c.saved + 1) % 6);
        EXPECT_EQ(roles->getSlot(1).card->getColor(), SelectRoleAndPet::kWhite);
        EXPECT_EQ(roles->getSlot(0).card->getColor(), SelectRoleAndPet::kGrey);
        // The centre's decorations stand ten layers above those of a side slot, 21 against 11 for
        // the cloud. After the turn the same numbers are checked again on the slots that have
        // changed places.
        EXPECT_EQ(roles->getSlot(1).cloud->getLocalZOrder(), 21);
        EXPECT_EQ(roles->getSlot(1).label->getLocalZOrder(), 121);
        EXPECT_EQ(roles->getSlot(0).cloud->getLocalZOrder(), 11);
        // The highlighted page dot is the left card's.
        EXPECT_FLOAT_EQ(roles->getPageMarker()->getPositionX(), 325 + 30 * ((c.saved + 5) % 6));

        // The move is exactly 50 points, the largest that must not turn the carousel. The turn
        // further down travels 200 points in the same direction, so the two together tell a
        // threshold that is too low from a swipe that is not noticed at all.
        swipe({400, 300}, {c.next ? 350.f : 450.f, 300});
        EXPECT_EQ(roles->getCentreRole(), c.saved) << "50 points is no swipe";
        EXPECT_EQ(roles->getCentreSlot(), 2);

        turn(c.next);
        EXPECT_EQ(roles->getCentreRole(), c.centre);
        EXPECT_EQ(roles->getCentreSlot(), c.centreSlot);
        EXPECT_EQ(centreCardRole(roles), c.centre);
        const SelectRoleAndPet::Slot& centre = roles->getSlot(c.centreSlot - 1);
        EXPECT_EQ(centre.card->getColor(), SelectRoleAndPet::kWhite);
        EXPECT_EQ(roles->getSlot(1).card->getColor(), SelectRoleAndPet::kGrey);
        EXPECT_EQ(centre.cloud->getLocalZOrder(), 21);
        EXPECT_EQ(centre.skill->getLocalZOrder(), 121);
        EXPECT_EQ(roles->getSlot(1).cloud->getLocalZOrder(), 11);
        EXPECT_NEAR(centre.card->getWorldPosition().x, kCentreCard.x, 1) << "the turn ends with it in the centre";
        EXPECT_TRUE(roles->getLargePicture(c.centre)->isVisible());
        // Turning back from slot 2 puts slot 1 in the centre, and slot 4 is the one reused on its
        // left. From saved role 1 the centre becomes 0 and slot 4 must now hold role 5. A forward
        // turn needs no such reuse for its centre and right-hand checks, so only this direction is
        // tested.
        if (!c.next) { EXPECT_EQ(roles->getSlot(3).role, (c.centre + 5) % 6) << "the card that came in on the left"; }
        // The case leaves role selection before the next one opens its own, because openRoles
        // looks the screen up by its type.
        host().back();
        host().step(2);
    }
}

TEST_F(RoleSelectionTest, EachRoleShowsTheButtonItsStatusCallsForAndTheCentreItsMarkers) {
    // Roles 0, 1 and 4 are owned from the first run; 2 is available, 5 recruited, 3 still locked.
    player().setRoleOpenStatusByRoleId(2, true);
    // Two flags decide the button. Role 2 has only the open flag and gets Recruit, role 5 has both
    // and gets Battle, and role 3 has neither and gets Unlock.
    player().setRoleOpenStatusByRoleId(5, true);
    player().setRoleHavingStatusByRoleId(5, true);
    const int expected[6] = {kBattle, kBattle, kRecruit, kUnlock, kBattle, kBattle};
    SelectRoleAndPet* roles = openRoles(5, 1);
    ASSERT_NE(roles, nullptr);
    // Starting at role 1, the six passes put roles 1, 2, 3, 4, 5 and 0 in the centre. All four
    // slots are read on each pass, the one outside the view included, so a slot that keeps its old
    // button after being given a new role is caught.
    for (int step = 0; step < 6; ++step) {
        const int centre = roles->getCentreRole();
        SCOPED_TRACE("centre " + std::to_string(centre));
        for (int n = 1; n <= 4; ++n) {
            const int role = roles->getSlot(n - 1).role;
            // The chosen role's card offers no Battle: it is in battle already.
            EXPECT_EQ(shownFamily(roles, n), role == 1 ? 0 : expected[role]) << "slot " << n << ", role " << role;
        }
        EXPECT_EQ(roles->getLockedPicture()->isVisible(), centre == 3);
        EXPECT_EQ(roles->getChosenPicture()->isVisible(), centre == 1);
        // The centre role's large picture and bubble, and the chosen and locked marks, at their places.
        EXPECT_EQ(roles->getLargePicture(centre)->getPosition(), Vec2(405, 425));
        EXPECT_EQ(roles->getBubble(centre)->getPosition(), Vec2(305, 375));
        EXPECT_EQ(roles->getChosenPicture()->getPosition(), Vec2(280, 320));
        EXPECT_EQ(roles->getLockedPicture()->getPosition(), Vec2(280, 320));
        turn(true);
    }
}

// The numbers are pinned by role rather than worked out from the slot's own speed, so a wrong
// speed is caught as well as a wrong width. A width of 48 stands for 3 points of 16 each, and 80
// fills the frame.
TEST_F(RoleSelectionTest, SpeedBarsShowFifthsOfTheirFrameForEveryRole) {
    // (speed, swing speed) widths of an 80-point frame: 16 points for each point of speed.
    const float widths[6][2] = {{80, 80}, {32, 32}, {32, 48}, {48, 64}, {64, 80}, {64, 48}};
    SelectRoleAndPet* roles = openRoles(5, 1);
    ASSERT_NE(roles, nullptr);
    // Six turns to the next role lay every role out in every slot; one turn back fills the fourth
    // slot from the left.
    for (int step = 0; step <= 7; ++step) {
        for (int n = 0; n < 4; ++n) {
            const SelectRoleAndPet::Slot& slot = roles->getSlot(n);
            SCOPED_TRACE("role " + std::to_string(slot.role));
            EXPECT_FLOAT_EQ(slot.speedFrame->getContentSize().width, 80);
            // The width is read from the texture rectangle because the bar is shortened by showing
            // less of its picture. The node's scale plays no part here, so the value is the same
            // for a side card and the centre card.
            EXPECT_FLOAT_EQ(slot.speedBar->getTextureRect().size.width, widths[slot.role][0]);
            EXPECT_FLOAT_EQ(slot.swingBar->getTextureRect().size.width, widths[slot.role][1]);
        }
        // Passes 0 to 5 turn forward and passes 6 and 7 turn back. The reading on pass 7 is the
        // one that follows the single turn back; the turn after it is not looked at.
        turn(step < 6);
    }
}

TEST_F(RoleSelectionTest, DecorationsFollowTheirAnchorsAtTheAnchorsScaleMidTurn) {
    SelectRoleAndPet* roles = openRoles(5, 1);
    ASSERT_NE(roles, nullptr);
    // Eight frames are fewer than the 24 a whole turn is given, so the anchors are read while they
    // are moving and changing scale. At rest the check could not show that the decorations keep up
    // with them frame by frame.
    turn(true, 8);
    bool between = false;
    for (int n = 0; n < 4; ++n) {
        const SelectRoleAndPet::Slot& slot = roles->getSlot(n);
        Node* anchor = roles->getChildByTag(n + 1);
        ASSERT_NE(anchor, nullptr);
        const Vec2 at = anchor->getPosition();
        const float s = anchor->getScale();
        between = between || (s > 0.55f && s < 0.95f);
        // This is the frame's width at scale 1. A bar is 16 points wide for each point of speed
        // and its place is its middle, so it starts at the frame's left edge, half a frame to the
        // left, plus 8 points for each point of speed. Speed 2 gives 226 - 40 + 16 = 202, a bar
        // from 186 to 218; speed 5 gives 226, the whole frame.
        const float w = 80;
        struct Place {
            const char* what;
            Node* node;
            float dx, dy;
        } places[] = {
            {"cloud", slot.cloud.get(), 7, 124},
            {"label", slot.label.get(), 237, 111},
            {"Battle", slot.battle, 1, 139},
            {"Recruit", slot.recruit, 1, 139},
            {"skill", slot.skill.get(), 233.5f, 137.5f},
            {"speed frame", slot.speedFrame.get(), 226, 87.5f},
            {"speed bar", slot.speedBar.get(), 226 - w / 2 + 8 * slot.speed, 87.5f},
            {"swing frame", slot.swingFrame.get(), 233.5f, 112.5f},
            {"swing bar", slot.swingBar.get(), 233.5f - w / 2 + 8 * slot.swingSpeed, 112.5f},
        };
        for (const Place& p : places) {
            SCOPED_TRACE(std::string("slot ") + std::to_string(n) + ", " + p.what);
            ASSERT_NE(p.node, nullptr);
            // Offsets are given at scale 1 and shrink with the anchor. The y offset is subtracted
            // because y grows upwards and the decorations hang below the anchor: at scale 0.5 the
            // cloud stands 3.5 points to the right and 62 below.
            EXPECT_NEAR(p.node->getPositionX(), at.x + p.dx * s, 0.01);
            EXPECT_NEAR(p.node->getPositionY(), at.y - p.dy * s, 0.01);
            EXPECT_FLOAT_EQ(p.node->getScale(), s);
        }
        // Each bar's words: on its row, just right of it, on the plate, lit or grey as the plate is.
        const Rect plate = slot.label->getWorldBoundingBox();
        for (auto [words, frame] : {std::pair{slot.speedWords.get(), slot.speedFrame.get()},
                                    std::pair{slot.swingWords.get(), slot.swingFrame.get()}}) {
            SCOPED_TRACE(std::string("slot ") + std::to_string(n) + ", " + words->getPictureName());
            const Rect box = words->getWorldBoundingBox(), bar = frame->getWorldBoundingBox();
            EXPECT_NEAR(box.midY(), bar.midY(), 0.5f);
            EXPECT_GT(box.minX(), bar.maxX());
            EXPECT_LT(box.minX() - bar.maxX(), 20 * s);
            // Both boxes are upright rectangles, so having two opposite corners on the plate puts
            // the whole of the words on it.
            EXPECT_TRUE(plate.containsPoint({box.minX(), box.minY()}) && plate.containsPoint({box.maxX(), box.maxY()}));
            EXPECT_EQ(words->getColor(), slot.label->getColor());
            EXPECT_EQ(words->getLocalZOrder(), slot.label->getLocalZOrder());
        }
    }
    EXPECT_TRUE(between) << "mid-turn, some anchor stands at a scale between its two rests";
}

TEST_F(RoleSelectionTest, OnlyTheCentreSlotsButtonsActAndBattleChangesOnlyTheSelection) {
    player().setRoleOpenStatusByRoleId(2, true);
    SelectRoleAndPet* roles = openRoles(5, 1);
    ASSERT_NE(roles, nullptr);
    // Role 4 is on none of the left, centre and right cards, which show 0, 1 and 2. If one of the
    // two presses below changed the selection, it could not leave 4 behind.
    Global::getInstance()->setSelectRoleId(4);
    host().step(1);
    // Left: role 0 with Battle; right: role 2 with Recruit. Both grey, both inert.
    const int before = effects(3);
    press(slotButton(roles, kBattle, 1));
    press(slotButton(roles, kRecruit, 3));
    // The count going up by two shows that both presses reached their buttons. The unchanged
    // selection and the missing dialog are then the side slots' doing and not the result of taps
    // that missed.
    EXPECT_EQ(effects(3), before + 2) << "each still clicks";
    EXPECT_EQ(Global::getInstance()->getSelectRoleId(), 4);
    EXPECT_EQ(find<RoleInformation>(), nullptr);
    EXPECT_FALSE(roles->isBlocked());

    // The selection goes back to 1 so that the old choice is a card in view. After the turn back,
    // role 0 is in the centre in slot 1 and role 1 is on the right in slot 2, where both ends of
    // the change of choice can be watched.
    Global::getInstance()->setSelectRoleId(1);
    turn(false);
    ASSERT_FALSE(slotButton(roles, kBattle, 2)->isVisible()) << "role 1, chosen, on the right";
    ASSERT_EQ(roles->getCentreRole(), 0);
    press(slotButton(roles, kBattle, 1), 2);
    EXPECT_EQ(Global::getInstance()->getSelectRoleId(), 0);
    EXPECT_FALSE(slotButton(roles, kBattle, 1)->isVisible()) << "the new choice's Battle goes";
    EXPECT_TRUE(slotButton(roles, kBattle, 2)->isVisible()) << "the old choice's Battle comes back";
    EXPECT_TRUE(roles->getChosenPicture()->isVisible());
    EXPECT_TRUE(roles->getBubble(0)->isVisible());
    // The bubble's visible flag is set as for any other role, and only its scale of 0 keeps it off
    // the screen. A test of visibility alone would not tell the difference.
    EXPECT_FLOAT_EQ(roles->getBubble(0)->getScale(), 0) << "role 0's bubble is never seen";
    EXPECT_EQ(savedRole(), 1) << "nothing is saved until the screen is left";

    turn(true);
    turn(true);
    ASSERT_EQ(roles->getCentreRole(), 2);
    press(slotButton(roles, kRecruit, roles->getCentreSlot()));
    EXPECT_NE(find<RoleInformation>(), nullptr);
    EXPECT_TRUE(roles->isBlocked());
}

TEST_F(RoleSelectionTest, ATapThatBeginsAndEndsOnTheCentreCardDescribesItsRole) {
    SelectRoleAndPet* roles = openRoles(5, 4);
    ASSERT_NE(roles, nullptr);
    // The two points share their x and differ by 160 in y, so neither touch can count as a
    // sideways swipe. One begins on the card and ends off it, the other does the reverse, and a
    // tap needs both ends on the card.
    swipe(kCentreCard, kClear, 2);
    swipe(kClear, kCentreCard, 2);
    EXPECT_EQ(find<PromptLayer>(), nullptr);
    // A short move that stays on the card is a tap.
    swipe(kCentreCard, {kCentreCard.x + 40, kCentreCard.y}, 30);
    ASSERT_NE(find<PromptLayer>(), nullptr);
    EXPECT_TRUE(roles->isBlocked());
    find<PromptLayer>()->onMenuItemOffClicked(nullptr);
    stepUntil([&] { return find<PromptLayer>() == nullptr; }, 120);
    EXPECT_FALSE(roles->isBlocked());
}

TEST_F(RoleSelectionTest, ASwipeDuringTheEntranceLeavesItToBringTheTutorialWhichTurnsAndUndims) {
    player().setLastRoleSelect(2);
    player().setGuideSlipRole(true);
    // openRoles is not used here because it steps until the entrance is over. Four frames after
    // the press the screen exists but its entrance is still running, which is the moment the swipe
    // below has to fall in.
    press(button(preGameShop(5), kRoleButton), 4);
    SelectRoleAndPet* roles = find<SelectRoleAndPet>();
    ASSERT_NE(roles, nullptr);
    turn(true, 2);
    EXPECT_EQ(roles->getCentreRole(), 2) << "no turn during the entrance";
    stepUntil([&] { return find<SlipGuide>() != nullptr; }, 60);
    ASSERT_NE(find<SlipGuide>(), nullptr) << "the entrance ended and brought the tutorial";
    EXPECT_TRUE(roles->hasCentreRect());
    EXPECT_TRUE(roles->isBlocked());

    // From role 2 this swipe leads to role 1, and the next one returns to 2 and takes the tutorial
    // away. The stored flag is then read with a default of true, so the last check fails if
    // nothing was written at all.
    swipe({300, 240}, {500, 240});
    EXPECT_EQ(roles->getCentreRole(), 1) << "the tutorial's swipe to the right turns back";
    EXPECT_EQ(roles->getCentreSlot(), 1);
    swipe({500, 240}, {300, 240});
    EXPECT_EQ(roles->getCentreRole(), 2);
    EXPECT_EQ(find<SlipGuide>(), nullptr);
    EXPECT_FALSE(roles->isBlocked());
    EXPECT_FALSE(host().store().getBool("sliprole", true));
}

TEST_F(RoleSelectionTest, RecruitingTurnsTheCentreCardToBattleOnlyWhenTheIngotsReachThePrice) {
    struct Case {
        int role;
        int beyondPrice; // ingots held less the price
    } cases[] = {
        {2, 1}, {2, 0}, {2, -1}, {3, 1}, {3, 0}, {3, -1}, {5, 1}, {5, 0}, {5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("role " + std::to_string(c.role) + ", " + std::to_string(c.beyondPrice) + " beyond the price");
        const int price = Global::getRolePriceByRoleId(c.role);
        const int held = price + c.beyondPrice;
        const bool recruits = c.beyondPrice >= 0;
        // Each role comes up three times and its first case recruits it, so both flags are set
        // again on every pass. Without that, the second case would find the role already owned and
        // showing Battle.
        player().setRoleOpenStatusByRoleId(c.role, true);
        player().setRoleHavingStatusByRoleId(c.role, false);
        hold(1, held);
        Shop* shop = preGameShop(5);
        player().setLastRoleSelect(c.role);
        // Role 1 stays the chosen one while the saved role brings the tested card to the centre.
        // The card of the chosen role shows no Battle button, so choosing the tested role here
        // would hide the button that a successful recruit has to bring up.
        Global::getInstance()->setSelectRoleId(1);
        SelectRoleAndPet* roles = openRoles(shop);
        ASSERT_NE(roles, nullptr);
        ASSERT_EQ(roles->getCentreRole(), c.role);
        const int n = roles->getCentreSlot();
        ASSERT_EQ(shownFamily(roles, n), kRecruit);

        press(slotButton(roles, kRecruit, n), 30);
        RoleInformation* dialog = find<RoleInformation>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(roles->isBlocked());
        auto dialogButton = [&](const char* name) { return bySelector(dialog, name); };
        press(dialogButton("OnBuy"), 2);
        auto* notice = find<InterimPromptLayer>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getPromptType(), recruits ? InterimPromptLayer::kBought : InterimPromptLayer::kTooFewIngots);
        // Presses while the notice plays do nothing, the screen's own included.
        press(dialogButton("OnBuy"), 2);
        press(dialogButton("OnOff"), 2);
        host().back();
        host().step(1);
        // The price must have been taken once and no more, in spite of the second press on OnBuy.
        // One ingot over the price leaves 1, the exact price leaves 0, and one short leaves the
        // whole sum.
        EXPECT_EQ(player().getPropNum(1), recruits ? held - price : held);
        stepUntil([&] { return find<InterimPromptLayer>() == nullptr; }, 400);

        EXPECT_EQ(savedProp(1), recruits ? held - price : held);
        EXPECT_EQ(host().store().getBool("role_having_" + std::to_string(c.role), false), recruits);
        // A successful purchase closes the dialog by itself once the notice is gone. After too few
        // ingots it stays open and still blocks the screen, so the test has to close it before the
        // checks that both outcomes share.
        if (!recruits) {
            ASSERT_EQ(find<RoleInformation>(), dialog) << "the dialog stays after too few ingots";
            press(dialogButton("OnOff"), 30);
        }
        EXPECT_EQ(find<RoleInformation>(), nullptr);
        EXPECT_FALSE(roles->isBlocked());
        EXPECT_EQ(shownFamily(roles, n), recruits ? kBattle : kRecruit);
        EXPECT_EQ(roles->getIngotLabel()->getString(), std::to_string(player().getPropNum(1)));
        EXPECT_FALSE(roles->getLockedPicture()->isVisible());

        host().back();
        host().step(2);
        EXPECT_TRUE(shop->isVisible());
        EXPECT_EQ(shop->getIngotLabel()->getString(), std::to_string(player().getPropNum(1)));
    }
}

TEST_F(RoleSelectionTest, BackAndAnyKeyLeaveOnceForTheShopSavingTheChosenRole) {
    struct Case {
        const char* what;
        std::function<void(SelectRoleAndPet*)> leave;
    } cases[] = {
        {"OnBack", [this](SelectRoleAndPet* roles) { press(bySelector(roles, "OnBack"), 2); }},
        {"the back key",
         [this](SelectRoleAndPet*) {
             host().back();
             host().step(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening role selection clears this flag, so it is set again for each case. The stored
        // value is read below with a default of true, which makes a missing write fail too.
        player().setOpenNewRole(true);
        player().setLastRoleSelect(1);
        Global::getInstance()->setSelectRoleId(1);
        Shop* shop = preGameShop(5);
        SelectRoleAndPet* roles = openRoles(shop);
        ASSERT_NE(roles, nullptr);
        EXPECT_FALSE(host().store().getBool("player_new_open_role", true));
        EXPECT_FALSE(shop->isVisible());
        // The turn brings role 0 to the centre and Battle chooses it. It differs from the saved
        // role 1, so the value found in the store after leaving can only match if leaving wrote
        // it.
        turn(false);
        press(slotButton(roles, kBattle, roles->getCentreSlot()), 2);
        const int chosen = Global::getInstance()->getSelectRoleId();
        c.leave(roles);
        EXPECT_EQ(find<SelectRoleAndPet>(), nullptr);
        EXPECT_EQ(savedRole(), chosen);
        EXPECT_TRUE(shop->isVisible());
        EXPECT_FALSE(shop->isBlocked());
        host().step(30);
        EXPECT_EQ(find<PromptLayer>(), nullptr) << "the shop did not take the same release";
    }
}

TEST_F(RoleSelectionTest, UnderADialogPromptOrTutorialTheBackKeyLeavesNothing) {
    struct Case {
        const char* what;
        bool tutorial;
        std::function<void(SelectRoleAndPet*)> open;
    } cases[] = {
        {"the role description", false, [this](SelectRoleAndPet*) { tapAt(kCentreCard, 2); }},
        {"the unlock conditions", false,
         [this](SelectRoleAndPet* roles) {
             // Two turns from role 1 bring role 3 to the centre. It is locked from the first run,
             // so its card offers the Unlock button that is pressed next.
             turn(true);
             turn(true);
             press(slotButton(roles, kUnlock, roles->getCentreSlot()), 2);
         }},
        {"the swipe tutorial", true, [](SelectRoleAndPet*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shop* shop = preGameShop(5);
        player().setLastRoleSelect(1);
        SelectRoleAndPet* roles = openRoles(shop, c.tutorial);
        ASSERT_NE(roles, nullptr);
        c.open(roles);
        host().step(1);
        ASSERT_TRUE(roles->isBlocked());
        // The value goes into the store only once the screen and its overlay are up, so the check
        // after the key press reads what that press left there and not what opening the screen
        // wrote.
        player().setLastRoleSelect(4);
        host().back();
        host().step(2);
        EXPECT_EQ(find<SelectRoleAndPet>(), roles);
        EXPECT_FALSE(shop->isVisible());
        EXPECT_EQ(savedRole(), 4) << "nothing saved";
        host().back();
        host().step(2);
    }
}

// The gates that have an episode stand 18 apart, and from gate 19 on the story's id in the table
// is (gate - 1) / 18 + 1: gate 37 gives 36 / 18 + 1 = 3. Gate 23 falls between two of them and
// goes straight to the game, as does gate 37 once its episode has been seen.
TEST_F(RoleSelectionTest, PlayStartsTheChallengeTheDueEpisodeOrTheGameOnce) {
    enum class Screen { Story, Game, Challenge };
    struct Case {
        const char* what;
        int gateId;
        int seenEpisode; // 0: none seen
        int challengeLevel;
        Screen screen;
        int id; // the story's id or the game's gate
    } cases[] = {
        {"gate 1, first time", 1, 0, 0, Screen::Story, -999},
        {"gate 19", 19, 0, 0, Screen::Story, 2},
        {"gate 37", 37, 0, 0, Screen::Story, 3},
        {"gate 55", 55, 0, 0, Screen::Story, 4},
        {"gate 73", 73, 0, 0, Screen::Story, 5},
        {"gate 37, episode seen", 37, 3, 0, Screen::Game, 37},
        {"a later gate", 23, 0, 0, Screen::Game, 23},
        {"the challenge mode", 23, 0, 1, Screen::Challenge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seenEpisode) player().setCarttonIsPlay(c.seenEpisode, true);
        player().setLastMapId(0);
        SelectRoleAndPet* roles = openRoles(c.gateId, 4);
        ASSERT_NE(roles, nullptr);
        Global::getInstance()->setChallengeLevel(c.challengeLevel);
        LogCapture log;
        // Twice before the scene switches: the second press builds nothing.
        roles->onMenuItemPlayClicked(nullptr);
        roles->onMenuItemPlayClicked(nullptr);
        host().step(2);
        // The log is captured from before the first press. A second Story or GameControl built by
        // the second press and then dropped would leave its destructor's line there, even though
        // find would still see just one screen.
        EXPECT_EQ(log.count("Story::~Story"), 0);
        EXPECT_EQ(log.count("GameControl::~GameControl"), 0);
        EXPECT_EQ(find<SelectRoleAndPet>(), nullptr);
        EXPECT_EQ(savedRole(), 4);
        switch (c.screen) {
        case Screen::Story:
            ASSERT_NE(find<Story>(), nullptr);
            EXPECT_EQ(find<Story>()->getId(), c.id);
            EXPECT_EQ(player().getLastMapId(), Global::getMapIdByGateId(c.gateId));
            break;
        case Screen::Game:
            ASSERT_NE(find<GameControl>(), nullptr);
            EXPECT_EQ(find<GameControl>()->getGateId(), c.id);
            EXPECT_EQ(player().getLastMapId(), Global::getMapIdByGateId(c.gateId));
            break;
        case Screen::Challenge:
            ASSERT_NE(find<ChallengeLayer>(), nullptr);
            EXPECT_EQ(find<ChallengeLayer>()->getGateId(), c.id) << "only gate 1 is open";
            EXPECT_EQ(player().getLastMapId(), 0) << "the challenge saves no map";
            break;
        }
        // The challenge level lives in the global object and outlasts the screen, so it is put
        // back to 0 here; a level left at 1 would send a later Play to the challenge.
        Global::getInstance()->setChallengeLevel(0);
        if (c.seenEpisode) player().setCarttonIsPlay(c.seenEpisode, false);
    }
}

/// A screen that opens the shop over itself.
class ShopOwner : public ScreenLayer {
public:
    static ShopOwner* create() { return makeAutoreleased<ShopOwner>(); }
};

TEST_F(RoleSelectionTest, OverAShopThatAnotherScreenOpenedThereIsNoPlay) {
    ScreenLayer* owner = showOwner(ShopOwner::create());
    SelectRoleAndPet* roles = openRoles(overlayShop(owner, ScreenType::SimleLevel));
    ASSERT_NE(roles, nullptr);
    EXPECT_FALSE(item(roles, SelectRoleAndPet::kPlayTag)->isVisible());
    EXPECT_FALSE(item(roles, SelectRoleAndPet::kSpareTag)->isVisible());
    // The type given to the shop when it was opened over the owner is handed on to role selection
    // as its back type.
    EXPECT_EQ(roles->getBackType(), ScreenType::SimleLevel);
}

class PetDrawerTest : public RoleSelectionTest {
protected:
    /// Role selection with pet 1 cheering and pets 1 and 3 grown (3 stands in slot 2), the drawer
    /// shut and still.
    SelectRoleAndPet* openWithPets() {
        for (int pet : {1, 3}) {
            player().setPetHaving(pet, true);
            player().appendPetHeart(pet, Global::getPetHeartFull(pet));
        }
        player().setSelectPet(1);
        SelectRoleAndPet* roles = openRoles(5, 1);
        if (!roles || !roles->getPetPanel()) return nullptr;
        settle(roles);
        return roles;
    }
    // The drawer slides, so a touch or a position taken while it moves would not be where it comes
    // to rest. The wait ends after 60 frames whether or not the panel is still, and does not
    // itself fail the test.
    void settle(SelectRoleAndPet* roles) {
        stepUntil([&] { return !roles->getPetPanel()->isBusy(); }, 60);
    }
    /// The drawer's handle (1) or a pet slot (2..4), in screen points.
    static Vec2 drawerPlace(SelectRoleAndPet* roles, int tag) {
        // Tag 1 is used at two levels: the panel's child 1 is the drawer, and the drawer's own
        // child 1 is the handle. The place is worked out afresh on each call because the handle
        // and slots move with the drawer.
        Node* drawer = roles->getPetPanel()->getChildByTag(1);
        return centreOf(drawer->getChildByTag(tag));
    }
    void tapDrawer(SelectRoleAndPet* roles, int tag) {
        tapAt(drawerPlace(roles, tag), 2);
        settle(roles);
    }
    int cheering() { return host().store().getInt("selected_pet", -1); }
};

TEST_F(PetDrawerTest, TheDrawerOpensChoosesByTapsAndAnyOtherTouchOnlyClosesIt) {
    SelectRoleAndPet* roles = openWithPets();
    ASSERT_NE(roles, nullptr);
    ASSERT_TRUE(roles->getPetPanel()->isVisible()) << "under the chosen role";

    // Shut: a drag off the handle is no tap on it, and a tap elsewhere is the screen's.
    const Vec2 handle = drawerPlace(roles, 1);
    swipe(handle, {handle.x, handle.y + 200}, 2);
    EXPECT_FALSE(roles->isPetOpen());
    tapDrawer(roles, 1);
    ASSERT_TRUE(roles->isPetOpen());

    // Open: a tap on slot 2 swaps pet 3 in and the drawer stays open.
    tapDrawer(roles, 2);
    EXPECT_EQ(cheering(), 3);
    EXPECT_TRUE(roles->isPetOpen());
    // A drag off a slot chooses nothing: it only closes the drawer.
    const Vec2 slot = drawerPlace(roles, 2);
    swipe(slot, {slot.x, slot.y - 200}, 2);
    settle(roles);
    EXPECT_EQ(cheering(), 3);
    EXPECT_FALSE(roles->isPetOpen());

    // A swipe over the open drawer closes it and turns nothing; the menu takes nothing meanwhile.
    tapDrawer(roles, 1);
    ASSERT_TRUE(roles->isPetOpen());
    tapAt(centreOf(bySelector(roles, "OnBack")), 2);
    EXPECT_EQ(find<SelectRoleAndPet>(), roles) << "Back under the open drawer only closes it";
    EXPECT_FALSE(roles->isPetOpen());
    // The drawer has to finish shutting before its handle is tapped again, since tapDrawer reads
    // the handle's place at once. The swipe that follows is long enough to turn the carousel, yet
    // with the drawer open it only shuts it.
    settle(roles);
    tapDrawer(roles, 1);
    turn(true);
    EXPECT_FALSE(roles->isPetOpen());
    EXPECT_EQ(roles->getCentreRole(), 1);

    // Under any other role the drawer is not seen.
    turn(true);
    // The same swipe with the drawer shut does turn, bringing role 2 to the centre. Role 1 is
    // still the chosen one, so the panel hides.
    EXPECT_FALSE(roles->getPetPanel()->isVisible());
}

} // namespace
} // namespace qh
