// The game overlay: the gem announcement (caption by skill, sparkles on the
// spinning gems and then following them, touches ignored, the game handed
// back at the end of "zhuan"), the tutorial dialog (pictures by stage and
// part, the blinking tap picture, closed by the first touch once it has
// opened) and the tutorial's finger.
#include "game/OverlayFixture.h"
#include "support/EngineTest.h"

#include <cmath>

#include "Classes/game/Finger.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/shell/Global.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// Opens the overlay in its two uses. announce() needs a game already started by startGame(), while
// dialogOver() starts the host and builds its own tutorial layer. Both open it through game_,
// which must point at the layer below by then.
class GameAttachTest : public OverlayTest {
protected:
    GameAttach* announce(int kind) {
        GameAttach* attach = openOver(holder().getGameAttachLayer(game_), true);
        attach->doJewelSkillEffect(kind);
        return attach;
    }
    /// A tutorial game's layer (not set up: it stands still) with the dialog of the stage and part
    /// open over it.
    GameAttach* dialogOver(int stage, int part) {
        // The host is started within the helper, so a test can call it once per case in a loop and
        // get a new dialog each time.
        startHost(1);
        EXPECT_TRUE(launch());
        host().step(40);
        guide_ = GuideLayer::create();
        holder().replaceScene(guide_);
        host().step(1);
        // Both pointers now name the same layer: guide_ gives access to the tutorial's own state,
        // game_ to what the fixture and the announcement tests share.
        game_ = guide_;
        GameAttach* attach = openOver(holder().getGameAttachLayer(game_), false);
        attach->doGuideInformation(stage, part);
        return attach;
    }
    /// The box's frame, drawn by the layout round the box's middle.
    static constexpr const char* kFrame = "effect/duihua/d_kuang.png";
    /// The pictures the dialog put on the node: none of the layout's frame, nor the tap pictures.
    static std::vector<Sprite*> dialogPictures(Node* node) {
        // Tap pictures are left out by tag and the frame by file name. This relies on both tap
        // tags being at least kTapHiddenTag and on the dialog's own pictures having lower tags.
        // Child order is kept, so the expected lists in the tests are ordered too.
        std::vector<Sprite*> pictures;
        for (Node* child : node->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child);
                sprite && child->getTag() < GameAttach::kTapHiddenTag && sprite->getPictureName() != kFrame)
                pictures.push_back(sprite);
        return pictures;
    }
    // Also used on the announcement's panel, where it yields the caption, or an empty list for a
    // kind without one.
    static std::vector<std::string> picturesOn(Node* node) {
        std::vector<std::string> files;
        for (Sprite* sprite : dialogPictures(node)) files.push_back(sprite->getPictureName());
        return files;
    }
    GuideLayer* guide_ = nullptr;
};

TEST_F(GameAttachTest, TheAnnouncementCaptionsTheSkillOfItsKindAndEndsWithZhuan) {
    struct Case {
        int kind;
        std::vector<std::string> caption;
    } cases[] = {
        {0, {"gam/g_quanpingtongqian.png"}},
        {3, {"gam/g_xitieshi.png"}},
        {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        startGame();
        GameAttach* attach = announce(c.kind);
        EXPECT_EQ(picturesOn(attach->getChildByTag(GameAttach::kPanelTag)), c.caption);
        host().step(10);
        host().tap({400, 240});
        host().step(1);
        EXPECT_EQ(find<GameAttach>(), attach) << "touches during the announcement do nothing";
        const float length = attach->getAnimationManager()->getSequenceDuration("zhuan");
        // The 11 steps already taken are added to those still needed, so the sum is the
        // announcement's whole run at 60 steps a second. Two steps of slack are allowed: a
        // sequence of 2 s would have to last more than 118. This catches an early close, for
        // instance one caused by the tap.
        EXPECT_GT(stepUntil([&] { return find<GameAttach>() == nullptr; }) + 11, static_cast<int>(length * 60) - 2);
        EXPECT_FALSE(game_->isBackGround());
    }
}

TEST_F(GameAttachTest, SparklesSitOnTheSpinningGemsAndThenFollowThemAsTheyMove) {
    startGame();
    GameAttach* attach = announce(1);
    host().step(20); // spinning
    for (int i = 0; i < GameAttach::kGemCount; ++i) {
        SCOPED_TRACE(i);
        Node* gem = attach->getChildByTag(GameAttach::kFirstGemTag + 10 * i);
        ASSERT_NE(attach->getEmitter(i), nullptr);
        // A rotation of 1440 would mean the spin is over, and the placement worked out below holds
        // only while the gem turns.
        ASSERT_NE(gem->getRotation(), 1440.0f);
        const Vec2 a = gem->getAnchorPoint();
        const Size size = gem->getContentSize();
        // The sparkle belongs on the middle of the picture, but the gem turns about its anchor.
        // With an anchor of (0.5, 0) and a 40 by 40 picture, the radius is 20 and theta a quarter
        // turn, so at rotation 0 the sparkle sits 20 above the gem's position. The gem's rotation
        // is then added to that angle.
        const double radius = std::hypot((0.5 - a.x) * size.width, (0.5 - a.y) * size.height);
        const double theta = std::atan2(0.5 - a.y, 0.5 - a.x);
        const double r = gem->getRotation() * Global::kPi / 180;
        EXPECT_NEAR(attach->getEmitter(i)->getPositionX(), gem->getPositionX() + radius * std::cos(r + theta), 1e-3);
        EXPECT_NEAR(attach->getEmitter(i)->getPositionY(), gem->getPositionY() + radius * std::sin(r + theta), 1e-3);
    }
    Node* gem = attach->getChildByTag(GameAttach::kFirstGemTag);
    // Both conditions are needed: the spin has ended, and the gem has left height 300, so it is on
    // the move when the next step is measured.
    ASSERT_GT(stepUntil([&] { return gem->getRotation() == 1440.0f && gem->getPositionY() != 300; }, 120), 0);
    const Vec2 gemBefore = gem->getPosition();
    const Vec2 sparkBefore = attach->getEmitter(0)->getPosition();
    host().step(1);
    const Vec2 moved = gem->getPosition() - gemBefore;
    // If the gem stood still, a sparkle that ignored it would pass the two checks below as well.
    ASSERT_GT(std::abs(moved.x) + std::abs(moved.y), 0.0f);
    EXPECT_NEAR(attach->getEmitter(0)->getPositionX() - sparkBefore.x, moved.x, 1e-3);
    EXPECT_NEAR(attach->getEmitter(0)->getPositionY() - sparkBefore.y, moved.y, 1e-3);
}

// Four full turns (1440 degrees) end a gem's spin: from then on its sparkle is carried by the gem's
// steps, no longer placed on the turning gem, so a sparkle set aside keeps its offset while the gem moves.
TEST_F(GameAttachTest, AfterItsFourTurnsAGemCarriesItsSparkleByItsOwnSteps) {
    startGame();
    GameAttach* attach = announce(1);
    auto gem = [&](int i) { return attach->getChildByTag(GameAttach::kFirstGemTag + 10 * i); };
    ASSERT_GT(stepUntil([&] { return gem(0)->getRotation() == 1440.0f && gem(0)->getPositionY() != 300; }, 120), 0);
    const Vec2 aside(7, -5);
    Vec2 gemsBefore[GameAttach::kGemCount], sparksBefore[GameAttach::kGemCount];
    for (int i = 0; i < GameAttach::kGemCount; ++i) {
        // The wait above watched gem 0 only, so the end of the spin is confirmed for each of the
        // others.
        ASSERT_EQ(gem(i)->getRotation(), 1440.0f) << i;
        // The sparkle is shifted before its position is recorded, so sparksBefore already holds
        // the offset that must survive the steps.
        attach->getEmitter(i)->setPosition(attach->getEmitter(i)->getPosition() + aside);
        gemsBefore[i] = gem(i)->getPosition();
        sparksBefore[i] = attach->getEmitter(i)->getPosition();
    }
    // Several steps show that the gem's movements add up on the sparkle, not just that one of them
    // is passed on.
    host().step(3);
    for (int i = 0; i < GameAttach::kGemCount; ++i) {
        SCOPED_TRACE(i);
        const Vec2 moved = gem(i)->getPosition() - gemsBefore[i];
        ASSERT_GT(std::abs(moved.x) + std::abs(moved.y), 0.0f) << "the gem still moves";
        EXPECT_NEAR(attach->getEmitter(i)->getPositionX(), sparksBefore[i].x + moved.x, 1e-3);
        EXPECT_NEAR(attach->getEmitter(i)->getPositionY(), sparksBefore[i].y + moved.y, 1e-3);
    }
}

TEST_F(GameAttachTest, TheDialogShowsThePicturesOfItsStageAndPart) {
    struct Case {
        int stage, part;
        std::vector<std::string> pictures;
        std::vector<Vec2> at;
    } cases[] = {
        {2, 1, {"text/i_zhuazhu.png"}, {{0, 0}}},
        {2, 2, {"text/i_shiyong.png", "text/i_dianji3.png"}, {{0, 20}, {0, -10}}},
        {7, 1, {}, {}},
        {5, 2, {"text/i_dianjipingmu.png"}, {{0, 0}}},
        {9, 1, {"text/i_kuangqu.png"}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " part " << c.part);
        GameAttach* attach = dialogOver(c.stage, c.part);
        Node* box = attach->getChildByTag(GameAttach::kDialogTag);
        EXPECT_EQ(picturesOn(box), c.pictures);
        size_t i = 0;
        for (Sprite* picture : dialogPictures(box)) {
            // The size check keeps the index inside the list when the box holds more pictures than
            // expected; the comparison above has already reported that difference.
            if (i < c.at.size()) { EXPECT_EQ(picture->getPosition(), c.at[i++]); }
        }
        EXPECT_EQ(box->getPosition(), Vec2(420, 128));
    }
}

TEST_F(GameAttachTest, EveryWordOfTheOpenedDialogLiesInsideItsFrame) {
    const struct { int stage, part; } cases[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 2}, {6, 1}, {6, 2}, {7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " part " << c.part);
        GameAttach* attach = dialogOver(c.stage, c.part);
        host().step(40); // its opening has ended
        Node* box = attach->getChildByTag(GameAttach::kDialogTag);
        Node* frame = nullptr;
        for (Node* child : box->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite->getPictureName() == kFrame)
                frame = child;
        ASSERT_NE(frame, nullptr);
        const Rect inside = frame->getWorldBoundingBox();
        const std::vector<Sprite*> pictures = dialogPictures(box);
        std::vector<Node*> words(pictures.begin(), pictures.end());
        // dialogPictures() leaves the tap pictures out, so the shown one is added here. The hidden
        // one is not measured.
        words.push_back(box->getChildByTag(GameAttach::kTapShownTag));
        for (Node* word : words) {
            const Rect at = word->getWorldBoundingBox();
            // Two opposite corners are enough: if both lie in the upright frame, the whole
            // rectangle between them does.
            EXPECT_TRUE(inside.containsPoint({at.minX(), at.minY()}) && inside.containsPoint({at.maxX(), at.maxY()}))
                << at.minX() << "," << at.minY() << " to " << at.maxX() << "," << at.maxY() << " outside "
                << inside.minX() << "," << inside.minY() << " to " << inside.maxX() << "," << inside.maxY();
        }
    }
}

TEST_F(GameAttachTest, TheDialogClosesAtTheFirstTouchAfterItHasOpened) {
    // Closing part 1 hands the game back, marks the step as explained and leaves the dialog flag
    // set. Closing part 2 keeps the game blocked, marks nothing and clears the flag.
    struct Case {
        int part;
        bool gameBlockedAfter;
    } cases[] = {{1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        GameAttach* attach = dialogOver(3, c.part);
        // dialogOver() opens the overlay directly, so the flag is set by hand; otherwise its
        // clearing by part 2 could not be seen.
        guide_->setDialogOpen(true);
        host().tap({400, 240});
        host().step(1);
        EXPECT_EQ(find<GameAttach>(), attach) << "still opening";
        ASSERT_GT(stepUntil([&] { return attach->isDialogReady(); }, 60), 0);
        host().tap({400, 240});
        host().step(1);
        EXPECT_EQ(find<GameAttach>(), nullptr);
        EXPECT_EQ(game_->isBackGround(), c.gameBlockedAfter);
        EXPECT_EQ(guide_->getStepExplained(), c.part == 1);
        EXPECT_EQ(guide_->getDialogOpen(), c.part == 1);
    }
}

TEST_F(GameAttachTest, TheTapPictureFirstSwapsAfterMoreThanThreeTenthsOfASecond) {
    GameAttach* attach = dialogOver(4, 1);
    Node* box = attach->getChildByTag(GameAttach::kDialogTag);
    Node* shown = box->getChildByTag(GameAttach::kTapShownTag);
    Node* hidden = box->getChildByTag(GameAttach::kTapHiddenTag);
    // At 60 steps a second, 0.3 s is 18 steps. After 17 (0.283 s) the pictures must be unchanged,
    // after 20 (0.333 s) swapped; the exact boundary is left out.
    host().step(17);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    host().step(3);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(hidden->isVisible());
}

class FingerTest : public EngineTest {};

TEST_F(FingerTest, EachFrameStaysATwelfthOfASecondAndLaterPassesSkipTheFirstFrame) {
    RefPtr<Finger> finger(Finger::create());
    // Gives the index of the visible frame, or -1 when none is shown. If several were visible, the
    // highest index would win.
    auto shownFrame = [&] {
        int shown = -1;
        for (int i = 0; i < Finger::kFrameCount; ++i)
            if (finger->getFrame(i)->isVisible()) shown = i;
        return shown;
    };
    EXPECT_EQ(shownFrame(), 0);
    // Steps of 0.05 s: a frame change every second call.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, -1, 1, 1, 2};
    // One call of 0.05 s is short of 1/12 s (0.083) and two are past it, so call 1 brings frame 1
    // and call 9 frame 5. Call 11 ends the pass with no frame shown, and call 12 goes straight to
    // frame 1, without frame 0.
    for (int call = 0; call < static_cast<int>(std::size(expected)); ++call) {
        SCOPED_TRACE(call);
        // Among these calls, only the one that ends the pass returns true.
        EXPECT_EQ(finger->doAction(0.05f), call == 11);
        EXPECT_EQ(shownFrame(), expected[call]);
    }
}

} // namespace
} // namespace qh
