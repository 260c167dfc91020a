// Pictures of the panels, written to $QH_SNAPSHOT_DIR (or the test's temporary
// folder) for a look: the daily gift on day 3 and its reward panel, the lottery
// with its boxes open and with a prize, the settings, help pages 0 and 7.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/frontend/DrawLayer.h"
#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/game/GameControl.h"
#include "Classes/shell/Player.h"
#include "PanelsFixture.h"
#include "engine/scene/LayerColor.h"

namespace qh {
namespace {

class PanelSnapshotTest : public PanelsTest {
protected:
    void snapshot(const std::string& name) {
        const char* dir = std::getenv("QH_SNAPSHOT_DIR");
        const std::string path = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + name + ".png";
        EXPECT_TRUE(host().snapshot(path)) << path;
    }
    /// A blue screen under the panel, as the main screen or a game would be.
    template <typename T> T* backdrop() {
        T* screen = showOwner<T>();
        screen->addChild(LayerColor::create(Color4B{40, 120, 200, 255}), -1);
        host().step(1);
        return screen;
    }
};

TEST_F(PanelSnapshotTest, DailyGiftOnDayThreeAndItsReward) {
    MainLayer* main = backdrop<MainLayer>();
    Player::getInstance()->setRegisterDay(114150);
    Player::getInstance()->setRegisterCount(2);
    RegisterLayer* gift = open(holder().getRegisterLayer(main));
    gift->startSelf();
    host().step(40);
    snapshot("gift_day3");
    gift->onMenuItemReceiveClicked(nullptr);
    host().step(60);
    snapshot("gift_reward");
}

TEST_F(PanelSnapshotTest, LotteryOpenAndWithAPrize) {
    GameControl* game = backdrop<GameControl>();
    DrawLayer* lottery = open(holder().getDrawLayer(game));
    stepUntil([&] { return lottery->getStep() == 1; });
    host().step(50);
    snapshot("lottery_open");
    stepUntil([&] { return lottery->getStep() == 4; });
    Rect slot = lottery->slotRect(2);
    host().tap({slot.origin.x + 56, slot.origin.y + 46});
    stepUntil([&] { return lottery->getStep() == 6; });
    host().step(30);
    snapshot("lottery_prize");
}

TEST_F(PanelSnapshotTest, SettingsAndHelpPages) {
    MainAttachLayer* panel = backdrop<MainAttachLayer>();
    SettingMenu* settings = open(holder().getSettingMenu(panel, ScreenType::Main));
    host().step(40);
    snapshot("settings");
    holder().removeLayerToRunningScene(settings);
    HalpLayer* help = open(holder().getHalpLayer(panel, ScreenType::Main));
    host().step(40);
    snapshot("help_page0");
    for (int i = 0; i < 7; ++i) help->onMenuItemRightClicked(nullptr);
    host().step(2);
    snapshot("help_page7");
}

} // namespace
} // namespace qh
