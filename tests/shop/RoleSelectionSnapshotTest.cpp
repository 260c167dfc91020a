// Pictures of role selection: at rest over the hidden shop, and halfway
// through a turn to the next role. Written to $QH_SNAPSHOT_DIR when it is set.
#include <string>

#include "RoleSelectionFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

int brightness(Color4B c) { return c.r + c.g + c.b; }

TEST_F(RoleSelectionTest, SnapshotsShowTheCentreCardLitAtRestAndMidTurn) {
    hold(1, 4321);
    SelectRoleAndPet* roles = openRoles(5, 1);
    ASSERT_NE(roles, nullptr);
    host().step(2);
    auto shot = [this](const char* name) {
        host().drawNow();
        keepSnapshot(host(), name);
    };
    // A point near the top of a card, on its ground, clear of its name and of the pictures over it
    // (the in-play mark lies lower), at the card's scale: left of its middle, or right of it on the
    // left card (the back button is there).
    auto inCard = [&](int slot, float dx) {
        Node* anchor = roles->getChildByTag(slot + 1);
        const float s = anchor->getScale();
        return host().pixelAt({anchor->getPositionX() + dx * s, anchor->getPositionY() + 90 * s});
    };
    shot("role_selection.png");
    EXPECT_GT(brightness(inCard(1, -70)), brightness(inCard(0, 60)) + 60) << "the centre card is lit, the left one grey";

    turn(true, 9);
    shot("role_selection_turn.png");
    Node* coming = roles->getChildByTag(3);
    EXPECT_GT(coming->getScale(), 0.45f);
    EXPECT_LT(coming->getScale(), 0.95f) << "halfway between the right and the centre";
    EXPECT_GT(brightness(inCard(2, -70)), brightness(inCard(1, -70)) + 60) << "the card coming to the centre is lit already";
}

} // namespace
} // namespace qh
