// Pictures of role selection: at rest over the hidden shop, and halfway
// through a turn to the next role. Written to $QH_SNAPSHOT_DIR when it is set.
#include <cstdlib>
#include <string>
#include <vector>

#include "RoleSelectionFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

int brightness(Color4B c) { return c.r + c.g + c.b; }
int difference(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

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
    // (the in-play mark lies right of the middle), at the card's scale: left of its middle, or
    // right of it on the left card (the back button is there).
    auto inCard = [&](int slot, float dx) {
        Node* anchor = roles->getChildByTag(slot + 1);
        const float s = anchor->getScale();
        return host().pixelAt({anchor->getPositionX() + dx * s, anchor->getPositionY() + 90 * s});
    };
    shot("role_selection.png");
    EXPECT_GT(brightness(inCard(1, -70)), brightness(inCard(0, 60)) + 60)
        << "the centre card is lit, the left one grey";

    turn(true, 9);
    shot("role_selection_turn.png");
    Node* coming = roles->getChildByTag(3);
    EXPECT_GT(coming->getScale(), 0.45f);
    EXPECT_LT(coming->getScale(), 0.95f) << "halfway between the right and the centre";
    EXPECT_GT(brightness(inCard(2, -70)), brightness(inCard(1, -70)) + 60)
        << "the card coming to the centre is lit already";
}

// The in-play stamp lies only on the plain ground at the top of the chosen role's card, never on
// the portrait, for every role: where the stamp draws, the card without it shows its ground.
TEST_F(RoleSelectionTest, TheInPlayStampLeavesEveryPortraitClear) {
    for (int role = 0; role < 6; ++role) {
        SCOPED_TRACE(role);
        TearDown();
        SetUp();
        player().setRoleHavingStatusByRoleId(role, true);
        SelectRoleAndPet* roles = openRoles(5, role);
        ASSERT_NE(roles, nullptr);
        host().step(2);
        Sprite* stamp = roles->getChosenPicture();
        ASSERT_TRUE(stamp && stamp->isVisible());
        const Rect box = stamp->getWorldBoundingBox();
        const Rect card = roles->getSlot(1).card->getWorldBoundingBox();
        std::vector<Color4B> with, without;
        const auto sample = [&](std::vector<Color4B>& out) {
            host().drawNow();
            out.clear();
            for (float y = box.minY(); y < box.maxY(); ++y)
                for (float x = box.minX(); x < box.maxX(); ++x) out.push_back(host().pixelAt({x + 0.5f, y + 0.5f}));
        };
        sample(with);
        stamp->setVisible(false);
        sample(without);
        // The card's ground near its top right, clear of the stamp and of the name banner over the
        // card's middle, read from the frame without the stamp.
        const Color4B sky = host().pixelAt({card.maxX() - 30, card.maxY() - 45});
        stamp->setVisible(true);
        int inked = 0, onPortrait = 0;
        size_t i = 0;
        for (float y = box.minY(); y < box.maxY(); ++y)
            for (float x = box.minX(); x < box.maxX(); ++x, ++i) {
                if (difference(with[i], without[i]) < 24) continue;
                ++inked;
                const bool inside = x > card.minX() + 14 && x < card.maxX() - 14 && y > card.minY() + 14 &&
                                    y < card.maxY() - 14;
                if (inside && difference(without[i], sky) > 24) ++onPortrait;
            }
        EXPECT_GT(inked, 500) << "the stamp is drawn";
        EXPECT_EQ(onPortrait, 0) << "points of the stamp over the portrait";
    }
}

} // namespace
} // namespace qh
