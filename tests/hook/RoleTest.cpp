/*
 * Builds roles by id and checks what stands on the layer at once, then ticks frames to follow the
 * figure's pose, the skill and the aim line. makeRole leaves the new role in the fixture, throwAt
 * sends its hook out and tickRole moves both on, after which the tests read the resulting states.
 * The map id has to be set before makeRole, because the clouds are placed while the role is built.
 * The hook centre and the time ratio live in the Global singleton, outside the role.
 */
#include "hook/RoleFixture.h"

#include "engine/base/Log.h"

#include <map>

namespace qh {

namespace {

TEST_F(RoleTest, FactoryBuildsEachOneHookRoleFromItsRow) {
    struct Case {
        int roleId;
        const char* className;
        double speedAngle;
        int speedSelf;
        Vec2 figure;
    } cases[] = {
        {1, "Tangseng", 3.0, 9, {430, 380.75f}},   {2, "Zhubajie", 6.0, 15, {420, 382}},
        {3, "Shaheshang", 3.0, 12, {420, 388}},    {4, "Sunwukong", 5.0, 18, {427, 380.5f}},
        {5, "Xiaolongnv", 4.0, 15, {414, 378.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roleId);
        // Removes the nodes of the previous role; otherwise the counts by z order below would add
        // up over the rows.
        layer->removeAllChildren();
        game.mapId = 12;
        ASSERT_NE(makeRole(c.roleId), nullptr);
        EXPECT_EQ(role->getType(), c.roleId);
        EXPECT_STREQ(role->className(), c.className);
        Hanger* hook = role->getHanger();
        EXPECT_EQ(hook->getSpeedAngle(), c.speedAngle);
        EXPECT_EQ(hook->getSpeedSelf(), c.speedSelf);
        // The scene's share of the speed is the same for the five roles. What sets them apart is
        // speedSelf and the swing speed in speedAngle.
        EXPECT_EQ(hook->getSpeedScene(), 10);
        EXPECT_EQ(hook->getParent(), layer);
        EXPECT_EQ(hook->getLocalZOrder(), 1000);
        EXPECT_EQ(role->getAlignment()->getLocalZOrder(), 998);
        EXPECT_EQ(Global::getInstance()->getcentreX(), 400);
        EXPECT_EQ(Global::getInstance()->getcentreY(), 356);
        // Compared exactly, which works because fractions such as .75 and .5 have exact float
        // values.
        EXPECT_EQ(role->getArmature()->getPosition(), c.figure);
        EXPECT_EQ(role->getArmature()->getLocalZOrder(), 999);
        EXPECT_EQ(childrenAtZ(1001), 1); // the stand
        EXPECT_EQ(childrenAtZ(997), 0);  // no clouds off the cloud style
        EXPECT_EQ(role->getSkillStatus(), Role::kSkillReady);
        EXPECT_TRUE(role->getReadyGlow()->isVisible());
        EXPECT_FALSE(role->getSkillCover()->isVisible());
        EXPECT_EQ(role->getStatus(), Role::kStand);
    }
}

TEST_F(RoleTest, CloudStyleShowsTwoCloudsUnderTheFigure) {
    game.mapId = 15;
    ASSERT_NE(makeRole(1), nullptr);
    EXPECT_EQ(childrenAtZ(997), 2);
    // The figure stands at (430, 380.75); both clouds are 180 x 60, the upper one above the lower.
    std::map<std::string, Vec2> clouds;
    // Keyed by picture, so the order of the children does not matter. A missing cloud would read
    // as (0, 0) and fail the comparison.
    for (Node* child : layer->getChildren()) {
        if (child->getLocalZOrder() == 997)
            clouds[static_cast<Sprite*>(child)->getPictureName()] = child->getPosition();
    }
    // 25 right of the figure and 5 below it: 430 + 25 and 380.75 - 5. The second cloud lies one
    // cloud height, 60, further down, so the two touch edge to edge.
    EXPECT_EQ(clouds["tmx/yun1.png"], Vec2(455, 375.75f));
    EXPECT_EQ(clouds["tmx/yun3.png"], Vec2(455, 315.75f));
}

TEST_F(RoleTest, RolesOfAnUnknownIdOrWithoutAGameLayerAreNotMade) {
    LogCapture log;
    for (int roleId : {6, -1}) EXPECT_EQ(makeRole(roleId), nullptr);
    game.layer = nullptr;
    EXPECT_EQ(makeRole(1), nullptr);
    // One error for each refusal: ids 6 and -1, and the missing layer.
    EXPECT_EQ(log.countErrors("Role:"), 3);
}

TEST_F(RoleTest, FigurePosesAfterACatchAndAnEmptyPull) {
    ASSERT_NE(makeRole(1), nullptr);
    Hanger* hook = role->getHanger();
    Target* gold = addTarget(4003, 400, 250);
    throwAt(*hook);
    for (int i = 0; i < 300 && gold->getStatus() == Target::kIdle; ++i) tickRole(1);
    EXPECT_EQ(role->getStatus(), Role::kPullHaving);
    for (int i = 0; i < 600 && hook->getStatus() != Hanger::kSwinging; ++i) tickRole(1);
    EXPECT_EQ(role->getStatus(), Role::kGetThing);
    // The pose after a catch lasts about 60 frames: it still holds after 59 more ticks and is over
    // after 61.
    tickRole(59);
    EXPECT_EQ(role->getStatus(), Role::kGetThing);
    tickRole(2);
    EXPECT_EQ(role->getStatus(), Role::kStand);

    tickRole(12);
    throwAt(*hook, 200);
    for (int i = 0; i < 600 && hook->getStatus() != Hanger::kReturning; ++i) tickRole(1);
    tickRole(1);
    EXPECT_EQ(role->getStatus(), Role::kPullUnhaving);
    for (int i = 0; i < 600 && hook->getStatus() != Hanger::kSwinging; ++i) tickRole(1);
    // Twice as long as the pose after a catch lasts, yet the figure has not gone back to kStand.
    tickRole(120);
    EXPECT_EQ(role->getStatus(), Role::kGetNothing);
}

TEST_F(RoleTest, SkillRunsItsFramesThenCoolsDownBehindAShrinkingCover) {
    ASSERT_NE(makeRole(4), nullptr);        // 360 frames of skill, 1800 of cooldown
    Global::getInstance()->setTimeRatio(2); // slow frames do not stretch the skill
    role->setSkillVisible(false);
    role->doSkill(&game);
    EXPECT_EQ(role->getSkillStatus(), Role::kSkillActive);
    EXPECT_TRUE(role->getSkillCover()->isVisible());
    EXPECT_FALSE(role->getReadyGlow()->isVisible());

    Hanger* hook = role->getHanger();
    int blinkFrame = -1;
    int frame = 0, mostBlinks = 0;
    while (role->getSkillStatus() == Role::kSkillActive && frame < 1000) {
        tickRole(1);
        ++frame;
        // Keeps the first frame on which an action runs on the hook, which is the start of the
        // closing blink, 180 frames before the end.
        if (blinkFrame < 0 && hook->getNumberOfRunningActions() > 0) blinkFrame = frame;
        // A blink started afresh on each frame would pile up actions, so the highest count seen
        // must stay at 1.
        mostBlinks = std::max(mostBlinks, hook->getNumberOfRunningActions());
    }
    EXPECT_NEAR(blinkFrame, 180, 1);
    EXPECT_EQ(mostBlinks, 1);
    EXPECT_NEAR(frame, 360, 1);
    EXPECT_EQ(role->getSkillStatus(), Role::kSkillCooling);

    tickRole(900); // half the cooldown
    Sprite* cover = role->getSkillCover();
    // Half of the full height of 55, since 900 of the 1800 cooldown frames have passed.
    EXPECT_NEAR(cover->getContentSize().height, 27.5, 0.1);
    // The cover's centre has moved so that its top edge lies at 130.5: with a height of 27.5 the
    // centre is at 116.75.
    EXPECT_NEAR(cover->getPositionY() + cover->getContentSize().height / 2, 130.5, 1e-3);
    // Makes 1801 ticks in all, one more than the cooldown, to allow for a frame of rounding.
    tickRole(901);
    EXPECT_EQ(role->getSkillStatus(), Role::kSkillReady);
    EXPECT_TRUE(role->getReadyGlow()->isVisible());
    EXPECT_FALSE(cover->isVisible());
}

TEST_F(RoleTest, AimLineFollowsTheFlagAndTheSwingingHook) {
    ASSERT_NE(makeRole(3), nullptr);
    Alignment* line = role->getAlignment();
    role->setIsHaveAlignment(false);
    // The setter just stores the wish as far as this test relies on it; the line is checked after
    // a tick has applied the flag.
    tickRole(1);
    EXPECT_FALSE(line->isVisible());
    role->setIsHaveAlignment(true);
    tickRole(1);
    EXPECT_TRUE(line->isVisible());
    EXPECT_FLOAT_EQ(line->getRotation(), static_cast<float>(270 - role->getHanger()->getAngle()));
}

} // namespace

} // namespace qh
