// The flip-book explosions and the thrown bomb: frames, sound and pace of each
// kind; the bomb's flight to a catch that moves, its arrival one tick after it
// stands on the catch, a catch that is gone, and the pearl read where its
// picture lies; the falling coin's drop, landing, stay and frames.
#include <gtest/gtest.h>

#include "Classes/game/Explode.h"
#include "Classes/game/Explosive.h"
#include "Classes/game/IngotDrop.h"
#include "Classes/movers/DynamicTargetShell.h"
#include "Classes/shell/MusicControl.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "game/GateFixture.h"

namespace qh {
namespace {

class ExplosionTest : public HookTest {
protected:
    int explosionSounds() const {
        int n = 0;
        for (const AudioCall& call : audio_->calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(2);
        return n;
    }
};

TEST_F(ExplosionTest, EachKindHasItsFramesAndSoundAndShowsAtMostOneFramePerTick) {
    const struct {
        int kind, frames;
        bool sound;
    } cases[] = {{1, 6, true}, {2, 6, true}, {3, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        audio_->clearCalls();
        Explode* blast = Explode::create(c.kind);
        EXPECT_EQ(blast->getFrames().getFrameCount(), c.frames);
        EXPECT_EQ(explosionSounds(), c.sound ? 1 : 0);
        EXPECT_FALSE(blast->doAction(1.0f));
        EXPECT_EQ(blast->getFrames().getFrameIndex(), 1) << "a long tick shows the next frame, not the last";
        int ticks = 1;
        while (!blast->doAction(1.0f / 60) && ticks < 100) ++ticks;
        // After the first tick every frame waits 0.5 s / frames.
        EXPECT_NEAR(ticks, 1 + (c.frames - 1) * 30 / c.frames, c.frames - 1);
    }
}

TEST_F(ExplosionTest, TheBombFollowsItsCatchAndArrivesOneTickAfterReachingIt) {
    Hanger* hook = addHook();
    Target* target = addTarget(4006, 400, 100);
    hook->grab(target);
    Explosive* bomb = Explosive::create(hook);
    EXPECT_EQ(bomb->getPosition(), Vec2(kPivotX, kPivotY));
    const float sixth = 1.0f / 6;
    EXPECT_FALSE(bomb->doAction(sixth));
    EXPECT_NEAR(bomb->getPositionY(), (kPivotY + 100) / 2, 0.01);
    target->setPosition(300, 100); // the catch moves: the bomb follows
    EXPECT_FALSE(bomb->doAction(sixth)) << "on the catch, not yet arrived";
    EXPECT_NEAR(bomb->getPositionX(), 300, 0.01);
    EXPECT_NEAR(bomb->getPositionY(), 100, 0.01);
    EXPECT_TRUE(bomb->doAction(sixth));
}

// The hook's kind still says it holds something when the catch has been let go or freed: the bomb
// must not read what is no longer there, and arrives where it stands.
TEST_F(ExplosionTest, ACatchNoLongerHeldEndsTheFlightWhereTheBombStands) {
    for (bool freed : {false, true}) {
        SCOPED_TRACE(freed ? "freed" : "let go");
        Hanger* hook = addHook();
        Target* target = addTarget(4006, 400, 100);
        hook->grab(target);
        RefPtr<Explosive> bomb = Explosive::create(hook);
        bomb->doAction(1.0f / 60);
        const Vec2 stood = bomb->getPosition();
        if (freed) {
            target->removeFromParent();
            game.targets.clear();
            AutoreleasePool::current().drain();
            ASSERT_EQ(hook->getGrabbedTarget(), nullptr);
        } else {
            hook->letGo();
        }
        EXPECT_TRUE(bomb->doAction(1.0f / 60));
        EXPECT_EQ(bomb->getPosition(), stood);
    }
}

// The pearl has no figure of its own: the bomb flies to its picture, where it lies in the clam.
TEST_F(ExplosionTest, ABombThrownAtAPearlFollowsThePearlsPicture) {
    Hanger* hook = addHook();
    DynamicTargetShell* pearl = DynamicTargetShell::create(100, 100);
    layer->addChild(pearl);
    pearl->getShellSprite()->setPosition(300, 200);
    hook->grab(pearl);
    Explosive* bomb = Explosive::create(hook);
    bomb->doAction(1.0f / 3);
    EXPECT_EQ(bomb->getPosition(), Vec2(300, 200));
}

TEST_F(ExplosionTest, AFallingCoinDropsByItsStepLandsAndStaysItsLingerTime) {
    LogCapture log;
    IngotDrop* coin = IngotDrop::create(100, 7, 2.0f);
    EXPECT_EQ(coin->getPositionY(), IngotDrop::kStartY);
    EXPECT_EQ(coin->getSpare(), 7);
    const float quarter = 0.25f;
    const float heights[] = {370, 270, 170, 70, -30};
    for (float y : heights) {
        EXPECT_FALSE(coin->doAction(quarter));
        EXPECT_EQ(coin->getPositionY(), y);
    }
    EXPECT_TRUE(coin->hasLanded());
    EXPECT_TRUE(log.contains("startPositionY = 370.000000, speed = 100"));
    // Counted from the first second: 1.25, 1.5, 1.75, then 2 reaches the linger time.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(coin->doAction(quarter)) << i;
    EXPECT_TRUE(coin->doAction(quarter));
    EXPECT_EQ(coin->getPositionY(), -30) << "a landed coin falls no further";
}

TEST_F(ExplosionTest, AFallingCoinsFramesTurnEveryHalfSecondAndStartAgain) {
    IngotDrop* coin = IngotDrop::create(1, 0, 100.0f);
    const FrameRow& frames = coin->getFrames();
    ASSERT_EQ(frames.getFrameCount(), 6);
    EXPECT_TRUE(frames.frameAt(0)->isVisible());
    EXPECT_FALSE(frames.frameAt(1)->isVisible());
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0};
    for (int frame : expected) {
        coin->doAction(0.25f);
        EXPECT_EQ(frames.getFrameIndex(), frame);
        EXPECT_TRUE(frames.frameAt(frame)->isVisible());
    }
    // At 60 frames a second each picture stays 30 frames, give or take the rounding of the clock.
    int ticks = 0;
    while (frames.getFrameIndex() == 0 && ticks < 100) {
        coin->doAction(1.0f / 60);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 30, 1);
}

} // namespace
} // namespace qh
