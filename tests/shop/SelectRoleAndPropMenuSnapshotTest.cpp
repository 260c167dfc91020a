// Pictures of the combined role-and-prop screen at rest on each page: the
// prop ring with the bomb in the centre, and the role ring with Tangseng in
// the centre, each lit in the centre and grey beside it. Written to $QH_SNAPSHOT_DIR when it is set.
#include <string>

#include "Classes/shell/Player.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "frontend/FrontendFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

class SelectRoleAndPropMenuSnapshotTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        launchToPanel();
    }
    void shot(const char* name) {
        host_->drawNow();
        keepSnapshot(*host_, name);
    }
};

TEST_F(SelectRoleAndPropMenuSnapshotTest, BothPagesAtRest) {
    Player::getInstance()->setRoleOpenStatusByRoleId(2, true);
    Player::getInstance()->appendPropNum(1, 2345);
    holder().replaceScene(holder().getSelectRoleAndPropMenu(nullptr));
    auto* screen = arrive<SelectRoleAndPropMenu>();
    ASSERT_NE(screen, nullptr);
    host_->step(30);
    shot("role_and_prop_props.png");
    // The centre slot is lit and the side ones grey, on either page; the card in the middle of
    // the role page stands where the prop page shows only the board.
    auto brightness = [this](Vec2 at) {
        const Color4B c = host_->pixelAt(at);
        return c.r + c.g + c.b;
    };
    const Vec2 centreProp{400, 160}, sideProp{640, 160}, centreCard{190, 380}, sideCard{600, 340};
    EXPECT_GT(brightness(centreProp), brightness(sideProp));
    const Color4B boardUnderCard = host_->pixelAt(centreCard);

    tapAt({71, 28});
    host_->step(60);
    ASSERT_TRUE(screen->isRolePage());
    shot("role_and_prop_roles.png");
    EXPECT_GT(brightness(centreCard), brightness(sideCard));
    EXPECT_NE(host_->pixelAt(centreCard), boardUnderCard) << "the centre card shows";
}

} // namespace
} // namespace qh
