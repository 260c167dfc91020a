#include <algorithm>
#include <cmath>

#include "Classes/movers/DizzySpecialEffect.h"
#include "Classes/movers/DynamicTargetControl.h"
#include "Classes/shell/MusicControl.h"
#include "engine/scene/Sprite.h"
#include "movers/MoverFixture.h"

namespace qh {
namespace {

/// A monster of the id and type whose corner stands at (x, y), walking 100 px to the right.
DynamicTargetMonster* monsterOf(int id, int type, double x = 100, double y = 100) {
    DynamicTargetMonster* m = id == DynamicTargetJingXiGui::kId
                                  ? static_cast<DynamicTargetMonster*>(DynamicTargetJingXiGui::create(type, x, y))
                                  : DynamicTargetLingGanDaWang::create(type, x, y);
    const double xs[] = {x, x + 100}, ys[] = {y, 0};
    m->setMove(2, xs, ys);
    return m;
}

struct KindCase {
    int id;
    int type;
    double step;
    int walkAnimation;
    int coins;
    int rice;
    int petElement;
};

TEST_F(MoverTest, MonstersWalkByTypeAndPayTwentyTicksAfterTheirCollection) {
    // The step is in pixels per tick. Kind 5002 pays 10 coins, with type 1 adding 1 coin, type 2
    // adding 700 and type 3 one rice instead. Kind 5004 pays 20 for both types. The last number is
    // the id of the pet element, of which one is earned.
    constexpr KindCase cases[] = {
        {5002, 0, 0.2, 1, 10, 0, 1}, {5002, 1, 0.7, 2, 11, 0, 1}, {5002, 2, 0.5, 3, 710, 0, 1},
        {5002, 3, 0.5, 4, 10, 1, 1}, {5004, 0, 0.3, 1, 20, 0, 3}, {5004, 2, 0.3, 1, 20, 0, 3},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " type " << c.type);
        Global::getInstance()->initPropAwardGet();
        Global::getInstance()->initPetElementGet();
        DynamicTargetMonster* m = place(monsterOf(c.id, c.type));
        EXPECT_EQ(playing(*m), movement(*m, c.walkAnimation));
        const double x = m->getCurrX();
        tickMover(*m);
        EXPECT_NEAR(m->getCurrX() - x, c.step, 1e-9);
        // A negative scale means the figure faces right.
        EXPECT_FLOAT_EQ(m->getArmature()->getScaleX(), -DynamicTarget::kArmatureScale);

        m->setStatus(DynamicTarget::kCollected, nullptr);
        // One tick short of the end nothing is paid yet. The next tick pays and removes the
        // monster together.
        tickMover(*m, DynamicTarget::kEndTicks - 1);
        EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 0);
        tickMover(*m);
        EXPECT_EQ(m->getStatus(), DynamicTarget::kGone);
        EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), c.coins);
        EXPECT_EQ(Global::getInstance()->getPropAwardNumById(7), c.rice);
        EXPECT_EQ(Global::getInstance()->getPetElementGetById(c.petElement), 1);
    }
}

TEST_F(MoverTest, DestroyedMonsterGoesWithoutAward) {
    DynamicTargetMonster* m = place(monsterOf(5002, DynamicTarget::kPrize));
    m->intersectWithTarget(4001, nullptr, &game);
    // The same wait as after a collection, but it ends without coins or pet element.
    tickMover(*m, DynamicTarget::kEndTicks);
    EXPECT_EQ(m->getStatus(), DynamicTarget::kGone);
    EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 0);
    EXPECT_EQ(Global::getInstance()->getPetElementGetById(1), 0);
}

TEST_F(MoverTest, HookedMonsterHangsFromTheHookUntilItIsBackAtRest) {
    DynamicTargetMonster* m = place(monsterOf(5002, DynamicTarget::kPlain, 380, 200));
    Hanger* hook = addHook();
    throwAt(*hook, 250);
    m->doIntersectWithHanger(&game, hook);
    EXPECT_EQ(m->getStatus(), DynamicTarget::kHooked);
    EXPECT_FLOAT_EQ(m->getArmature()->getRotation(), 20);
    EXPECT_EQ(m->getArmature()->getLocalZOrder(), DynamicTargetMonster::kHookedZ);
    // SoundEffectId 26, the file "sounds34".
    const auto& calls = audio_->calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const AudioCall& call) {
                                return call.op == "playEffect" && call.file.find("sounds34.mp3") != std::string::npos;
                            }),
              1);

    tickMover(*m);
    const double theta = (250.0 - 180) / 180 * Global::kPi, reach = hook->getDistanceToRope() + 25;
    EXPECT_NEAR(m->getArmature()->getPositionX(), hook->getCurrX() - reach * std::cos(theta), 1e-3);
    EXPECT_NEAR(m->getArmature()->getPositionY(), hook->getCurrY() - reach * std::sin(theta), 1e-3);

    hook->setStatus(Hanger::kSwinging);
    tickMover(*m);
    EXPECT_EQ(m->getStatus(), DynamicTarget::kCollected);
    EXPECT_EQ(hook->getGrabbedKind(), Hanger::kHoldsNothing);
}

TEST_F(MoverTest, EatingMonsterReturnsToWhereItAte) {
    // The monster must return to the status it ate in, not simply to walking, so both are tried.
    for (int from : {DynamicTarget::kMoving, DynamicTarget::kOnCloud}) {
        SCOPED_TRACE(from);
        resetGame();
        Global::getInstance()->initPropAwardGet();
        DynamicTargetMonster* m = place(monsterOf(5004, DynamicTarget::kPlain, 200, 200));
        m->setStatus(from, nullptr);
        Target* gold = addTarget(4003, 240, 220);
        m->intersectWithTarget(4003, gold, &game);
        EXPECT_EQ(m->getStatus(), DynamicTarget::kSkill);
        // Eating does not protect the monster from the hook.
        EXPECT_TRUE(m->isCanCarried());
        EXPECT_EQ(playing(*m), movement(*m, 2));
        EXPECT_EQ(gold->getStatus(), Target::kDestroyed);
        tickMover(*m, DynamicTarget::kSkillTicks - 1);
        EXPECT_EQ(m->getStatus(), DynamicTarget::kSkill);
        tickMover(*m);
        EXPECT_EQ(m->getStatus(), from);
        EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), 0);
    }
}

TEST_F(MoverTest, BombCarryingEaterBlownUpByItsOwnTouchStaysDestroyed) {
    DynamicTargetMonster* m = place(monsterOf(5004, DynamicTarget::kBombCarrier, 200, 200));
    Target* gold = addTarget(4003, 240, 220);
    m->intersectWithTarget(4003, gold, &game);
    // The touch both eats the gold and sets off the bomb. Destroyed has to win over the skill
    // status.
    EXPECT_EQ(m->getStatus(), DynamicTarget::kDestroyed);
    EXPECT_EQ(gold->getStatus(), Target::kDestroyed);
    // As long as a meal lasts: the end of eating must not bring the destroyed monster back to
    // walking.
    tickMover(*m, DynamicTarget::kSkillTicks);
    EXPECT_EQ(m->getStatus(), DynamicTarget::kGone);
}

TEST_F(MoverTest, PlainMonsterTouchesOnlyBarrelsAndMovers) {
    DynamicTargetMonster* plain = monsterOf(5002, 0);
    DynamicTargetMonster* eater = monsterOf(5004, 0);
    // 5001 and 5017 are the ends of the accepted range of movers, and 5000 just below it is
    // refused.
    for (int id : {4001, 5001, 5017}) EXPECT_TRUE(plain->isIntersectById(id)) << id;
    for (int id : {4002, 4003, 4017, 5000}) EXPECT_FALSE(plain->isIntersectById(id)) << id;
    for (int id : {4001, 4003, 4017}) EXPECT_TRUE(eater->isIntersectById(id)) << id;
}

TEST_F(MoverTest, BubbleFollowsTheMonsterReplaysAtTurnsAndGoesWithTheAward) {
    DynamicTargetMonster* m = place(monsterOf(5002, 1));
    tickMover(*m);
    EXPECT_EQ(m->getBubble(), nullptr) << "the bubble shows on the second tick";
    tickMover(*m);
    RefPtr<Sprite> bubble = m->getBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), layer);
    EXPECT_EQ(bubble->getLocalZOrder(), DynamicTargetMonster::kBubbleZ);
    // Up and to the right of the figure, by half its parts' unscaled size:
    // The figure at (124.9, 137); its parts span 62.5 x 93 points unscaled.
    EXPECT_NEAR(m->getArmature()->getPositionX(), 124.9, 0.01);
    EXPECT_NEAR(m->getArmature()->getPositionY(), 137, 0.01);
    EXPECT_NEAR(bubble->getPositionX(), 124.9 + 31.25, 0.01);
    EXPECT_NEAR(bubble->getPositionY(), 137 + 46.5, 0.01);
    EXPECT_EQ(bubble->getNumberOfRunningActions(), 1);

    // Walk up to the right bound: the turn runs the bubble's sequence again over the first.
    int ticks = 0;
    while (m->getArmature()->getScaleX() < 0 && ticks < 1000) {
        tickMover(*m);
        ++ticks;
    }
    EXPECT_EQ(bubble->getNumberOfRunningActions(), 2);
    EXPECT_EQ(m->getBubble(), bubble.get());

    m->setStatus(DynamicTarget::kCollected, nullptr);
    tickMover(*m, DynamicTarget::kEndTicks);
    EXPECT_EQ(m->getBubble(), nullptr);
    EXPECT_EQ(bubble->getParent(), nullptr);
    tickMover(*m);
    EXPECT_EQ(m->getBubble(), nullptr);
}

// Every monster kind's row, by type: its animations, weight, hang, hooked sound and award. A swap of
// two kinds' values (a pet element, a sound, an offset) fails its rows.
TEST_F(MoverTest, EachMonsterKindHasItsValuesByType) {
    struct Row {
        int id, type;
        int walk, hooked, end;
        int speed, speedType;
        int hangOffset, sound;
        int petElement, coins, rice, bombs;
    } rows[] = {
        {5002, 0, 1, 5, 6, 6, 3, 25, 26, 1, 10, 0, 0},   {5002, 1, 2, 7, 8, 6, 3, 25, 26, 1, 11, 0, 0},
        {5002, 2, 3, 9, 10, 6, 3, 25, 26, 1, 710, 0, 0}, {5002, 3, 4, 11, 12, 6, 3, 25, 26, 1, 10, 1, 0},
        {5004, 0, 1, 3, 4, 12, 4, 5, 27, 3, 20, 0, 0},   {5004, 2, 1, 3, 4, 12, 4, 5, 27, 3, 20, 0, 0},
        {5005, 0, 1, 8, 9, 7, 3, 27, 28, 4, 20, 0, 0},   {5005, 1, 1, 8, 9, 7, 3, 27, 28, 4, 20, 0, 1},
        {5005, 2, 2, 4, 5, 7, 3, 27, 28, 4, 720, 0, 0},  {5005, 3, 3, 6, 7, 7, 3, 27, 28, 4, 20, 1, 0},
        {5006, 0, 1, 3, 4, 15, 4, 40, 29, 5, 50, 0, 0},  {5006, 2, 1, 3, 4, 15, 4, 40, 29, 5, 50, 0, 0},
    };
    DynamicTargetControl factory;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.id << " type " << r.type);
        layer->removeAllChildren();
        resetGame();
        Global::getInstance()->initPropAwardGet();
        Global::getInstance()->initPetElementGet();
        DynamicTarget* m = place(factory.getDynamicTargetById(r.id, r.type, 380, 150));
        EXPECT_EQ(playing(*m), movement(*m, r.walk));
        EXPECT_EQ(m->getSpeed(), r.speed);
        EXPECT_EQ(m->getSpeedType(), r.speedType);
        Hanger* hook = addHook();
        throwAt(*hook, 250);
        audio_->clearCalls();
        m->setStatus(DynamicTarget::kHooked, hook);
        EXPECT_EQ(playing(*m), movement(*m, r.hooked));
        int sounds = 0;
        for (const AudioCall& call : audio_->calls()) {
            sounds += call.op == "playEffect" && call.file == MusicControl::effectFile(r.sound);
        }
        EXPECT_EQ(sounds, 1);
        if (r.type != DynamicTarget::kBombCarrier) { // a bomb carrier caught by the hook explodes
            DynamicTarget* caught = place(factory.getDynamicTargetById(r.id, r.type, 380, 150));
            caught->doIntersectWithHanger(&game, hook);
            if (r.id == 5006) caught->doIntersectWithHanger(&game, hook); // the bull is caught on the second hit
            ASSERT_EQ(caught->getStatus(), DynamicTarget::kHooked);
            tickMover(*caught);
            const Vec2 tip(static_cast<float>(hook->getCurrX()), static_cast<float>(hook->getCurrY()));
            EXPECT_NEAR(tip.distance(caught->getArmature()->getPosition()), hook->getDistanceToRope() + r.hangOffset,
                        1e-3);
        }
        m->setStatus(DynamicTarget::kCollected, nullptr);
        EXPECT_EQ(playing(*m), movement(*m, r.end));
        tickMover(*m, DynamicTarget::kEndTicks);
        Global* global = Global::getInstance();
        EXPECT_EQ(global->getPropAwardNumById(0), r.coins);
        EXPECT_EQ(global->getPropAwardNumById(7), r.rice);
        EXPECT_EQ(global->getPropAwardNumById(2), r.bombs);
        for (int element = 0; element < 6; ++element) {
            EXPECT_EQ(global->getPetElementGetById(element), element == r.petElement ? 1 : 0) << element;
        }
    }
}

// A drawn monster is collected once its share of the way back falls below a tenth.
TEST_F(MoverTest, ADrawnMonsterIsCollectedBelowATenthOfItsWay) {
    for (double scale : {0.15, 0.05}) {
        SCOPED_TRACE(scale);
        DynamicTargetMonster* m = place(monsterOf(5002, 0, 380, 150));
        Hanger* hook = addHook();
        m->setStatus(DynamicTarget::kDrawn, hook);
        Global::getInstance()->setJewelSkillDistance(static_cast<float>(m->getDistance()));
        Global::getInstance()->setJewelSkillScale(scale);
        tickMover(*m);
        EXPECT_EQ(m->getStatus() == DynamicTarget::kCollected, scale < 0.1);
    }
}

// Collected or destroyed, each monster only goes: a late hook, gem skill or spell changes nothing
// and it pays once.
TEST_F(MoverTest, AnEndedMonsterRefusesEveryStatusButGone) {
    struct Case {
        int id;
        int end;
        int coins;
    } cases[] = {
        {5002, DynamicTarget::kCollected, 10}, {5004, DynamicTarget::kCollected, 20},
        {5005, DynamicTarget::kCollected, 20}, {5006, DynamicTarget::kCollected, 50},
        {5002, DynamicTarget::kDestroyed, 0},  {5004, DynamicTarget::kDestroyed, 0},
        {5005, DynamicTarget::kDestroyed, 0},  {5006, DynamicTarget::kDestroyed, 0},
    };
    DynamicTargetControl factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " ended in " << c.end);
        Global::getInstance()->initPropAwardGet();
        DynamicTarget* m = place(factory.getDynamicTargetById(c.id, 0, 100, 100));
        m->setStatus(c.end, nullptr);
        for (int late : {DynamicTarget::kMoving, DynamicTarget::kHooked, DynamicTarget::kCollected,
                         DynamicTarget::kDrawn, DynamicTarget::kDizzy, DynamicTarget::kOnCloud}) {
            tickMover(*m, 5);
            m->setStatus(late, nullptr);
            if (m->getStatus() != DynamicTarget::kGone) { EXPECT_EQ(m->getStatus(), c.end) << "status " << late; }
        }
        tickMover(*m, 40);
        EXPECT_EQ(m->getStatus(), DynamicTarget::kGone);
        EXPECT_EQ(Global::getInstance()->getPropAwardNumById(0), c.coins);
    }
}

struct DizzyCase {
    int id;
    float scaleX;
    float dx;
    float cloudScale;
};

TEST_F(MoverTest, DizzyCloudsSitByTheFacingAndHideOnTheNextChange) {
    // The two kinds lean opposite ways: with a positive scale the clouds sit 12 to the left for
    // 5002 and 12 to the right for 5004. A negative scale mirrors both the offset and the clouds.
    constexpr DizzyCase cases[] = {
        {5002, 0.8f, -12, 1}, {5002, -0.8f, 12, -1}, {5004, 0.8f, 12, 1}, {5004, -0.8f, -12, -1}};
    for (const DizzyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " scale " << c.scaleX);
        DynamicTargetMonster* m = place(monsterOf(c.id, 0));
        m->getArmature()->setScaleX(c.scaleX);
        m->setStatus(DynamicTarget::kDizzy, nullptr);
        // The status change alone makes no clouds. The first dizzy tick does.
        EXPECT_EQ(m->getDizzyEffect(), nullptr);
        tickMover(*m);
        DizzySpecialEffect* clouds = m->getDizzyEffect();
        ASSERT_NE(clouds, nullptr);
        EXPECT_EQ(clouds->getParent(), layer);
        const Node* figure = m->getArmature();
        EXPECT_FLOAT_EQ(clouds->getPositionX(), figure->getPositionX() + c.dx);
        EXPECT_FLOAT_EQ(clouds->getPositionY(), figure->getPositionY() + m->getHeight() / 2 + 8);
        EXPECT_FLOAT_EQ(clouds->getScaleX(), c.cloudScale);
        m->recoverLastStatus();
        // Hidden, not removed: the same clouds show again as soon as the monster is dizzy once
        // more, without waiting for a tick.
        EXPECT_FALSE(clouds->isVisible());
        m->setStatus(DynamicTarget::kDizzy, nullptr);
        EXPECT_TRUE(clouds->isVisible());
    }
}

TEST_F(MoverTest, DrawnMonsterFliesToTheSkillsHookAndIsCollectedNearIt) {
    DynamicTargetMonster* m = place(monsterOf(5002, 0, 200, 100));
    Hanger* hook = addHook();
    hook->setAngle(270);
    // Taken before the status changes, since the flight is measured from here.
    const Vec2 start = m->getArmature()->getPosition();
    m->setStatus(DynamicTarget::kDrawn, hook);
    // At 270 the rope hangs straight down, so only y changes, by the rope and another 25.
    const double hangX = hook->getCurrX(), hangY = hook->getCurrY() - hook->getDistanceToRope() - 25;
    const float distance = m->getDistance();
    EXPECT_NEAR(distance, std::hypot(hangX - start.x, hangY - start.y), 1e-3);

    // With the skill's reach equal to the monster's own distance, the scale is the share of the
    // way still to go: 0.5 puts it halfway, and 0.05 is near enough to be collected.
    Global::getInstance()->setJewelSkillDistance(distance);
    Global::getInstance()->setJewelSkillScale(0.5);
    tickMover(*m);
    EXPECT_EQ(m->getStatus(), DynamicTarget::kDrawn);
    EXPECT_NEAR(m->getArmature()->getPositionX(), start.x + (hangX - start.x) * 0.5, 1e-3);
    Global::getInstance()->setJewelSkillScale(0.05);
    tickMover(*m);
    EXPECT_EQ(m->getStatus(), DynamicTarget::kCollected);
}

TEST_F(MoverTest, DrawnMonsterOfASkillWithNoReachIsCollectedWhereItHangs) {
    DynamicTargetMonster* m = place(monsterOf(5004, 0, 200, 100));
    Hanger* hook = addHook();
    m->setStatus(DynamicTarget::kDrawn, hook);
    // A reach of 0 could turn a ratio into infinity or NaN, so the position is checked to be
    // finite as well.
    Global::getInstance()->setJewelSkillDistance(0);
    Global::getInstance()->setJewelSkillScale(1);
    tickMover(*m);
    EXPECT_EQ(m->getStatus(), DynamicTarget::kCollected);
    EXPECT_TRUE(std::isfinite(m->getArmature()->getPositionX()));
    EXPECT_TRUE(std::isfinite(m->getArmature()->getPositionY()));
}

} // namespace
} // namespace qh
