// The count-down over a game: the gate's target rides the layout's target
// panel, and the end of "daojishi" (or a layout that cannot play it) hands the
// game back, so the game is never left blocked under it.
#include "game/OverlayFixture.h"

#include "Classes/game/CountDownEffect.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Role.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

#include <cstring>

namespace qh {
namespace {

// Runs the count-down as a new game opens it by itself, and as a test opens it and starts it by
// calling doCountDownEffect(0). While the layer is up, isBackGround holds the game still; when the
// sequence ends, or cannot start, the layer leaves the scene and the flag is cleared. The tests
// therefore watch both the layer's presence and that flag.
class CountDownEffectTest : public OverlayTest {};

TEST_F(CountDownEffectTest, AGameOpensWithItsCountDownOnceAndStandsStillUnderIt) {
    enterGame();
    ASSERT_EQ(countOf<CountDownEffect>(), 1u);
    EXPECT_TRUE(game_->isBackGround());
    const int clock = game_->getLeaveTime();
    host().tap({400, 200});
    host().step(60);
    EXPECT_EQ(game_->getRole()->getHanger()->getStatus(), 0) << "the tap threw no hook";
    EXPECT_EQ(game_->getLeaveTime(), clock);

    ASSERT_GT(stepUntil([&] { return find<CountDownEffect>() == nullptr; }), 0);
    EXPECT_FALSE(game_->isBackGround());
    // At 60 frames a second this is a little over one second, which gives the whole-number clock
    // time to drop.
    host().step(70);
    EXPECT_LT(game_->getLeaveTime(), clock) << "the clock runs once the count-down has ended";

    game_->onMenuItemPauseClicked(nullptr);
    host().step(30);
    find<PauseLayer>()->onMenuItemContinueClicked(nullptr);
    ASSERT_GT(stepUntil([&] { return !game_->isBackGround(); }, 60), 0);
    // The game is already released here; the extra frames give a wrongly opened second count-down
    // the chance to show up.
    host().step(5);
    EXPECT_EQ(countOf<CountDownEffect>(), 0u) << "a resumed game shows no second count-down";
}

TEST_F(CountDownEffectTest, TheTargetRidesThePanelUntilTheCountDownEndsAndHandsTheGameBack) {
    struct Case {
        int target;
        const char* text;
    } cases[] = {{0, "0"}, {1000, "1000"}, {12345, "12345"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startGame(c.target);
        CountDownEffect* countDown = openOver(holder().getCountDownEffect(game_), false);
        countDown->doCountDownEffect(0);
        ASSERT_NE(countDown->getTargetLabel(), nullptr);
        EXPECT_EQ(countDown->getTargetLabel()->getString(), c.text);

        host().step(12); // the panel is still zooming in
        Node* panel = countDown->getChildByTag(CountDownEffect::kPanelTag);
        const float s = panel->getScale();
        // The scale must be caught in mid-zoom. At 1 the positions below would match even if the
        // scale were never applied, and near 0 they would all shrink together.
        ASSERT_GT(s, 0.2f);
        ASSERT_NE(s, 1.0f);
        // "Reach" ends and "points" begins a gap away from the digits, however many there are.
        const float halfDigits = countDown->getTargetLabel()->getContentSize().width / 2;
        // The width grows with the number of digits, so "12345" pushes each word 2.5 digit widths
        // from the centre, plus the gap. Dividing by 2.0f keeps the half of an odd width.
        EXPECT_FLOAT_EQ(halfDigits, std::strlen(c.text) * CountDownEffect::kDigitWidth / 2.0f);
        const float gap = CountDownEffect::kWordGap;
        EXPECT_FLOAT_EQ(countDown->getTargetLabel()->getPositionX(), CountDownEffect::kCentreX * s);
        EXPECT_FLOAT_EQ(countDown->getHuodePicture()->getPositionX(),
                        (CountDownEffect::kCentreX - halfDigits - gap) * s);
        EXPECT_FLOAT_EQ(countDown->getJifenPicture()->getPositionX(),
                        (CountDownEffect::kCentreX + halfDigits + gap) * s);
        // Anchored at its right edge, this word's position is where it ends; the other is anchored
        // at its left edge, where it begins. The gap thus holds whatever the pictures' own widths.
        EXPECT_EQ(countDown->getHuodePicture()->getAnchorPoint(), Vec2(1, 0.5f));
        EXPECT_EQ(countDown->getJifenPicture()->getAnchorPoint(), Vec2(0, 0.5f));
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (Node* n :
             {static_cast<Node*>(countDown->getTargetLabel()), static_cast<Node*>(countDown->getJifenPicture())})
            EXPECT_FLOAT_EQ(n->getPositionY(), CountDownEffect::kRowY * s);
        EXPECT_EQ(countDown->getTargetLabel()->getOpacity(), panel->getOpacity());
        EXPECT_TRUE(game_->isBackGround());

        // Read while the layer still exists, because the manager is reached through it.
        const float length = countDown->getAnimationManager()->getSequenceDuration("daojishi");
        const int frames = stepUntil([&] { return find<CountDownEffect>() == nullptr; });
        // The 12 frames stepped above belong to the same run, and one frame is allowed for
        // rounding. A sequence of 2 s, for example, is 120 frames, so at least 107 must follow
        // here.
        EXPECT_GE(frames + 12, static_cast<int>(length * 60) - 1) << "not before the sequence ends";
        EXPECT_FALSE(game_->isBackGround());
    }
}

TEST_F(CountDownEffectTest, ALayoutThatCannotPlayTheCountDownHandsTheGameBackAtOnce) {
    for (bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "layout without \"daojishi\"" : "no manager");
        startGame(300);
        // The layer is removed within doCountDownEffect itself; this reference keeps it valid for
        // the getParent() check.
        RefPtr<CountDownEffect> countDown(CountDownEffect::create());
        // An empty node under the panel's tag gives the layer a panel to find, which leaves the
        // sequence as the thing it cannot play.
        countDown->addChild(Node::create(), 0, CountDownEffect::kPanelTag);
        countDown->setForwardLayer(game_);
        if (withManager) countDown->setAnimationManager(AnimationManager::create(countDown.get(), "countDown.lyti"));
        openOver(countDown.get(), false);
        LogCapture log;
        countDown->doCountDownEffect(0);
        EXPECT_EQ(log.countErrors("CountDownEffect::doCountDownEffect"), 1);
        // No frame is stepped after the call, so the release and the removal must both have
        // happened inside it.
        EXPECT_FALSE(game_->isBackGround());
        EXPECT_EQ(countDown->getParent(), nullptr);
    }
}

} // namespace
} // namespace qh
