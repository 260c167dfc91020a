// Pictures of the pet choice panel over role selection's background, shut and
// open. Written to $QH_SNAPSHOT_DIR when it is set.
#include <string>

#include "Classes/pets/SelectPet.h"
#include "Classes/screens/QuarryhookScene.h"
#include "engine/scene/Sprite.h"
#include "pets/PetsFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

using SelectPetSnapshotTest = PetsTest;

// Compares single pixels of the panel before and after it opens, so the drawing is checked even
// when no pictures are kept. Pets 1 and 3 are full, 4 is still growing and 5 is left an egg, which
// fills the slots with both kinds of mark.
TEST_F(SelectPetSnapshotTest, TheOpenDrawerShowsTheOtherPetsBesideTheHandle) {
    own(1, full(1));
    own(3, full(3));
    own(4, 10);
    player().setSelectPet(1);
    Sprite* background = Sprite::create("choose/c_beijing.png");
    background->setPosition(400, 240);
    layer_->addChild(background);
    SelectPet* panel = QuarryhookScene::getInstance()->getSelectPetMenu(nullptr);
    ASSERT_NE(panel, nullptr);
    layer_->addChild(panel);
    auto shot = [this](const char* name) {
        // The frame is drawn first so that the picture and the pixels read after it show the
        // panel's current state.
        host().drawNow();
        keepSnapshot(host(), name);
    };
    auto pixelsDiffer = [](Color4B a, Color4B b) { return a.r != b.r || a.g != b.g || a.b != b.b; };

    // The panel refuses outOrBack while a sequence runs, so its entrance must end before the
    // drawer can be opened.
    ASSERT_GE(stepUntil([&] { return !panel->isBusy(); }), 0);
    shot("select_pet_closed.png");
    const Color4B slotShut = host().pixelAt({195, 240});
    // A spot of background away from the handle, to tell the handle's pixel from.
    const Color4B behindHandle = host().pixelAt({60, 420});
    const Color4B handle = host().pixelAt({60, 180});

    ASSERT_TRUE(panel->outOrBack(true));
    ASSERT_GE(stepUntil([&] { return !panel->isBusy(); }), 0);
    shot("select_pet_open.png");
    EXPECT_TRUE(pixelsDiffer(host().pixelAt({195, 240}), slotShut)) << "the middle slot is out";
    EXPECT_TRUE(pixelsDiffer(handle, behindHandle)) << "the handle is drawn";
    EXPECT_FALSE(pixelsDiffer(host().pixelAt({60, 180}), handle)) << "the handle stays where it was";
}

} // namespace
} // namespace qh
