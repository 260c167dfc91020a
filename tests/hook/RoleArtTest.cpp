// Every role's skeleton loads whole and holds the three movements its statuses
// play by number, and the movements move the figure: the arms go up to cheer.
#include "hook/RoleFixture.h"

#include "engine/base/Log.h"

namespace qh {

namespace {

TEST_F(RoleTest, EachRoleShowsItsOwnSkeletonInEveryStatus) {
    const struct {
        int status;
        const char* movement;
    } statuses[] = {
        {Role::kStand, "stand"},    {Role::kPullHaving, "reel"},  {Role::kPullUnhaving, "reel"},
        {Role::kGetThing, "cheer"}, {Role::kGetNothing, "stand"},
    };
    for (int roleId = Role::kHuLuWa; roleId <= Role::kXiaolongnv; ++roleId) {
        SCOPED_TRACE(roleId);
        layer->removeAllChildren();
        LogCapture log;
        ASSERT_NE(makeRole(roleId), nullptr);
        Armature* figure = role->getArmature();
        ASSERT_NE(figure->getArmatureData(), nullptr);
        for (const auto& s : statuses) {
            role->setStatus(s.status);
            figure->update(0.1f);
            EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), s.movement) << s.status;
        }
        EXPECT_EQ(log.countErrors("skeleton"), 0);
        EXPECT_EQ(log.countErrors("animation/"), 0);

        role->setStatus(Role::kStand);
        figure->update(0.1f);
        const float restingHand = figure->getBone("armF")->getPositionY();
        role->setStatus(Role::kGetThing);
        figure->update(0.1f);
        EXPECT_GT(figure->getBone("armF")->getPositionY(), restingHand + 5);
    }
}

} // namespace
} // namespace qh
