// Fixture for the pet park: the launched game on a headless host with a fixed
// clock, a profile set through Player as a player would have earned it, and the
// park entered through a loading screen as the main screen's panel enters it.
// Helpers tap the pets and the park's buttons where they are drawn and answer
// the prompts and the purchase dialog the park opens.
#pragma once

#include <string>

#include "Classes/pets/Pet.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/BridgeMessage.h"
#include "Classes/shell/DateManger.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/store/MemoryStore.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "frontend/PanelsFixture.h"

namespace qh {

class PetParkTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        freshProfile();
    }
    /// Indexes of the pets in the park's list.
    static constexpr int kJingXiGui = 0, kLingGanDaWang = 1, kYuMianGongZhu = 2, kNiuMoWang = 3;

    /// A new player's profile on an empty store, its teaching day the fixed clock's.
    void freshProfile() {
        KeyValueStore::install(std::make_unique<MemoryStore>());
        ShellState::reset();
        Player::getInstance()->setPetDay(DateManger::currentDayStamp());
    }
    /// An owned pet of the element with that many hearts.
    static void ownPet(int element, int hearts) {
        Player& player = *Player::getInstance();
        player.setPetHaving(element, true);
        player.appendPetHeart(element, hearts - player.getPetHeart(element));
    }
    static void ownGrownPet(int element) { ownPet(element, Global::getPetHeartFull(element)); }
    static void setProp(int propId, int count) {
        Player& player = *Player::getInstance();
        player.appendPropNum(propId, count - player.getPropNum(propId));
        player.savePropNum(propId);
    }
    static int hearts(int element) { return Player::getInstance()->getPetHeart(element); }

    /// Enters the park through a loading screen and waits until it has started; null if it never does.
    PetParkLayer* enterPark() {
        const bool left = ScreenLayer::changeScreenThroughLoading(ScreenType::PetPark, [](LoadingLayer* loading) {
            return QuarryhookScene::getInstance()->getPetParkLayer(loading);
        });
        EXPECT_TRUE(left);
        stepUntil([&] {
            PetParkLayer* park = find<PetParkLayer>();
            return park && park->isStarted() && !isShown<LoadingLayer>();
        });
        PetParkLayer* park = find<PetParkLayer>();
        host().step(30); // past "chuxian"
        return park;
    }

    Pet* pet(PetParkLayer* park, int index) { return park->getPets().at(index).get(); }
    /// A tap on the pet's place, as a finger would.
    void tapPet(PetParkLayer* park, int index) {
        host().tap(pet(park, index)->getPosition());
        host().step(3);
    }
    /// A touch that goes down, moves and comes up at the given points, one frame each.
    void drag(Vec2 down, Vec2 up) {
        host().touchDown(down);
        host().step(1);
        host().touchMove(up);
        host().step(1);
        host().touchUp(up);
        host().step(1);
    }
    MenuItemImage* item(PetParkLayer* park, int tag) {
        return dynamic_cast<MenuItemImage*>(nodeAt(park, {PetParkLayer::kMenuTag, tag}));
    }
    bool shows(PetParkLayer* park, int tag) {
        MenuItemImage* button = item(park, tag);
        return button && button->isVisible();
    }
    /// Taps a button of the park's menu; it must be showing.
    void press(PetParkLayer* park, int tag) {
        ASSERT_TRUE(shows(park, tag)) << "item " << tag;
        tapNode(item(park, tag));
        host().step(20);
    }
    /// Selects the pet and opens its care row (develop).
    void care(PetParkLayer* park, int index) {
        tapPet(park, index);
        host().step(15);
        press(park, PetParkLayer::kDevelopItem);
    }

    /// The prompt over the park, past its entrance; null when none is up.
    PromptLayer* prompt() {
        host().step(30);
        return find<PromptLayer>();
    }
    /// Answers the prompt that is up and lets it close.
    void answer(bool confirm) {
        PromptLayer* up = prompt();
        ASSERT_NE(up, nullptr);
        if (confirm) up->onMenuItemConfirmClicked(nullptr);
        else up->onMenuItemOffClicked(nullptr);
        host().step(30);
    }
    /// Answers every purchase request from now on: bought, or the dialog's close button.
    void approvePurchases() {
        ValueMap reply;
        reply[BridgeMessage::kIdKey] = std::string("quarryhook.goods_6");
        host().bridge().answerWith(BridgeMessage::kPurchase, BridgeMessage::kPurchaseResultSelector,
                                   Value(std::move(reply)));
    }
    /// Presses the purchase dialog's buy or close button, found by its picture.
    void pressPayButton(const std::string& picture) {
        host().step(25);
        Node* found = host().findNode([&](Node* n) {
            auto* button = dynamic_cast<MenuItemImage*>(n);
            auto* image = button ? dynamic_cast<Sprite*>(button->getNormalImage()) : nullptr;
            return image && image->getPictureName() == picture && button->isVisibleInTree();
        });
        tapNode(found);
        host().step(60);
    }
    void buy() { pressPayButton("pay/p_goumai1.png"); }
    void decline() { pressPayButton("tips/t_guanbi1.png"); }

    std::string lastSequence(PetParkLayer* park) {
        AnimationManager* manager = park->getAnimationManager();
        if (!manager) return {};
        const std::string running = manager->getRunningSequenceName();
        return running.empty() ? manager->getLastCompletedSequenceName() : running;
    }
};

} // namespace qh
