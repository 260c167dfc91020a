// The overlays that are not dialogs hand back the same way: the shop's back
// button and the help panel's closing call the return operation their owner's
// ScreenType selects, on whatever screen the owner is; an owner without that
// return is logged and left as it was, and the overlay still goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shop/Shop.h"
#include "DialogsFixture.h"
#include "engine/base/Log.h"

namespace qh {
namespace {

using OverlayReturnTest = DialogsTest;

struct ReturnCase {
    const char* name;
    int type;
    /// Makes the owner, shows it and hides or blocks it as opening the overlay does.
    std::function<ScreenLayer*(HeadlessHost&)> owner;
    /// Opens the overlay over the owner and closes it.
    std::function<void(HeadlessHost&, ScreenLayer*, int)> openAndClose;
    /// An error the close must log, or "" for none.
    const char* error;
    std::function<void(ScreenLayer*)> check;
};

void shopBack(HeadlessHost& host, ScreenLayer* owner, int type) {
    Shop* shop = QuarryhookScene::getInstance()->getShopLayer(nullptr, owner, type);
    ASSERT_NE(shop, nullptr);
    QuarryhookScene::getInstance()->addLayerToRunningScene(shop);
    // The back button waits for the entrance.
    for (int frame = 0; frame < 120 && shop->isBusy(); ++frame) host.step(1);
    ASSERT_FALSE(shop->isBusy());
    shop->onMenuItemBackClicked(nullptr);
}

void helpClose(HeadlessHost& host, ScreenLayer* owner, int type) {
    HalpLayer* help = QuarryhookScene::getInstance()->getHalpLayer(owner, type);
    ASSERT_NE(help, nullptr);
    QuarryhookScene::getInstance()->addLayerToRunningScene(help);
    // Its close button waits for the entrance; the hand-back comes at the end of "xiaoshi".
    for (int frame = 0; frame < 120 && help->isBusy(); ++frame) host.step(1);
    ASSERT_FALSE(help->isBusy());
    help->onMenuItemOffClicked(nullptr);
    // The help frees itself once it has handed back: only the scene is asked from here on.
    auto shown = [&] { return host.findNode([](Node* n) { return dynamic_cast<HalpLayer*>(n) != nullptr; }); };
    for (int frame = 0; frame < 120 && shown(); ++frame) host.step(1);
}

std::vector<ReturnCase> returnCases() {
    auto hiddenPause = owner<PauseLayer>([](PauseLayer* p) { p->setVisible(false); });
    auto pause = owner<PauseLayer>([](PauseLayer*) {});
    auto blockedPanel = owner<MainAttachLayer>([](MainAttachLayer* m) { m->setBackGround(true); });
    // The pause menu's reBack runs its entrance again, which makes it busy.
    auto pauseBack = [](ScreenLayer* o) {
        EXPECT_TRUE(o->isVisible());
        EXPECT_TRUE(dynamic_cast<PauseLayer*>(o)->isBusy());
    };
    return {
        {"shop over the pause menu", ScreenType::Pause, hiddenPause, shopBack, "", pauseBack},
        {"shop over the results", ScreenType::GameOver, owner<GameOverLayer>([](GameOverLayer* g) {
             g->setVisible(false);
             g->setBackGround(true);
         }),
         shopBack, "",
         [](ScreenLayer* o) {
             EXPECT_TRUE(o->isVisible());
             EXPECT_FALSE(o->isBlocked());
         }},
        {"shop over a screen without that return", ScreenType::Pause,
         owner<SimleLevelMenu>([](SimleLevelMenu* s) { s->setBackGround(true); }), shopBack,
         "Shop::onMenuItemBackClicked  owner type = 8  owner is SimleLevelMenu, which has no reBackWithVisiable()",
         [](ScreenLayer* o) { EXPECT_TRUE(o->isBlocked()); }},
        {"help over the pause menu", ScreenType::Pause, pause, helpClose, "", pauseBack},
        {"help over the main screen's panel", ScreenType::Main, blockedPanel, helpClose, "",
         [](ScreenLayer* o) { EXPECT_FALSE(o->isBlocked()); }},
        {"help over a screen without reBack", ScreenType::Main,
         owner<GameOverLayer>([](GameOverLayer* g) { g->setBackGround(true); }), helpClose,
         "HalpLayer::calXiaoShiFinish  owner type = 3  owner is GameOverLayer, which has no reBack()",
         [](ScreenLayer* o) { EXPECT_TRUE(o->isBlocked()); }},
        {"help with a type without a return", ScreenType::BigLevel, blockedPanel, helpClose,
         "HalpLayer::calXiaoShiFinish  owner type = 6  has no return",
         [](ScreenLayer* o) { EXPECT_TRUE(o->isBlocked()); }},
    };
}

TEST_F(OverlayReturnTest, TheOwnersTypeSelectsItsReturnAndTheOverlayGoes) {
    for (const ReturnCase& c : returnCases()) {
        SCOPED_TRACE(c.name);
        RefPtr<ScreenLayer> owner = c.owner(host());
        LogCapture log;
        c.openAndClose(host(), owner.get(), c.type);
        host().step(2);
        // Art not drawn yet is logged too; only the return's own lines count.
        EXPECT_EQ(log.countErrors("owner"), *c.error ? 1 : 0);
        if (*c.error) { EXPECT_EQ(log.countErrors(c.error), 1); }
        EXPECT_FALSE(isShown<Shop>());
        EXPECT_FALSE(isShown<HalpLayer>());
        c.check(owner.get());
    }
}

} // namespace
} // namespace qh
