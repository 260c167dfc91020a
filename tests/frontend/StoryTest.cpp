// The story cartoon on the headless host: each episode's tap once its hint
// shows, the keys it saves and the screen that follows; taps before the hint;
// two taps in the frame of leaving; the ending over a won game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Classes/frontend/Story.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/FrontendFixture.h"

namespace qh {
namespace {

// Plays single episodes of the story cartoon and checks what a tap does before and after the hint
// picture appears, which flags reach the store and which screen comes next. For an ordinary
// episode play() clears the flags and brings the story up, waitForHint() steps to the point where
// taps count, and seen() reads the flags back, in that order. play() and seen() both go through
// this id list, so an episode missing from it would be neither reset nor noticed.
constexpr int kCartoonIds[] = {Story::kPrologue, 1, 2, 3, 4, 5, Story::kEnding};
constexpr Vec2 kAnywhere{400, 240};

class StoryTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        launchToPanel();
    }
    /// Forgets every episode and replaces the scene by this one, on this gate, with the menu music on.
    Story* play(int storyId, int gateId) {
        // The cases of a test share one store: without this, episode 2 would still find the flags
        // that episode 1 saved in the row before.
        for (int id : kCartoonIds) Player::getInstance()->setCarttonIsPlay(id, false);
        // Set before the story is built, as both its music and the game that follows are checked
        // against this gate.
        Global::getInstance()->setSelectGateId(gateId);
        Global::getInstance()->setSelectRoleId(1);
        // Makes the menu music the latest start on record, so lastMusic() matches the map's file
        // only if the episode starts it itself.
        Player::getInstance()->getMusicControl()->playGameBackGround(MusicControl::kMenuMusic);
        holder().replaceScene(holder().getStory(storyId, nullptr));
        return arrive<Story>();
    }
    Sprite* picture(const std::string& file) const {
        return dynamic_cast<Sprite*>(host_->findNode([&](Node* n) {
            auto* sprite = dynamic_cast<Sprite*>(n);
            return sprite && sprite->getPictureName() == file;
        }));
    }
    void waitForHint() {
        // Running out of steps is no failure here; the checks that follow show whether the hint
        // came.
        stepUntil([&] { return picture(Story::kTapHint) != nullptr; }, 400);
    }
    /// Two touches that end in one frame, as two quick fingers give.
    void doubleTap() {
        host_->touchDown(kAnywhere, 0);
        host_->touchDown(kAnywhere, 1);
        host_->step(1);
        // No step between the two lifts, so both arrive before the scene can switch.
        host_->touchUp(kAnywhere, 0);
        host_->touchUp(kAnywhere, 1);
        host_->step(1);
    }
    std::set<int> seen() const {
        std::set<int> ids;
        for (int id : kCartoonIds) {
            // Reads the store and not the player object, so only saved flags count; a key never
            // written reads as unseen.
            if (host_->store().getBool("cartoon_play_" + std::to_string(id), false)) ids.insert(id);
        }
        return ids;
    }
    std::string lastMusic() const {
        std::string file;
        for (const AudioCall& call : host_->audio().calls()) {
            if (call.op == "playBackgroundMusic") file = call.file;
        }
        return file;
    }
};

TEST_F(StoryTest, EachEpisodesTapSavesItsKeysAndMovesOnOnceItsHintShows) {
    enum class Next { FirstEpisode, Game };
    struct Case {
        int storyId;
        // Episode n goes with gate 1 + 18 * (n - 1), for example 1 + 54 = 55 for episode 4; the
        // prologue shares gate 1 with episode 1.
        int gateId;
        // The prologue's own tap saves nothing. Its flag is written together with episode 1's, so
        // leaving between the two keeps both unseen.
        std::set<int> saved;
        Next next;
    } cases[] = {
        {Story::kPrologue, 1, {}, Next::FirstEpisode},
        {1, 1, {Story::kPrologue, 1}, Next::Game},
        {2, 19, {2}, Next::Game},
        {3, 37, {3}, Next::Game},
        {4, 55, {4}, Next::Game},
        {5, 73, {5}, Next::Game},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("episode " + std::to_string(c.storyId));
        Story* story = play(c.storyId, c.gateId);
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(lastMusic(), MusicControl::musicFile(Global::getMapIdByGateId(c.gateId)));

        tapAt(kAnywhere);
        EXPECT_EQ(find<Story>(), story) << "a tap during the sequence does nothing";
        EXPECT_EQ(picture(Story::kTapHint), nullptr);
        waitForHint();
        ASSERT_NE(picture(Story::kTapHint), nullptr);
        // Reaching the hint saves nothing yet; the flags come with the tap that leaves.
        EXPECT_TRUE(seen().empty());

        tapAt(kAnywhere);
        host_->step(2);
        EXPECT_EQ(seen(), c.saved);
        if (c.next == Next::FirstEpisode) {
            Story* first = find<Story>();
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first, story);
            EXPECT_EQ(first->getId(), 1);
        } else {
            EXPECT_EQ(find<Story>(), nullptr);
            GameControl* game = find<GameControl>();
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->getGateId(), c.gateId);
        }
    }
}

TEST_F(StoryTest, TwoTapsInTheFrameOfLeavingBuildOneNextScreen) {
    for (int storyId : {Story::kPrologue, 2}) {
        SCOPED_TRACE("episode " + std::to_string(storyId));
        ASSERT_NE(play(storyId, storyId == 2 ? 19 : 1), nullptr);
        waitForHint();
        // Capture starts after play() has replaced the earlier scene, so the objects dropped there
        // are not counted.
        LogCapture log;
        doubleTap();
        host_->step(2);
        // A second next screen, built and dropped by the switch, would log its end.
        EXPECT_EQ(log.count("Story::~Story"), 1);
        // Episode 2 leads to a game, so a duplicate shows here; the prologue leads to another
        // story, so its duplicate would raise the count above to 2.
        EXPECT_EQ(log.count("GameControl::~GameControl"), 0);
    }
}

TEST_F(StoryTest, TheEndingShowsItsLastPictureThenTheWonGamesResults) {
    Global::getInstance()->setSelectGateId(73);
    GameControl* game = holder().getGameLayer(73, 1, nullptr);
    ASSERT_NE(game, nullptr);
    holder().replaceScene(game);
    host_->step(2);
    Story* ending = holder().getStory(Story::kEnding, nullptr);
    ASSERT_NE(ending, nullptr);
    // The ending lies over the finished game instead of replacing it, and is handed that game to
    // go back to.
    ending->setNextLayer(0, game);
    // Hidden by hand, so its being visible at the end proves that the ending showed it again.
    game->setVisible(false);
    holder().addLayerToRunningScene(ending);
    ASSERT_EQ(arrive<Story>(), ending);

    tapAt(kAnywhere);
    EXPECT_EQ(picture(Story::kToBeContinued), nullptr) << "a tap during the sequence does nothing";
    waitForHint();
    // Unlike in the other episodes, the first tap after the hint does not leave: it brings the
    // last picture, with no results and no saved flag yet.
    tapAt(kAnywhere);
    Sprite* last = picture(Story::kToBeContinued);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getPosition(), Vec2(0, 0));
    EXPECT_EQ(last->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(find<GameOverLayer>(), nullptr);
    EXPECT_TRUE(seen().empty());

    doubleTap();
    host_->step(2);
    EXPECT_EQ(find<Story>(), nullptr);
    // Both fingers lift in one frame, yet a single results layer may appear.
    EXPECT_EQ(countOf<GameOverLayer>(), 1u);
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(seen(), std::set<int>{Story::kEnding});
}

} // namespace
} // namespace qh
