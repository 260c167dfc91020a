// The pet choice panel: what its holders show for a profile, the refusals
// while one of its sequences runs, swapping a grown pet in and back, the
// growing slots that change nothing, and a stored cheering pet that names an
// element without a pet.
#include <string>
#include <vector>

#include "Classes/pets/SelectPet.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/DateManger.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"
#include "pets/PetsFixture.h"

namespace qh {
namespace {

constexpr int kYoung = -1; // an owned pet short of its full hearts, in the profile tables
constexpr int kEgg = -2;   // a pet that has not hatched

class SelectPetTest : public PetsTest {
protected:
    /// The profile's pets: hearts per element 1, 3, 4, 5 (kYoung, kEgg or a count), and the cheering one.
    void setPets(const std::vector<int>& hearts, int cheering) {
        const int elements[] = {1, 3, 4, 5};
        for (size_t i = 0; i < hearts.size(); ++i) {
            const int element = elements[i];
            if (hearts[i] == kEgg) continue;
            own(element, hearts[i] == kYoung ? full(element) / 2 : hearts[i]);
        }
        player().setSelectPet(cheering);
    }
    /// The panel as role selection builds it, in the running scene, with "cx" run to its end.
    SelectPet* openPanelScene() {
        SelectPet* panel = QuarryhookScene::getInstance()->getSelectPetMenu(nullptr);
        if (!panel) return nullptr;
        layer_->addChild(panel);
        settle(*panel);
        return panel;
    }
    /// Steps until the running sequence has ended.
    void settle(SelectPet& panel) {
        EXPECT_GE(stepUntil([&] { return !panel.isBusy(); }, 120), 0);
    }

    static Node* holder(SelectPet& panel, int tag) {
        Node* drawer = panel.getChildByTag(1);
        return drawer ? drawer->getChildByTag(tag) : nullptr;
    }
    /// What a holder shows: its pictures in z order, a hidden one left out ("" when empty).
    static std::string shows(SelectPet& panel, int tag) {
        Node* node = holder(panel, tag);
        if (!node) return "no holder";
        node->sortChildren();
        std::string text;
        for (Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (!sprite || !sprite->isVisible()) continue;
            if (!text.empty()) text += " + ";
            text += sprite->getPictureName();
        }
        return text;
    }
    /// The shows of holders 5..8.
    static std::vector<std::string> holders(SelectPet& panel) {
        return {shows(panel, 5), shows(panel, 6), shows(panel, 7), shows(panel, 8)};
    }
};

const std::string kJingXi = "petsLayer/pet_jingxi.png";
const std::string kLingGan = "petsLayer/pet_linggan.png";
const std::string kYuMian = "petsLayer/pet_yumian.png";
const std::string kNiuMo = "petsLayer/pet_niumo.png";
const std::string kTap = " + petsLayer/pet_dianji.png";
const std::string kGrowing = " + petsLayer/pet_yangcheng.png";

TEST_F(SelectPetTest, HoldersShowTheCheeringPetAndTheOthersWithTheirMarks) {
    const struct {
        const char* what;
        std::vector<int> hearts; // elements 1, 3, 4, 5
        int cheering;
        std::vector<std::string> holders; // 5, 6, 7, 8
    } cases[] = {
        {"the others grown, young and an egg",
         {20, 50, kYoung, kEgg},
         1,
         {kJingXi, kLingGan + kTap, kYuMian + kGrowing, kNiuMo + kGrowing}},
        {"one heart short is still growing",
         {20, 50, 74, 99},
         5,
         {kNiuMo, kJingXi + kTap, kLingGan + kTap, kYuMian + kGrowing}},
        {"the last pet cheering, the others in element order",
         {kEgg, kYoung, 75, 99},
         4,
         {kYuMian, kJingXi + kGrowing, kLingGan + kGrowing, kNiuMo + kTap}},
        {"no cheering pet leaves the panel empty", {20, 50, 75, 99}, -1, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        setPets(c.hearts, c.cheering);
        SelectPet* panel = openPanelScene();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(holders(*panel), c.holders);
        if (Node* main = holder(*panel, 5); main && !main->getChildren().empty()) {
            EXPECT_FLOAT_EQ(main->getChildren().front()->getScale(), 0.8f);
        }
    }
}

TEST_F(SelectPetTest, EachSequenceRefusesBothCallsUntilItEnds) {
    setPets({20, 50, 75, 99}, 1);
    SelectPet* panel = QuarryhookScene::getInstance()->getSelectPetMenu(nullptr);
    ASSERT_NE(panel, nullptr);
    layer_->addChild(panel);
    host().step(1);
    Node* slot = holder(*panel, 2);
    ASSERT_NE(slot, nullptr);
    const std::vector<std::string> before = holders(*panel);
    store().events.clear();

    const struct {
        const char* sequence;
        bool open;         // the call that starts the next sequence
        bool slotOnScreen; // when the sequence has ended
    } steps[] = {{"cx", true, false}, {"chuxian", false, true}, {"xiaoshi", true, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.sequence);
        ASSERT_TRUE(panel->isBusy());
        EXPECT_FALSE(panel->outOrBack(true));
        EXPECT_FALSE(panel->outOrBack(false));
        EXPECT_FALSE(panel->selectOtherPet(2));
        EXPECT_EQ(panel->getAnimationManager()->getRunningSequenceName(), s.sequence);
        settle(*panel);
        // Role selection hit-tests the slots where they stand on the screen.
        const Rect box = slot->getWorldBoundingBox();
        EXPECT_EQ(box.minX() >= 0 && box.maxX() <= 800, s.slotOnScreen);
        EXPECT_TRUE(panel->outOrBack(s.open));
    }
    EXPECT_EQ(holders(*panel), before);
    EXPECT_TRUE(store().writes().empty());
}

TEST_F(SelectPetTest, ChoosingSlotThreeTwiceBringsTheFirstPetBack) {
    setPets({20, 50, 75, 99}, 1);
    SelectPet* panel = openPanelScene();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->outOrBack(true));
    settle(*panel);
    Node* main = holder(*panel, 5)->getChildren().front();
    store().events.clear();

    EXPECT_TRUE(panel->selectOtherPet(3));
    EXPECT_EQ(holders(*panel), (std::vector<std::string>{kYuMian, kLingGan + kTap, kJingXi + kTap, kNiuMo + kTap}));
    EXPECT_EQ(player().getSelectPet(), 4);
    EXPECT_EQ(stored("selected_pet"), 4);
    EXPECT_FLOAT_EQ(main->getScale(), 0.8f);

    EXPECT_TRUE(panel->selectOtherPet(3));
    EXPECT_EQ(holders(*panel), (std::vector<std::string>{kJingXi, kLingGan + kTap, kYuMian + kTap, kNiuMo + kTap}));
    EXPECT_EQ(stored("selected_pet"), 1);
    EXPECT_EQ(store().writes(), (std::vector<std::string>{"selected_pet", "selected_pet"}));
    EXPECT_FALSE(panel->isBusy()) << "a swap runs no sequence: the panel stays open";
}

TEST_F(SelectPetTest, ASlotWhosePetIsStillGrowingTakesTheTapAndChangesNothing) {
    // Slot 2 holds a young pet, slot 3 an egg, slot 4 a pet one heart short.
    setPets({20, kYoung, kEgg, 98}, 1);
    SelectPet* panel = openPanelScene();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->outOrBack(true));
    settle(*panel);
    const std::vector<std::string> before = holders(*panel);
    store().events.clear();
    for (int slot : {2, 3, 4}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(panel->selectOtherPet(slot));
        EXPECT_EQ(holders(*panel), before);
        EXPECT_FALSE(panel->isBusy());
    }
    EXPECT_EQ(player().getSelectPet(), 1);
    EXPECT_TRUE(store().writes().empty());
}

TEST_F(SelectPetTest, OnlyTheFourPetsHavePanelPictures) {
    for (int element : {-1, 0, 2, 6}) {
        SCOPED_TRACE(element);
        EXPECT_EQ(SelectPet::getSpriteByTypeId(element), nullptr);
        Sprite* sprite = SelectPet::getSpriteByTypeId(3);
        ASSERT_NE(sprite, nullptr);
        SelectPet::exchangeSpriteByTypeId(sprite, element);
        EXPECT_EQ(sprite->getPictureName(), kLingGan);
    }
    SelectPet::exchangeSpriteByTypeId(nullptr, 5); // nothing to change, and no crash
}

// Elements 0 and 2 have no pet: a stored one would fill the panel with a fourth "other" pet, into a
// holder 9 the layout does not have.
TEST_F(SelectPetTest, AStoredCheeringElementWithoutAPetLoadsAsNone) {
    const struct {
        int stored;
        int loaded;
    } cases[] = {{0, -1}, {2, -1}, {1, 1}, {3, 3}, {4, 4}, {5, 5}, {-1, -1}, {6, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        restart();
        setPets({20, 50, 75, 99}, -1);
        store().setInt("selected_pet", c.stored);
        ShellState::reset();
        LogCapture log;
        EXPECT_EQ(player().getSelectPet(), c.loaded);
        SelectPet* panel = openPanelScene();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(shows(*panel, 5).empty(), c.loaded == -1);
        EXPECT_EQ(log.countErrors("SelectPet"), 0);
    }
}

} // namespace
} // namespace qh
