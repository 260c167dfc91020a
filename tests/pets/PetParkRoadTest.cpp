// The pet park on the player's road: from the egg spotlight on the main screen
// into the park, where the egg hatches and the pet is fed until it grows and is
// made to cheer, back to the main screen with no spotlight, then through the
// shop before a game into the game, where the cheering pet's bonus counts.
#include <gtest/gtest.h>

#include "Classes/game/GameControl.h"
#include "Classes/pets/Pet.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/Shop.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/FrontendFixture.h"

namespace qh {
namespace {

using PetParkRoadTest = FrontendTest;

constexpr int kYuMianGongZhu = 4;
constexpr int kYuMianIndex = 2;

TEST_F(PetParkRoadTest, FromTheEggSpotlightToACheeringPetAndIntoAGameWithItsBonus) {
    MainAttachLayer* panel = launchToPanel();
    ASSERT_NE(panel, nullptr);
    pastTutorial();
    Player& player = *Player::getInstance();
    player.setPetBorn(kYuMianGongZhu, true);
    player.appendPropNum(8, 3 - player.getPropNum(8));
    tapAt({400, 240});
    settle([&] { return panel->isBusy(); });
    ASSERT_TRUE(panel->isSpotLightShown());
    ASSERT_TRUE(press("main/m_chongwu1.png"));

    PetParkLayer* park = arrive<PetParkLayer>();
    ASSERT_NE(park, nullptr);
    Pet* pet = park->getPets().at(kYuMianIndex).get();
    ASSERT_GT(stepUntil([&] { return pet->getLifeStatus() == Pet::kYoung; }, 180), 0);
    EXPECT_FALSE(player.getPetBorn(kYuMianGongZhu));
    // Many days of feeding later, one meat short of full.
    player.appendPetHeart(kYuMianGongZhu, 72);
    host().tap(pet->getPosition());
    host().step(20);
    ASSERT_TRUE(press("pets/pet_peiyang1.png"));
    host().step(20);
    ASSERT_TRUE(press("pets/pet_rou1.png"));
    EXPECT_EQ(player.getPetHeart(kYuMianGongZhu), 75);
    ASSERT_GT(stepUntil([&] { return pet->getLifeStatus() == Pet::kGrown; }, 60), 0);
    host().step(30);
    ASSERT_TRUE(press("pets/pet_shangzhen1.png"));
    host().step(30);
    ASSERT_TRUE(press(ButtonPicture::PromptConfirm));
    host().step(30);
    EXPECT_EQ(host().store().getInt("selected_pet", -1), kYuMianGongZhu);
    EXPECT_TRUE(pet->getIsCheer());

    backKey();
    host().step(30);
    ASSERT_TRUE(press(ButtonPicture::PromptConfirm));
    ASSERT_NE(arrive<MainLayer>(), nullptr);
    stepUntil([&] { return find<MainAttachLayer>() != nullptr; }, 60);
    panel = find<MainAttachLayer>();
    ASSERT_NE(panel, nullptr);
    settle([&] { return panel->isBusy(); });
    host().step(30);
    EXPECT_FALSE(panel->isSpotLightShown()) << "no egg is waiting any more";

    player.setGateOpenStatusByGateId(23, true);
    Global::getInstance()->setSelectGateId(23);
    ScreenLayer::changeScreenThroughLoading(ScreenType::Shop, [](LoadingLayer* loading) -> Layer* {
        return QuarryhookScene::getInstance()->getShopLayer(loading, nullptr, ScreenType::None);
    });
    Shop* shop = arrive<Shop>();
    ASSERT_NE(shop, nullptr);
    settle([&] { return shop->isBusy(); });
    ASSERT_TRUE(press("shop/s_kaishi.png"));
    ASSERT_GT(stepUntil([&] { return find<GameControl>() != nullptr; }, 180), 0);
    EXPECT_EQ(find<GameControl>()->getGateId(), 23);
    Global& global = *Global::getInstance();
    const int before = global.getPropAwardNumById(0);
    global.appendPropAwardGet(0, 100);
    EXPECT_EQ(global.getPropAwardNumById(0) - before, 120) << "the princess counts every coin 1.2 times";
}

} // namespace
} // namespace qh
