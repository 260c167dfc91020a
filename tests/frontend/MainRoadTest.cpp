// The main road walked as a player walks it, by pressing where the buttons are
// drawn: launch, main screen, play menu, world map (turned to the second map),
// its gate list, the shop before a game; then back again one step at a time
// with the back key, checking the running screen, the messages sent to the
// application side and the keys saved on the way.
#include "Classes/frontend/ExitLayer.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/Shop.h"
#include "FrontendFixture.h"
#include "engine/store/KeyValueStore.h"

namespace qh {
namespace {

using MainRoadTest = FrontendTest;

TEST_F(MainRoadTest, LaunchToTheShopAndBackToTheMainScreen) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    pastTutorial();
    Player* player = Player::getInstance();
    player->setMapOpenStatusByMapId(1, true);
    player->setGateOpenStatusByGateId(19, true);
    EXPECT_EQ(sent("home"), 1);
    EXPECT_FALSE(panel->isPanelStarted()) << "the first showing waits for a tap";

    tapAt({400, 240});
    EXPECT_TRUE(panel->isPanelStarted());
    settle([&] { return panel->isBusy(); });
    ASSERT_TRUE(press(ButtonPicture::Play));
    EXPECT_TRUE(panel->isPlayOpen());
    host().step(30);
    ASSERT_TRUE(press(ButtonPicture::Story));

    BigLevelMenu* map = arrive<BigLevelMenu>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(sent("bigMap"), 1);
    EXPECT_EQ(find<MainLayer>(), nullptr);
    // A new profile still has the swipe tutorial due: it lies over the map until swiped away.
    settle([&] { return find<SlipGuide>() == nullptr; }, 60);
    ASSERT_NE(find<SlipGuide>(), nullptr);
    EXPECT_TRUE(map->isBlocked());
    swipeThroughTutorial();
    EXPECT_EQ(find<SlipGuide>(), nullptr);
    EXPECT_FALSE(map->isBlocked());
    settle([&] { return map->isBusy(); });

    swipe({600, 250}, {300, 250});
    EXPECT_EQ(map->getCurrentMap(), 1);
    EXPECT_EQ(host().store().getInt("lastmapid", -1), 0) << "turning saves nothing";
    settle([&] { return map->isBusy(); });
    tapAt(kMapCentre);

    SimleLevelMenu* gates = arrive<SimleLevelMenu>();
    ASSERT_NE(gates, nullptr);
    EXPECT_EQ(sent("level"), 1);
    EXPECT_EQ(host().store().getInt("lastmapid", -1), 1);
    EXPECT_EQ(Global::getInstance()->getSelectGateType(), 1);
    EXPECT_EQ(gates->getGateIds().front(), 19);
    host().step(20);
    tapAt(kGatePlaces[0]);

    Shop* shop = arrive<Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Global::getInstance()->getSelectGateId(), 19);
    EXPECT_EQ(shop->getOwnerType(), 0);
    settle([&] { return shop->isBusy(); });

    // Back to the gate list through a loading screen: the built shop asks first and takes the key;
    // the shop's least form takes no key, and its back button leaves at once.
    backKey();
    host().step(30);
    if (find<PromptLayer>()) ASSERT_TRUE(press(ButtonPicture::PromptConfirm));
    else ASSERT_TRUE(press(ButtonPicture::ShopBack));
    gates = arrive<SimleLevelMenu>();
    ASSERT_NE(gates, nullptr);
    EXPECT_EQ(sent("level"), 2);
    host().step(20);
    // ... then the back key on the gate list, straight to the world map, which shows the map last opened.
    backKey();
    map = arrive<BigLevelMenu>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getCurrentMap(), 1);
    EXPECT_EQ(sent("bigMap"), 2);
    settle([&] { return map->isBusy(); });
    EXPECT_EQ(find<SlipGuide>(), nullptr) << "the tutorial, once finished, does not come back";

    // The back key asks whether to leave; a second one is the prompt's "Off" and nothing else.
    backKey();
    host().step(30);
    ASSERT_EQ(countOf<PromptLayer>(), 1u);
    backKey();
    host().step(30);
    EXPECT_EQ(countOf<PromptLayer>(), 0u);
    EXPECT_FALSE(map->isBlocked());
    EXPECT_NE(find<BigLevelMenu>(), nullptr);
    backKey();
    host().step(30);
    ASSERT_TRUE(press(ButtonPicture::PromptConfirm));

    MainLayer* main = arrive<MainLayer>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->getIsFrist());
    EXPECT_EQ(sent("home"), 2);
    stepUntil([&] { return find<MainAttachLayer>() != nullptr; }, 60);
    panel = find<MainAttachLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isPanelStarted()) << "later showings bring the buttons in without a tap";
    settle([&] { return panel->isBusy(); });

    // The exit dialog takes every key while it is up: one release during its entrance does nothing.
    backKey();
    ASSERT_EQ(countOf<ExitLayer>(), 1u);
    EXPECT_TRUE(main->getIsExitOpen());
    backKey();
    EXPECT_EQ(countOf<ExitLayer>(), 1u);
    host().step(30);
    backKey();
    host().step(30);
    EXPECT_EQ(countOf<ExitLayer>(), 0u);
    EXPECT_FALSE(main->getIsExitOpen());
    EXPECT_FALSE(panel->isDimmed());
    EXPECT_NE(find<MainLayer>(), nullptr);
}

} // namespace
} // namespace qh
