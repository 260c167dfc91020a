// Pictures of the main road's screens through the off-screen renderer, each
// written to $QH_SNAPSHOT_DIR when it is set so that it can be looked at: the
// main screen with its buttons, the play pop-up, the exit dialog, the world
// map, a gate list with stars and the shop it opens. Known pixels check what
// must be seen.

#include "Classes/frontend/ExitLayer.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/shell/Global.h"
#include "Classes/shop/Shop.h"
#include "FrontendFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

class FrontendSnapshotTest : public FrontendTest {
protected:
    void shoot(const char* name) {
        host().drawNow();
        keepSnapshot(host(), name);
    }
    int brightness(Vec2 at) const {
        const Color4B c = host_->pixelAt(at);
        return c.r + c.g + c.b;
    }
};

TEST_F(FrontendSnapshotTest, TheMainRoadsScreensShowWhatTheyHold) {
    MainAttachLayer* panel = launchToPanel(true);
    ASSERT_NE(panel, nullptr);
    pastTutorial();
    Player* player = Player::getInstance();
    player->setGateLeverStatusByGateId(1, 2);
    player->setGateOpenStatusByGateId(2, true);
    player->setGateLeverStatusByGateId(2, 3);
    player->setGateOpenStatusByGateId(3, true);
    tapAt({400, 240});
    settle([&] { return panel->isBusy(); });
    shoot("frontend_main.png");
    const Vec2 corner{20, 240};
    const int lit = brightness(corner);

    find<MainLayer>()->exitInit();
    host().step(30);
    shoot("frontend_exit.png");
    EXPECT_LT(brightness(corner), lit) << "the panel dims under the exit dialog";
    ASSERT_TRUE(press(ButtonPicture::ExitNo));
    host().step(30);

    ASSERT_TRUE(press(ButtonPicture::Play));
    host().step(30);
    shoot("frontend_play.png");
    ASSERT_TRUE(press(ButtonPicture::Story));
    BigLevelMenu* map = arrive<BigLevelMenu>();
    ASSERT_NE(map, nullptr);
    settle([&] { return find<SlipGuide>() == nullptr; }, 60);
    swipeThroughTutorial();
    settle([&] { return map->isBusy(); });
    shoot("frontend_worldmap.png");
    // A part of each picture clear of its lock: the side slots are tinted grey, the centre is not.
    EXPECT_LT(brightness({205, 205}), brightness({455, 205}));

    tapAt(kMapCentre);
    SimleLevelMenu* gates = arrive<SimleLevelMenu>();
    ASSERT_NE(gates, nullptr);
    host().step(30);
    shoot("frontend_gatelist.png");
    // Gate 2 (three stars) shows its light where gate 4, still closed, shows its lock.
    EXPECT_NE(host().pixelAt({kGatePlaces[1].x, kGatePlaces[1].y - 27}),
              host().pixelAt({kGatePlaces[3].x, kGatePlaces[3].y - 27}));

    tapAt(kGatePlaces[1]);
    Shop* shop = arrive<Shop>();
    ASSERT_NE(shop, nullptr);
    settle([&] { return shop->isBusy(); });
    shoot("frontend_shop.png");
}

} // namespace
} // namespace qh
