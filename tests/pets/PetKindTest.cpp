// The four kinds and their factory: each element's class, skeleton files and
// armature, movements, skeleton places, egg and bubbles; no pet for the
// elements that have none; and the skeleton files hold every movement that the
// park and the game play, with pictures of their own.
#include "Classes/pets/PetKind.h"
#include "Classes/pets/PetOfKind.h"
#include "engine/render/Texture.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "pets/PetsFixture.h"

namespace qh {
namespace {

using PetKindTest = PetsTest;

// Expected values for each pet, written out by hand so that the rows PetKind returns are checked
// against something independent of them.
const struct Kind {
    int element;
    const char* className;
    const char* folder;
    const char* egg;
    // Movement names by use: young and grown play in the park, inGame is the one the pet plays
    // beside the role.
    const char* young;
    const char* grown;
    const char* inGame;
    // Where the armature sits inside the pet, which differs by stage as well as by kind.
    Vec2 youngAt, grownAt;
    const char* youngTip;
    const char* grownTip;
} kKinds[] = {
    {1,
     "PetJingXiGui",
     "jingxigui",
     "pets/pet_dan3.png",
     "jxgnaizui",
     "jxgmaimeng",
     "jxgchibang",
     {-5, -22},
     {-10, -15},
     "talk/talk_32.png",
     "talk/talk_28.png"},
    {3,
     "PetLingGanDaWang",
     "linggandawang",
     "pets/pet_dan4.png",
     "lgdwnaizui",
     "lgdwmaimeng",
     "lgdwpaopao",
     {-28, -32},
     {-40, -30},
     "talk/talk_33.png",
     "talk/talk_29.png"},
    {4,
     "PetYuMianGongZhu",
     "yumiangongzhu",
     "pets/pet_dan2.png",
     "ymnaizui",
     "ymmaimeng",
     "ymchibang",
     {-18, -28},
     {-25, -30},
     "talk/talk_34.png",
     "talk/talk_30.png"},
    {5,
     "PetNiuMoWang",
     "niumowang",
     "pets/pet_dan1.png",
     "nmwnaizui",
     "nmwmaimeng",
     "nmwchibang",
     {-22, -20},
     {-33, -20},
     "talk/talk_35.png",
     "talk/talk_31.png"},
};

// Path of a file in the pet's own folder: the first row with skeleton.xml gives
// animation/jingxigui/skeleton.xml.
std::string inFolder(const Kind& k, const std::string& name) {
    return std::string("animation/") + k.folder + "/" + name;
}

TEST_F(PetKindTest, EachElementWithAPetGetsItsKind) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.className);
        const PetKind* row = PetKind::ofElement(k.element);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->skeletonFile(), inFolder(k, "skeleton.xml"));
        EXPECT_EQ(row->sheetFile(), inFolder(k, std::string(k.folder) + ".plist"));
        EXPECT_EQ(row->pictureFile(), inFolder(k, std::string(k.folder) + ".png"));
        for (PetLifeStatus stage : {Pet::kEgg, Pet::kYoung, Pet::kGrown}) {
            SCOPED_TRACE(stage);
            // Ownership and hearts set for one stage must not reach the next, above all the egg,
            // which needs a pet that is not owned.
            restart();
            // The stage follows from the profile: not owned gives the egg, owned with 0 hearts the
            // young pet, owned with full hearts the grown one.
            if (stage != Pet::kEgg) own(k.element, stage == Pet::kGrown ? full(k.element) : 0);
            Pet* pet = build(k.element);
            ASSERT_NE(pet, nullptr);
            EXPECT_STREQ(pet->className(), k.className);
            EXPECT_EQ(pet->getElementId(), k.element);
            EXPECT_EQ(pet->getLifeStatus(), stage);
            EXPECT_EQ(pet->getEgg()->getPictureName(), k.egg);
            Armature* figure = pet->getArmature();
            ASSERT_NE(figure->getArmatureData(), nullptr);
            // Compares pointers, so the pet must use the very data the manager holds under this
            // file and name. The name alone would not do, since a moving target's skeleton shares
            // it.
            EXPECT_EQ(figure->getArmatureData(),
                      ArmatureDataManager::shared().getArmatureData(row->skeletonFile(), k.folder).get());
            // An egg has no bubble, and the checks of place, scale and movement further down hold
            // only for a hatched pet.
            if (stage == Pet::kEgg) {
                EXPECT_EQ(pet->getTip(), nullptr);
                continue;
            }
            const bool young = stage == Pet::kYoung;
            EXPECT_EQ(figure->getPosition(), young ? k.youngAt : k.grownAt);
            EXPECT_EQ(figure->getScale(), young ? 0.7f : 0.9f);
            EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), young ? k.young : k.grown);
            EXPECT_TRUE(figure->getAnimation()->isPlaying());
            ASSERT_NE(pet->getTip(), nullptr);
            EXPECT_EQ(pet->getTip()->getPictureName(), young ? k.youngTip : k.grownTip);
            EXPECT_EQ(pet->getTip()->getPosition(), Vec2(80, 45)) << "every kind's bubble beside its head";
            EXPECT_EQ(pet->getTip()->getLocalZOrder(), 5);
        }
    }
}

TEST_F(PetKindTest, ElementsWithoutAPetGetNone) {
    // 2 is the gap between the elements that have pets, 0 and 6 lie just outside them, and -1 is
    // negative. Both lookups answer null, so a caller has to test the result.
    for (int element : {0, 2, 6, -1}) {
        SCOPED_TRACE(element);
        EXPECT_EQ(PetManager::getPetByElementId(element), nullptr);
        EXPECT_EQ(PetKind::ofElement(element), nullptr);
    }
}

TEST_F(PetKindTest, SkeletonFilesHoldTheParksAndTheGamesMovementsOnPicturesOfTheirOwn) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.folder);
        // Opened before the file is added, so errors from loading, building and playing all count
        // against this kind.
        LogCapture log;
        const std::string file = inFolder(k, "skeleton.xml");
        ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFile(file));
        Armature* figure = Armature::create(file, k.folder);
        ASSERT_NE(figure->getArmatureData(), nullptr);
        // Includes the in-game movement, which the park stages tested above do not play.
        for (const char* movement : {k.young, k.grown, k.inGame}) {
            figure->getAnimation()->play(movement, 0, 1);
            EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), movement);
        }
        // Every part shows from the pet's own sheet, never from the moving target's of the same name.
        int parts = 0;
        for (Node* bone : figure->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(bone);
            // Bones that are not sprites or are hidden in the current pose show no picture, so
            // they are neither checked nor counted.
            if (!sprite || !sprite->isVisible()) continue;
            ++parts;
            const std::string sheet = sprite->getTexture() ? sprite->getTexture()->name() : "";
            const std::string own = inFolder(k, std::string(k.folder) + ".png");
            // Matches the end of the texture's name, which may have a longer path in front. The
            // size test comes first because a start position past the end makes compare throw. A
            // part without a texture fails here and is named in the message.
            EXPECT_TRUE(sheet.size() >= own.size() && sheet.compare(sheet.size() - own.size(), own.size(), own) == 0)
                << bone->getName() << " shows " << sheet;
        }
        // Without a minimum, a skeleton with no visible parts would pass the loop unchecked.
        EXPECT_GE(parts, 4);
        // The streamed message is evaluated only when the check fails, so front is not called on
        // an empty list.
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    }
}

} // namespace
} // namespace qh
