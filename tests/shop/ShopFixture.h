// Fixture for the shop's tests: the real game launched on a headless host,
// then a shop brought in as the game brings it (before a game through a
// loading screen, or as an overlay over an owner screen), with helpers that
// press its buttons by tapping where they are drawn.
#pragma once

#include <string>

#include "Classes/shell/Global.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shop/Shop.h"
#include "Classes/shop/ShopCeil.h"
#include "engine/audio/SilentAudio.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/store/KeyValueStore.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "shell/DialogsFixture.h"

namespace qh {

class ShopTest : public DialogsTest {
protected:
    /// The shop before a game on the gate, started by its loading screen and ready for input.
    Shop* preGameShop(int gateId = 5, int type = ScreenType::None) {
        Global::getInstance()->setSelectGateId(gateId);
        LoadingLayer* loading = holder().getLoadingLayer();
        Shop* shop = holder().getShopLayer(loading, nullptr, type);
        EXPECT_TRUE(loading && shop);
        if (!loading || !shop) return nullptr;
        loading->setNextLayer(ScreenType::Shop, shop);
        loading->addLoadingLayer(0, shop);
        holder().replaceScene(loading);
        return ready(shop);
    }
    /// The shop as an overlay over the owner, which must be in the running scene.
    Shop* overlayShop(ScreenLayer* owner, int type) {
        Shop* shop = holder().getShopLayer(nullptr, owner, type);
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        holder().addLayerToRunningScene(shop);
        return ready(shop);
    }
    Shop* ready(Shop* shop) {
        WeakRef<Shop> watched(shop);
        stepUntil([&] { return watched && watched.get()->isStarted() && !watched.get()->isBusy(); });
        EXPECT_TRUE(watched && !watched.get()->isBusy()) << "the shop never became ready";
        return watched.get();
    }

    /// A button of the shop by its normal picture.
    MenuItem* button(Shop* shop, const std::string& picture) {
        MenuItem* found = nullptr;
        std::function<void(Node*)> walk = [&](Node* node) {
            auto* item = dynamic_cast<MenuItemImage*>(node);
            auto* image = item ? dynamic_cast<Sprite*>(item->getNormalImage()) : nullptr;
            if (image && image->getPictureName() == picture) found = item;
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(shop);
        return found;
    }
    /// Taps the point and lets the tap and what it starts run.
    void tapAt(Vec2 point, int frames = 40) {
        host().tap(point);
        host().step(frames);
    }
    void press(MenuItem* item, int frames = 40) {
        ASSERT_NE(item, nullptr);
        tapAt(centreOf(item), frames);
    }
    void pressBuy(Shop* shop) { press(button(shop, "shop/shops_goumai1.png")); }
    void pressOff(Shop* shop) { press(button(shop, "tips/t_guanbi1.png")); }
    void pressStart(Shop* shop, int frames = 2) { press(button(shop, "shop/s_kaishi.png"), frames); }
    void pressBack(Shop* shop, int frames = 40) { press(button(shop, "btn/b_fanhui.png"), frames); }
    /// Taps the cell of an ingot goods (PropId) or a money goods (PayId).
    void choose(Shop* shop, int id, bool isPay) { press(cell(shop, id, isPay)->getMenuItem()); }
    static ShopCeil* cell(Shop* shop, int id, bool isPay) {
        for (const RefPtr<ShopCeil>& c : isPay ? shop->getPayCeils() : shop->getPropCeils()) {
            if (c->getId() == id) return c.get();
        }
        ADD_FAILURE() << "no cell for " << id;
        return nullptr;
    }

    int countOfPrompts() const {
        return static_cast<int>(
            host_->findAll([](Node* n) { return dynamic_cast<PromptLayer*>(n) != nullptr; }).size());
    }

    static Player& player() { return *Player::getInstance(); }
    /// Sets a held count in memory and in the store, as a saved profile would hold it.
    static void hold(int propId, int count) {
        player().appendPropNum(propId, count - player().getPropNum(propId));
        player().savePropNum(propId);
    }
    int savedProp(int propId) { return host().store().getInt("player_propid_" + std::to_string(propId), -1); }
    int effects(int id) const {
        int n = 0;
        for (const AudioCall& call : host_->audio().calls())
            n += call.op == "playEffect" && call.file == MusicControl::effectFile(id);
        return n;
    }
};

} // namespace qh
