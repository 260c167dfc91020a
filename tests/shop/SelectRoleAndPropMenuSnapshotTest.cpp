// Pictures of the combined role-and-prop screen at rest on each page: the
// prop ring with the bomb in the centre, and the role ring with Tangseng in
// the centre. Written to $QH_SNAPSHOT_DIR when it is set.
#include <cstdlib>
#include <string>

#include "Classes/shell/Player.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "frontend/FrontendFixture.h"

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
        if (const char* dir = std::getenv("QH_SNAPSHOT_DIR"))
            EXPECT_TRUE(host_->snapshot(std::string(dir) + "/" + name));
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
    // Where the centre prop's frame stands on the prop page, and the centre card on the role page.
    const Vec2 propFrame{400, 160}, roleCard{190, 300};
    const Color4B frameOnPropPage = host_->pixelAt(propFrame), cardOnPropPage = host_->pixelAt(roleCard);

    tapAt({71, 28});
    host_->step(60);
    ASSERT_TRUE(screen->isRolePage());
    shot("role_and_prop_roles.png");
    EXPECT_NE(host_->pixelAt(roleCard), cardOnPropPage) << "the centre card shows on the role page";
    EXPECT_NE(host_->pixelAt(propFrame), frameOnPropPage) << "the prop frame goes with its page";
}

} // namespace
} // namespace qh
