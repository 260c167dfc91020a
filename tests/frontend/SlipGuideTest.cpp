// The swipe tutorial over the world map and over role selection: only a
// swipe of more than 50 points in the asked direction counts, the world map
// turns right then left back onto the map it showed, and the finish lifts the
// dimming, clears the saved flag and removes the tutorial.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/shell/Player.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/FrontendFixture.h"

namespace qh {
namespace {

class SlipGuideTest : public FrontendTest {
protected:
    struct Guided {
        ScreenLayer* screen;
        SlipGuide* guide;
    };
    /// The world map with its tutorial due, as it brings it up after its entrance.
    Guided overWorldMap(int lastMap) {
        Player::getInstance()->setLastMapId(lastMap);
        Player::getInstance()->setGuideSlipBigGate(true);
        holder().replaceScene(holder().getBigLevelMenu(nullptr));
        BigLevelMenu* map = arrive<BigLevelMenu>();
        stepUntil([&] { return find<SlipGuide>() != nullptr; }, 120);
        return {map, find<SlipGuide>()};
    }
    /// Role selection with its tutorial over it, dimmed as the screen dims itself for it.
    Guided overRoleSelection() {
        Player::getInstance()->setGuideSlipRole(true);
        holder().replaceScene(holder().getSelectRoleAndPetMenu(nullptr));
        SelectRoleAndPet* roles = arrive<SelectRoleAndPet>();
        if (!roles) return {nullptr, nullptr};
        SlipGuide* guide = holder().getSlipGuideLayer(roles, ScreenType::SelectRoleAndPet);
        roles->setBackGround(true);
        holder().addLayerToRunningScene(guide);
        host_->step(1);
        return {roles, guide};
    }
    /// Strokes that never count: 50 points either way, a tap, the wrong way, a lift with no move.
    void strokesThatDoNothing(SlipGuide* guide, Vec2 wrongWay) {
        const int step = guide->getStep();
        swipe({400, 240}, {450, 240});
        swipe({400, 240}, {350, 240});
        tapAt({400, 240});
        swipe({400, 240}, {400 + wrongWay.x, 240});
        // Far apart, but with no move between: a second finger's lift, not a swipe.
        host_->touchDown({400, 240});
        host_->step(1);
        host_->touchUp({400 - wrongWay.x, 240});
        host_->step(1);
        EXPECT_EQ(guide->getStep(), step);
        EXPECT_EQ(find<SlipGuide>(), guide);
    }
};

TEST_F(SlipGuideTest, OnlyTheAskedSwipesCountAndTheLastOneFinishesForGood) {
    struct Case {
        const char* screen;
        std::function<Guided()> open;
        const char* flag;
    } cases[] = {
        {"world map", [this] { return overWorldMap(0); }, "slipbiggate"},
        {"role selection", [this] { return overRoleSelection(); }, "sliprole"},
    };
    launchToPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Guided g = c.open();
        ASSERT_NE(g.guide, nullptr);
        ASSERT_TRUE(g.screen->isBlocked());

        // Step 1 asks for a swipe to the right.
        strokesThatDoNothing(g.guide, {-200, 0});
        swipe({300, 240}, {351, 240});
        EXPECT_EQ(g.guide->getStep(), 2);

        // Step 2 asks for one to the left.
        strokesThatDoNothing(g.guide, {200, 0});
        EXPECT_TRUE(g.screen->isBlocked());
        EXPECT_TRUE(host_->store().getBool(c.flag, false));
        swipe({351, 240}, {300, 240});
        EXPECT_EQ(find<SlipGuide>(), nullptr);
        EXPECT_FALSE(g.screen->isBlocked());
        EXPECT_FALSE(host_->store().getBool(c.flag, true));
    }
}

TEST_F(SlipGuideTest, TheWorldMapEndsOnTheMapItBeganOn) {
    launchToPanel();
    for (int start : {0, 3}) {
        SCOPED_TRACE("map " + std::to_string(start));
        Guided g = overWorldMap(start);
        ASSERT_NE(g.guide, nullptr);
        auto* map = static_cast<BigLevelMenu*>(g.screen);
        ASSERT_EQ(map->getCurrentMap(), start);
        swipe({300, 240}, {500, 240});
        EXPECT_EQ(map->getCurrentMap(), (start + 4) % 5) << "the right swipe shows the map before";
        swipe({500, 240}, {300, 240});
        EXPECT_EQ(map->getCurrentMap(), start);
        EXPECT_EQ(find<SlipGuide>(), nullptr);
    }
}

TEST_F(SlipGuideTest, TheTutorialLaysNoDimOfItsOwnOverTheScreenItTeaches) {
    launchToPanel(true);
    pastTutorial();
    Guided guided = overWorldMap(0);
    ASSERT_NE(guided.guide, nullptr);
    host().step(30);
    const Vec2 clearOfTheHand[] = {{60, 420}, {740, 60}, {400, 420}};
    std::vector<Color4B> withGuide;
    host().drawNow();
    for (Vec2 p : clearOfTheHand) withGuide.push_back(host().pixelAt(p));
    guided.guide->setVisible(false);
    host().drawNow();
    for (size_t i = 0; i < std::size(clearOfTheHand); ++i) {
        const Color4B without = host().pixelAt(clearOfTheHand[i]);
        EXPECT_TRUE(withGuide[i].r == without.r && withGuide[i].g == without.g && withGuide[i].b == without.b) << i;
    }
}

} // namespace
} // namespace qh
