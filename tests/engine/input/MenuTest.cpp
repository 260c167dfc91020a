/*
 * Presses menu items with queued touches and checks selection, activation and what passes through
 * to layers below. Each touch step runs its own frame, so the state can be examined between down,
 * move and up. The fixture captures the log for the whole test, which lets the last test count
 * complaints about the missing picture.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace qh {
namespace {

class MenuTest : public EngineTest {
protected:
    MenuItemImage* addButton(Vec2 at, int* presses) {
        // The callback keeps the raw pointer, so the counter must outlive the item; the tests use
        // a local of the test body.
        auto* item = MenuItemImage::create("btn.png", "btn_down.png", "btn_off.png", [presses](Ref*) { ++*presses; });
        item->setPosition(at);
        Menu* menu = Menu::create({item});
        scene->addChild(menu);
        return item;
    }
    void touch(TouchPhase phase, Vec2 p) {
        Director::getInstance().eventDispatcher().queueTouch(phase, 0, p);
        frames(1);
    }
    LogCapture logs;
};

TEST_F(MenuTest, ActivatesOnlyWhenTheTouchEndsOnTheItem) {
    int presses = 0;
    MenuItemImage* item = addButton({200, 200}, &presses);
    touch(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaving the item drops the selection, and the end at (400, 400) then counts no press
    // although the touch began on the item.
    touch(TouchPhase::Moved, {400, 400});
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, {400, 400});
    EXPECT_EQ(presses, 0);
    touch(TouchPhase::Began, {210, 190});
    touch(TouchPhase::Ended, {210, 190});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, DisabledItemsHiddenMenusAndDisabledMenusClaimNothing) {
    int presses = 0;
    MenuItemImage* item = addButton({200, 200}, &presses);
    // Lies at z -1 and counts the downs the menu lets through; a claim by the menu would leave the
    // count behind.
    struct Under : Layer {
        int* began;
        bool onTouchBegan(Touch&) override { return ++*began, true; }
    };
    int below = 0;
    auto* under = makeAutoreleased<Under>();
    under->began = &below;
    under->setTouchMode(TouchMode::OneByOne);
    under->setTouchEnabled(true);
    scene->addChild(under, -1);

    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    // The previous obstacle is lifted before the next is set, so each of the three touches tests
    // one cause: disabled item, hidden menu, disabled menu.
    item->setEnabled(true);
    item->getParent()->setVisible(false);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    item->getParent()->setVisible(true);
    static_cast<Menu*>(item->getParent())->setEnabled(false);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(below, 3);
}

TEST_F(MenuTest, CallbackMayRemoveTheWholeScreen) {
    // The callback captures a weak reference, because a strong one would keep the screen alive and
    // defeat the final check that it is freed.
    WeakRef<Layer> screen = Layer::create();
    scene->addChild(screen.get());
    auto* item = MenuItemImage::create("btn.png", "", "", [screen](Ref*) {
        screen.get()->removeFromParent();
        ASSERT_TRUE(screen); // the tree held it alone, yet it outlives the call
        screen.get()->setVisible(false);
    });
    item->setPosition(100, 100);
    screen.get()->addChild(Menu::create({item}));
    touch(TouchPhase::Began, {100, 100}); // the frame drains the pool
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_FALSE(screen);
    EXPECT_EQ(logs.countErrors("missing picture \"btn.png\""), 1); // one line per picture, not per use
}

} // namespace
} // namespace qh
