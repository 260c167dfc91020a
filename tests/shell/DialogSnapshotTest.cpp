// Pictures of the dialogs over a screen: each is drawn centred above its dimmed
// owner, with its frame, title, message and buttons in place. The snapshots go to
// the test's temporary folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/challenge/SelectChallenge.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "DialogsFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/scene/LayerColor.h"

namespace qh {
namespace {

class DialogSnapshotTest : public DialogsTest {
protected:
    /// A blue screen dimmed by black at alpha 200, as the dialogs' owners look while they are up.
    SelectChallenge* dimmedOwner() {
        SelectChallenge* owner = showOwner<SelectChallenge>();
        owner->addChild(LayerColor::create(Color4B{40, 120, 200, 255}), -1);
        owner->setBackGround(true);
        host().step(1);
        return owner;
    }
    std::string snapshot(const std::string& name) {
        std::string path = ::testing::TempDir() + name + ".png";
        EXPECT_TRUE(host().snapshot(path));
        return path;
    }
    /// Anything drawn there, a picture or its placeholder, differs from the dimmed owner's dark blue.
    bool isPicture(Vec2 at) {
        const Color4B dimmedOwner{9, 26, 43, 255};
        Color4B c = host().pixelAt(at);
        auto apart = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 40; };
        return apart(c.r, dimmedOwner.r) || apart(c.g, dimmedOwner.g) || apart(c.b, dimmedOwner.b);
    }
};

TEST_F(DialogSnapshotTest, APromptShowsItsFrameTitleMessageAndButtons) {
    SelectChallenge* owner = dimmedOwner();
    PromptLayer* prompt = holder().getPromptLayer(owner, ScreenType::SelectChallenge);
    holder().addLayerToRunningScene(prompt);
    prompt->hideGateNotOpen(28, {1, 3, 5});
    host().step(30);
    snapshot("prompt_hideGateNotOpen");
    EXPECT_TRUE(isPicture({400, 348})) << "title";
    EXPECT_TRUE(isPicture({400, 128})) << "confirm button";
    EXPECT_TRUE(isPicture({614, 374})) << "close button";
    EXPECT_FALSE(isPicture({60, 60})) << "the owner outside the frame";
}

TEST_F(DialogSnapshotTest, ANoticeShowsItsPanelWhilePlaying) {
    SelectChallenge* owner = dimmedOwner();
    InterimPromptLayer* notice = holder().getTempPromptLayer(owner, ScreenType::SelectChallenge);
    notice->doPromptByType(InterimPromptLayer::kPropsFull);
    holder().addLayerToRunningScene(notice);
    host().step(30);
    snapshot("notice_daoju");
    EXPECT_TRUE(isPicture({400, 240}));
    EXPECT_FALSE(isPicture({400, 350}));
}

TEST_F(DialogSnapshotTest, APurchaseDialogShowsItsPriceAndButtons) {
    SelectChallenge* owner = dimmedOwner();
    PayInfoLayer* pay = holder().getPayInfoLayer(owner, ScreenType::SelectChallenge);
    pay->costById(6, CallFunc::create([] {}), CallFunc::create([] {}));
    holder().addLayerToRunningScene(pay);
    host().step(30);
    snapshot("pay_6");
    EXPECT_TRUE(isPicture({400, 262})) << "price";
    EXPECT_TRUE(isPicture({400, 138})) << "buy button";
    EXPECT_TRUE(isPicture({594, 362})) << "close button";
}

} // namespace
} // namespace qh
