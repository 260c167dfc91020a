// The help pages: page 0 first with its dot at x 337 and no previous button,
// seven steps on to page 7 where the next button hides, one back again, the
// buttons and keys dead while a sequence runs, and the owner told once.
#include <gtest/gtest.h>

#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/game/PauseLayer.h"
#include "PanelsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qh {
namespace {

// Opens the help over an owner screen and drives it by taps and the back key, stepping the host in
// between. The first test follows one panel from its entrance to the last page and one step back,
// so its checks depend on their order. The second closes the help over two kinds of owner and
// reads the result from the owner's own state.
class HalpLayerTest : public PanelsTest {
protected:
    Node* previous(HalpLayer* help) { return nodeAt(help, {999, 1}); }
    Node* next(HalpLayer* help) { return nodeAt(help, {999, 2}); }
    /// The one page shown.
    std::string shownPage(HalpLayer* help) {
        // Names of all visible sprites are joined, so two pages shown at once give a string that
        // equals no single picture name, and no page gives an empty one.
        std::string shown;
        for (Node* page : help->getChildByTag(1)->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(page);
            if (sprite && sprite->isVisible()) shown += sprite->getPictureName();
        }
        return shown;
    }
};

TEST_F(HalpLayerTest, PagesTurnBetweenTheEndsAndTheButtonsHideThere) {
    RefPtr<ScreenLayer> owner = blockedPanel();
    HalpLayer* help = open(holder().getHalpLayer(owner.get(), ScreenType::Main));
    host().step(1);
    EXPECT_EQ(shownPage(help), "helps/support_8.png");
    EXPECT_FALSE(previous(help)->isVisible());
    EXPECT_FLOAT_EQ(help->getCurrentDot()->getPosition().x, 337);
    EXPECT_FLOAT_EQ(help->getCurrentDot()->getPosition().y, 90) << "the dots' row";
    // The current dot lies over the row of dots and under the page.
    Node* group = help->getCurrentDot()->getParent();
    for (Node* sibling : group->getChildren()) {
        auto* picture = dynamic_cast<Sprite*>(sibling);
        if (!picture || picture == help->getCurrentDot()) continue;
        const std::string& name = picture->getPictureName();
        // This name also begins with helps/support_, so it must be tested before the prefix below.
        if (name == "helps/support_dian1.png") {
            EXPECT_LT(sibling->getLocalZOrder(), help->getCurrentDot()->getLocalZOrder());
        } else if (name.rfind("helps/support_", 0) == 0) {
            EXPECT_GT(sibling->getLocalZOrder(), help->getCurrentDot()->getLocalZOrder()) << name;
        }
    }
    EXPECT_EQ(help->getCurrentDot()->getLocalZOrder(), 998);
    // The count keeps the loop from passing when it finds no page. All pages share one place and
    // z-order, so visibility alone decides which is seen.
    int pages = 0;
    for (Node* page : help->getChildByTag(1)->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(page);
        if (!sprite || sprite->getPictureName().rfind("helps/support_", 0) != 0) continue;
        ++pages;
        EXPECT_EQ(page->getPosition(), Vec2(-10, -20)) << sprite->getPictureName();
        EXPECT_EQ(page->getLocalZOrder(), 999) << sprite->getPictureName();
    }
    EXPECT_EQ(pages, 8);
    tapNode(next(help));
    EXPECT_EQ(help->getCurrentPage(), 0) << "buttons wait for the entrance";
    stepUntil([&] { return !help->isBusy(); });
    // No wait for isBusy between taps: each turn must count at once.
    for (int i = 1; i <= 7; ++i) {
        tapNode(next(help));
        EXPECT_EQ(help->getCurrentPage(), i);
        EXPECT_TRUE(previous(help)->isVisible());
    }
    // Picture numbers follow the page index here, while page 0 shows picture 8.
    EXPECT_EQ(shownPage(help), "helps/support_7.png");
    EXPECT_FALSE(next(help)->isVisible());
    // Dots stand 18 apart, so page 7 puts the current one at 337 + 126 = 463.
    EXPECT_FLOAT_EQ(help->getCurrentDot()->getPosition().x, 337 + 7 * 18);
    tapNode(previous(help));
    EXPECT_EQ(shownPage(help), "helps/support_6.png");
    EXPECT_TRUE(next(help)->isVisible());
}

TEST_F(HalpLayerTest, AnyKeyClosesOnceAndTheOwnerIsToldOnce) {
    for (int type : {ScreenType::Main, ScreenType::Pause}) {
        SCOPED_TRACE(type);
        // The qualified name is needed because the variable being declared already hides the
        // function owner in its own initializer.
        RefPtr<ScreenLayer> owner = type == ScreenType::Main ? blockedPanel()
                                                             : qh::owner<PauseLayer>([](PauseLayer*) {})(host());
        HalpLayer* help = open(holder().getHalpLayer(owner.get(), type));
        host().step(1);
        host().back();
        host().step(1);
        stepUntil([&] { return !help->isBusy(); });
        ASSERT_TRUE(isShown<HalpLayer>()) << "a key during the entrance does nothing";
        // Capture starts after the entrance, so it covers only the closing.
        LogCapture log;
        // The first key starts the closing; the second key and the tap must not notify the owner
        // again.
        host().back();
        host().step(1);
        host().back();
        tapNode(nodeAt(help, {999, 3}));
        // Zero is accepted, as the help may already be gone.
        EXPECT_GE(stepUntil([&] { return !isShown<HalpLayer>(); }), 0);
        EXPECT_EQ(log.countErrors("owner"), 0);
        if (type == ScreenType::Main) { EXPECT_FALSE(owner->isBlocked()); }
        // The pause menu's reBack plays its entrance again.
        if (type == ScreenType::Pause) { EXPECT_TRUE(dynamic_cast<PauseLayer*>(owner.get())->isBusy()); }
    }
}

} // namespace
} // namespace qh
