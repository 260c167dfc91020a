// Fixture for role and pet selection: the launched game, a shop before a game
// (or over an owner), and role selection opened from the shop's role button
// as a player opens it, past its entrance; helpers that swipe, tap its buttons
// where they are drawn and read what the carousel shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/shop/SelectRoleAndPet.h"
#include "ShopFixture.h"
#include "engine/scene/Menu.h"

namespace qh {

class RoleSelectionTest : public ShopTest {
protected:
    static constexpr const char* kRoleButton = "shop/shops_juese.png";
    /// A point on the centre card, and one clear of every card and button.
    static constexpr Vec2 kCentreCard{300, 290};
    static constexpr Vec2 kClear{300, 450};
    /// Frames enough for a turn to end.
    static constexpr int kTurnFrames = 24;

    /// Role selection over the given shop, past its entrance; the swipe tutorial is taken as done
    /// unless `tutorial`.
    SelectRoleAndPet* openRoles(Shop* shop, bool tutorial = false) {
        player().setGuideSlipRole(tutorial);
        if (!shop) return nullptr;
        press(button(shop, kRoleButton), 1);
        WeakRef<SelectRoleAndPet> roles(find<SelectRoleAndPet>());
        stepUntil([&] { return !roles || roles.get()->hasCentreRect(); }, 120);
        EXPECT_TRUE(roles && roles.get()->hasCentreRect()) << "role selection never finished its entrance";
        return roles.get();
    }
    /// Role selection over a shop before a game on the gate, with the saved role chosen.
    SelectRoleAndPet* openRoles(int gateId = 5, int savedRole = 1, bool tutorial = false) {
        player().setLastRoleSelect(savedRole);
        Global::getInstance()->setSelectRoleId(savedRole);
        return openRoles(preGameShop(gateId), tutorial);
    }

    /// A touch from one point to another with a move between, then frames for the turn.
    void swipe(Vec2 from, Vec2 to, int frames = kTurnFrames) {
        host().touchDown(from);
        host().step(1);
        host().touchMove(to);
        host().step(1);
        host().touchUp(to);
        host().step(frames);
    }
    /// One turn to the next role (cards move left) or to the previous one.
    void turn(bool next, int frames = kTurnFrames) {
        swipe(next ? Vec2{500, 300} : Vec2{300, 300}, next ? Vec2{300, 300} : Vec2{500, 300}, frames);
    }

    static MenuItem* item(SelectRoleAndPet* roles, int tag) {
        Node* menu = roles->getChildByTag(SelectRoleAndPet::kMenuTag);
        return menu ? dynamic_cast<MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }
    /// The button of the screen or dialog bound to the layout name.
    static MenuItem* bySelector(Node* root, const std::string& name) {
        MenuItem* found = nullptr;
        std::function<void(Node*)> walk = [&](Node* node) {
            auto* button = dynamic_cast<MenuItem*>(node);
            if (!found && button && button->getSelectorName() == name) found = button;
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(root);
        return found;
    }
    /// Slot n's (1..4) button of a family (kBattleTag, kRecruitTag, kUnlockTag).
    static MenuItem* slotButton(SelectRoleAndPet* roles, int family, int n) { return item(roles, family + n - 1); }
    /// The button family the slot shows: only one of the three is visible.
    static int shownFamily(SelectRoleAndPet* roles, int n) {
        int shown = 0;
        for (int family : {SelectRoleAndPet::kBattleTag, SelectRoleAndPet::kRecruitTag, SelectRoleAndPet::kUnlockTag}) {
            MenuItem* button = slotButton(roles, family, n);
            if (button && button->isVisible()) shown = shown ? -1 : family;
        }
        return shown;
    }
    /// The role the centre card shows.
    static int centreCardRole(SelectRoleAndPet* roles) { return roles->getSlot(roles->getCentreSlot() - 1).role; }
    int savedRole() { return host().store().getInt("player_roleid", -1); }
};

} // namespace qh
