// The four pets in their three stages drawn through the off-screen renderer
// (written to $QH_SNAPSHOT_DIR when it is set, to be looked at): every egg and
// every skeleton changes the picture where it stands.

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "pets/PetsFixture.h"
#include "support/Snapshots.h"

namespace qh {
namespace {

class PetSnapshotTest : public PetsTest {
protected:
    void SetUp() override {
        PetsTest::SetUp();
        renderer = SdlRenderer::createOffscreen(800, 480, {800, 480});
        ASSERT_TRUE(renderer->isValid());
        Director::getInstance().setRenderer(renderer.get());
    }
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        PetsTest::TearDown();
        renderer.reset();
    }
    std::vector<Color4B> around(Vec2 p) const {
        std::vector<Color4B> pixels;
        for (int dx = -8; dx <= 8; dx += 4) {
            for (int dy = -8; dy <= 8; dy += 4) pixels.push_back(renderer->pixelAt(int(p.x + dx), int(480 - p.y - dy)));
        }
        return pixels;
    }
    /// True when hiding the node changes the drawn pixels around a point.
    bool drawnAt(Node& node, Vec2 at) {
        Director::getInstance().drawScene();
        const std::vector<Color4B> shown = around(at);
        node.setVisible(false);
        Director::getInstance().drawScene();
        const std::vector<Color4B> hidden = around(at);
        node.setVisible(true);
        return !std::equal(shown.begin(), shown.end(), hidden.begin(),
                           [](Color4B x, Color4B y) { return x.r == y.r && x.g == y.g && x.b == y.b; });
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(PetSnapshotTest, EveryPetShowsInEveryStage) {
    const int elements[] = {1, 3, 4, 5};
    const PetLifeStatus stages[] = {Pet::kEgg, Pet::kYoung, Pet::kGrown};
    std::vector<Pet*> pets;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int element = elements[column];
            if (stages[row] == Pet::kEgg) {
                player().setPetHaving(element, false);
            } else {
                own(element, stages[row] == Pet::kGrown ? full(element) : 0);
            }
            Pet* pet = build(element);
            ASSERT_NE(pet, nullptr);
            pet->setPosition(120 + 180 * column, 400 - 150 * row);
            if (stages[row] == Pet::kGrown) pet->setIsCheer(true);
            pet->setBeSelected(column % 2 == 1);
            pets.push_back(pet);
        }
    }
    host().step(12);
    Director::getInstance().drawScene();
    keepSnapshot(*renderer, "pets.png");
    for (Pet* pet : pets) {
        SCOPED_TRACE(pet->className());
        SCOPED_TRACE(pet->getLifeStatus());
        Node* figure = pet->getLifeStatus() == Pet::kEgg ? static_cast<Node*>(pet->getEgg()) : pet->getArmature();
        // The skeleton's middle: its origin is at the feet.
        const Vec2 at = pet->getPosition() + figure->getPosition() +
                        Vec2(0, pet->getLifeStatus() == Pet::kEgg ? 0 : pet->getHeight() * figure->getScale() / 2);
        EXPECT_TRUE(drawnAt(*figure, at));
    }
}

} // namespace
} // namespace qh
