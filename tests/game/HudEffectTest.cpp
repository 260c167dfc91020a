// The HUD's effects: the coin fly-in's number and spark, the strength glow's two
// flip-books, the hourglass flip-book and the clock's pulse.
#include <gtest/gtest.h>

#include "Classes/game/LastTimeCountEffect.h"
#include "Classes/game/PowerBuff.h"
#include "Classes/game/ScoreAppendEffect.h"
#include "Classes/game/TimeAttachEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/LabelAtlas.h"
#include "game/GameFixture.h"

namespace qh {
namespace {

// Ticks each HUD effect by hand at 60 frames a second and checks the tick on which its pictures
// change or it reports its end. The fixture starts a game first, because the positions are
// measured from the screen centre and some effects are made on that game. Lengths are compared as
// frame counts with a small tolerance, since summed float steps may cross a limit one tick early
// or late.
constexpr float kFrame = 1.0f / 60;

/// Ticks the effect frame by frame until it answers true; the frames it took, or -1.
template <typename T> int framesUntilDone(T& effect, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
        if (effect.doAction(kFrame)) return i;
    }
    // An effect that never ends gives -1, which lies outside each range the tests accept, so it
    // fails the check instead of hanging the run.
    return -1;
}

class HudEffectTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game = playGame({{300, 100, "typeid=4006"}});
        ASSERT_NE(game, nullptr);
        cx = static_cast<float>(global().getcentreX());
        cy = static_cast<float>(global().getcentreY());
    }
    CountingGame* game = nullptr;
    float cx = 0, cy = 0;
};

TEST_F(HudEffectTest, ACoinFlyInNumbersByItsDigitsAndSparksToTheCoinLabel) {
    const struct {
        int coins;
        float dx;
    } cases[] = {{7, 94}, {250, 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        RefPtr<ScoreAppendEffect> flyIn = ScoreAppendEffect::create(game, c.coins);
        EXPECT_EQ(flyIn->getNumber()->getString(), std::to_string(c.coins));
        EXPECT_EQ(flyIn->getNumber()->getPosition(), Vec2(cx + c.dx, cy - 60));
        for (int i = 0; i < 29; ++i) flyIn->doAction(kFrame);
        const Vec2 end = game->getGetCoinLabelPosition();
        // The flight takes 30 ticks, so after 29 the spark has one thirtieth of the way left: from
        // x 400 to a label at x 100 it would stand at 110.
        EXPECT_NEAR(flyIn->getSpark()->getPositionX(), cx + (end.x - cx) * 29 / 30, 0.1);
        flyIn->doAction(kFrame);
        flyIn->doAction(kFrame);
        EXPECT_FALSE(flyIn->getSpark()->isVisible()) << "the spark is hidden once it has arrived";
        // The 31 ticks already spent count towards the 90 of the whole effect.
        EXPECT_NEAR(31 + framesUntilDone(*flyIn), 90, 1) << "done 1.5 s after it was made";
    }
}

TEST_F(HudEffectTest, TheStrengthGlowPlaysItsFirstRowOnceThenLoopsItsSecond) {
    RefPtr<PowerBuff> glow = PowerBuff::create(game);
    int frames = 0;
    while (!glow->inSecondPhase() && frames < 100) {
        glow->doAction(kFrame);
        ++frames;
    }
    // The tolerance allows each of the seven pictures one tick too many or too few.
    EXPECT_NEAR(frames, 42, 7) << "seven pictures of 0.1 s";
    EXPECT_EQ(glow->getSecond().getFrameIndex(), 0);
    EXPECT_TRUE(glow->getSecond().frameAt(0)->isVisible());
    int passes = 0;
    // Each tick that answers true adds one, so this counts finished passes over three seconds.
    for (int i = 0; i < 60 * 3; ++i) passes += glow->doAction(kFrame);
    EXPECT_GE(passes, 4) << "the second row keeps looping";
    glow->removeSelf(game);
    EXPECT_EQ(glow->getFirst().frameAt(0)->getParent()->getParent(), nullptr) << "its holders leave the game";
}

TEST_F(HudEffectTest, TheHourglassRowStartsWithItsFirstAndFourthPictures) {
    RefPtr<TimeAttachEffect> effect = TimeAttachEffect::create(game);
    for (int i = 0; i < effect->getFrames().getFrameCount(); ++i) {
        EXPECT_EQ(effect->getFrames().frameAt(i)->isVisible(), i == 0 || i == 3) << i;
    }
    EXPECT_NEAR(framesUntilDone(*effect), 30, 6) << "six pictures in about half a second";
}

TEST_F(HudEffectTest, TheClockPulsePlaysSixPicturesThenRestsTillTheSecondIsFull) {
    RefPtr<LastTimeCountEffect> pulse = LastTimeCountEffect::create(0);
    const int played = framesUntilDone(*pulse);
    EXPECT_NEAR(played, 36, 6);
    EXPECT_FALSE(pulse->isPlaying());
    int rest = 0;
    while (!pulse->isPlaying() && rest < 100) {
        pulse->doAction(kFrame);
        ++rest;
    }
    // Only the sum is fixed: a pass of 38 ticks leaves a rest of about 22.
    EXPECT_NEAR(played + rest, 60, 1) << "it starts again a second after it started";
}

// A tick that shows a picture does nothing else: a second that fills during the pass is answered
// on the first tick after the pass.
TEST_F(HudEffectTest, TheClockPulseRestartsOnlyOnATickThatShowsNoPicture) {
    RefPtr<LastTimeCountEffect> pulse = LastTimeCountEffect::create(0);
    // The second is full at the fourth tick (4 * 0.25), while pictures are still showing.
    for (int tick = 1; tick <= 5; ++tick) EXPECT_FALSE(pulse->doAction(0.25f)) << tick;
    EXPECT_TRUE(pulse->doAction(0.25f)) << "six pictures in six long ticks";
    EXPECT_FALSE(pulse->isPlaying());
    pulse->doAction(0.25f);
    EXPECT_TRUE(pulse->isPlaying()) << "the second filled mid-pass; the restart comes now";
}

} // namespace
} // namespace qh
