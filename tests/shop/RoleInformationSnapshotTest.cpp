// Pictures of the role dialog over a dimmed screen: the unlock conditions of
// Zhubajie with the star total, and the recruit view of Xiaolongnv with her
// price. Written to $QH_SNAPSHOT_DIR when it is set.
#include <string>

#include "Classes/shell/Player.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "frontend/FrontendFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

class RoleInformationSnapshotTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        launchToPanel();
    }
    void shot(const char* name) {
        host_->drawNow();
        keepSnapshot(*host_, name);
    }
    static int brightness(Color4B c) { return c.r + c.g + c.b; }
};

TEST_F(RoleInformationSnapshotTest, BothViewsLieOverTheDimmedOwner) {
    for (int gate = 1; gate <= 4; ++gate) Player::getInstance()->setGateLeverStatusByGateId(gate, 3);
    for (bool recruit : {false, true}) {
        SCOPED_TRACE(recruit ? "recruit view" : "unlock view");
        holder().replaceScene(holder().getSelectRoleAndPropMenu(nullptr));
        auto* owner = arrive<SelectRoleAndPropMenu>();
        ASSERT_NE(owner, nullptr);
        host_->step(30);
        host_->drawNow();
        // A corner the dialog leaves uncovered, and the middle of its panel.
        const Vec2 corner{20, 240}, panel{400, 160};
        const Color4B cornerBefore = host_->pixelAt(corner);
        RoleInformation* dialog = holder().getRoleInformation(owner);
        ASSERT_NE(dialog, nullptr);
        owner->setBackGround(true);
        holder().addLayerToRunningScene(dialog);
        recruit ? dialog->getRoleGetInfromationByRoleId(5) : dialog->getRoleAboutInfromationByRoleId(2);
        host_->step(30);
        shot(recruit ? "role_information_recruit.png" : "role_information_unlock.png");
        EXPECT_LT(brightness(host_->pixelAt(corner)), brightness(cornerBefore)) << "the owner is dimmed";
        EXPECT_GT(brightness(host_->pixelAt(panel)), brightness(host_->pixelAt(corner))) << "the panel stands out";
    }
}

} // namespace
} // namespace qh
