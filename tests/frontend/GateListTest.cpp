// The gate list of each big map: which gates it lists, what each item shows
// (number, light or lock, lit and dark stars) on both pages, its page turns
// and buttons, and what a tap on an open, a closed or a closed hidden gate does.
#include <functional>

#include "Classes/shell/Global.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/Shop.h"
#include "FrontendFixture.h"
#include "engine/scene/LabelAtlas.h"

namespace qh {
namespace {

class GateListTest : public FrontendTest {
protected:
    /// The list of a map opened straight from the main screen, started.
    SimleLevelMenu* openList(int map) {
        if (!host_) launchToPanel();
        Global::getInstance()->setSelectGateType(map);
        holder().replaceScene(holder().getSimleLevelMenu(nullptr));
        SimleLevelMenu* gates = arrive<SimleLevelMenu>();
        host().step(20);
        return gates;
    }
    /// What an item shows for a gate: open with s stars, or closed (s < 0).
    static void expectItem(SimleLevelMenu* gates, int item, int number, int stars) {
        SCOPED_TRACE("item " + std::to_string(item) + ", gate number " + std::to_string(number));
        const bool open = stars >= 0;
        EXPECT_EQ(gates->getLight(item)->isVisible(), open);
        EXPECT_EQ(gates->getLock(item)->isVisible(), !open);
        EXPECT_EQ(gates->getNumberLabel(item)->isVisible(), open);
        EXPECT_EQ(gates->getNumberLabel(item)->getString(), std::to_string(number));
        for (int k = 0; k < SimleLevelMenu::kStarCount; ++k) {
            EXPECT_EQ(gates->getStar(item, k, true)->isVisible(), open && k < stars) << "lit star " << k;
            EXPECT_EQ(gates->getStar(item, k, false)->isVisible(), open && k >= stars) << "dark star " << k;
        }
    }
};

// Per map: a gate of each state on page 1 and on page 2 (a hidden gate there), closed by default.
TEST_F(GateListTest, EachMapListsItsTwelveGatesWithTheirStarsAndLocksOnTwoPages) {
    struct Gate {
        int place;
        int stars; // -1 closed
    };
    struct Case {
        int map;
        std::vector<Gate> gates;
    } cases[] = {
        {0, {{0, 3}, {1, 2}, {2, -1}, {9, -1}}}, {1, {{0, 1}, {5, 0}, {6, 2}, {10, -1}}},
        {2, {{0, 0}, {8, 3}, {9, 1}, {11, -1}}}, {3, {{3, 2}, {4, -1}, {7, 0}}},
        {4, {{0, 3}, {6, -1}, {11, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        launchToPanel();
        Player* player = Player::getInstance();
        std::vector<int> shown(12, -1);
        for (const Gate& g : c.gates) {
            const int id = 18 * c.map + g.place + 1;
            player->setGateOpenStatusByGateId(id, g.stars >= 0);
            if (g.stars >= 0) player->setGateLeverStatusByGateId(id, g.stars);
            shown[g.place] = g.stars;
        }
        if (c.map == 0) shown[0] = std::max(shown[0], 0); // gate 1 is open from the first run
        SimleLevelMenu* gates = openList(c.map);
        ASSERT_NE(gates, nullptr);
        ASSERT_EQ(gates->getGateIds().size(), 12u);
        EXPECT_EQ(gates->getGateIds().front(), 18 * c.map + 1);
        EXPECT_EQ(gates->getGateIds().back(), 18 * c.map + 12);
        EXPECT_EQ(gates->getPageCount(), 2);
        for (int item = 0; item < 6; ++item) expectItem(gates, item, item + 1, shown[item]);

        ASSERT_TRUE(press(ButtonPicture::PageNext));
        EXPECT_EQ(gates->getCurrentPage(), 2);
        for (int item = 6; item < 12; ++item) expectItem(gates, item, item + 1, shown[item]);
        host_.reset();
    }
}

TEST_F(GateListTest, PagesTurnByButtonsAndSwipesAndStopAtBothEnds) {
    SimleLevelMenu* gates = openList(0);
    ASSERT_NE(gates, nullptr);
    Vec2 at;
    EXPECT_FALSE(buttonAt(ButtonPicture::PagePrevious, at)) << "hidden on page 1";
    swipe({200, 250}, {500, 250});
    EXPECT_EQ(gates->getCurrentPage(), 1);
    // A touch that starts on an open gate and ends far to the side turns the page instead.
    swipe(kGatePlaces[0], {kGatePlaces[0].x - 120, kGatePlaces[0].y});
    EXPECT_EQ(gates->getCurrentPage(), 2);
    EXPECT_EQ(find<Shop>(), nullptr);
    host().step(30);
    EXPECT_FALSE(buttonAt(ButtonPicture::PageNext, at)) << "hidden on the last page";
    swipe({500, 250}, {200, 250});
    EXPECT_EQ(gates->getCurrentPage(), 2);
    ASSERT_TRUE(press(ButtonPicture::PagePrevious));
    EXPECT_EQ(gates->getCurrentPage(), 1);
    host().step(30);
    EXPECT_TRUE(buttonAt(ButtonPicture::PageNext, at));
    for (int item = 0; item < 6; ++item) expectItem(gates, item + 6, item + 1, item == 0 ? 0 : -1);
}

TEST_F(GateListTest, ClosedGatesExplainThemselvesWithoutAClick) {
    struct Case {
        int place;
        bool hidden;
    } cases[] = {{1, false}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        SimleLevelMenu* gates = openList(2);
        ASSERT_NE(gates, nullptr);
        if (c.place >= 6) {
            ASSERT_TRUE(press(ButtonPicture::PageNext));
            host().step(30);
        }
        const int before = clicks();
        tapAt(kGatePlaces[c.place % 6]);
        PromptLayer* prompt = find<PromptLayer>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(clicks(), before);
        EXPECT_TRUE(gates->isBlocked());
        // The hidden gate's prompt offers the pet park; the plain one only closes.
        EXPECT_EQ(prompt->getConfirmButton()->isVisible(), c.hidden);
        host().step(30);
        backKey();
        host().step(30);
        EXPECT_EQ(find<PromptLayer>(), nullptr);
        EXPECT_FALSE(gates->isBlocked());
        host_.reset();
    }
}

// Two presses within one frame, before the switch takes effect, build the next screen once.
TEST_F(GateListTest, ALeavingPressIsTakenOnceHoweverOftenItComes) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> pressOnce;
        const char* gone; // what a second, dropped screen would log
    } cases[] = {
        {"open gate",
         [](HeadlessHost& h) {
             h.touchDown(kGatePlaces[0]);
             h.touchUp(kGatePlaces[0]);
         },
         "LoadingLayer: ~LoadingLayer"},
        {"back key", [](HeadlessHost& h) { h.back(); }, "BigLevelMenu::~BigLevelMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openList(0), nullptr);
        LogCapture log;
        const int before = clicks();
        c.pressOnce(host());
        c.pressOnce(host());
        host().step(3);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(log.count(c.gone), 0);
        EXPECT_EQ(countOf<LoadingLayer>() + countOf<BigLevelMenu>(), 1u);
        host_.reset();
    }
}

} // namespace
} // namespace qh
