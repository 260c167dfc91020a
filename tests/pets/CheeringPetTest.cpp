// The cheering pet in a game: its skeleton loads without an error and plays
// its in-game movement beside the role, and on a gate where the monster of the
// same name walks, each shows its own skeleton on its own pictures.
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "game/GameFixture.h"

namespace qh {
namespace {

using CheeringPetTest = GameTest;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The armatures in the running scene built from a skeleton file.
std::vector<Armature*> armaturesOf(HeadlessHost& host, const std::string& file, const std::string& name) {
    const ArmatureData* data = ArmatureDataManager::shared().getArmatureData(file, name).get();
    std::vector<Armature*> found;
    for (Node* node : host.findAll([](Node* n) { return dynamic_cast<Armature*>(n) != nullptr; })) {
        auto* armature = static_cast<Armature*>(node);
        if (data && armature->getArmatureData() == data) found.push_back(armature);
    }
    return found;
}

/// True when every shown part of the armature is cut from the sheet picture.
bool showsOnlyFrom(const Armature& armature, const std::string& sheet) {
    int shown = 0;
    for (Node* bone : armature.getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(bone);
        if (!sprite || !sprite->isVisible()) continue;
        ++shown;
        if (!sprite->getTexture() || !endsWith(sprite->getTexture()->name(), sheet)) return false;
    }
    return shown > 0;
}

/// The error lines that name the text (the game logs others, of pictures and roles not drawn yet).
std::vector<std::string> errorsNaming(const LogCapture& log, const std::string& text) {
    std::vector<std::string> errors;
    for (const std::string& line : log.errors()) {
        if (line.find(text) != std::string::npos) errors.push_back(line);
    }
    return errors;
}

TEST_F(CheeringPetTest, EachGrownPetCheersWithItsGameMovement) {
    const struct {
        int pet;
        const char* folder;
        const char* movement;
        Vec2 at;
    } cases[] = {
        {1, "jingxigui", "jxgchibang", {500, 410}},
        {3, "linggandawang", "lgdwpaopao", {485, 410}},
        {4, "yumiangongzhu", "ymchibang", {490, 410}},
        {5, "niumowang", "nmwchibang", {505, 410}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        restartHost();
        player().setPetHaving(c.pet, true);
        player().appendPetHeart(c.pet, Global::getPetHeartFull(c.pet));
        player().setSelectPet(c.pet);
        LogCapture log;
        ASSERT_NE(playGame({}), nullptr);
        const std::string folder = std::string("animation/") + c.folder + "/";
        const auto pets = armaturesOf(host(), folder + "skeleton.xml", c.folder);
        ASSERT_EQ(pets.size(), 1u);
        EXPECT_EQ(pets[0]->getAnimation()->getCurrentMovementID(), c.movement);
        EXPECT_TRUE(pets[0]->getAnimation()->isPlaying());
        EXPECT_EQ(pets[0]->getParent()->getPosition(), c.at);
        EXPECT_TRUE(showsOnlyFrom(*pets[0], folder + c.folder + ".png"));
        EXPECT_EQ(errorsNaming(log, c.folder), std::vector<std::string>());
        EXPECT_EQ(errorsNaming(log, "pet"), std::vector<std::string>());
    }
}

TEST_F(CheeringPetTest, PetAndMonsterOfOneNameEachShowTheirOwnSkeleton) {
    player().setPetHaving(1, true);
    player().appendPetHeart(1, Global::getPetHeartFull(1));
    player().setSelectPet(1);
    LogCapture log;
    ASSERT_NE(playGame({{200, 200, "typeid=5002 pointcount=2 pointx1=400 pointy1=0"}}), nullptr);
    seconds(1);
    const auto pets = armaturesOf(host(), "animation/jingxigui/skeleton.xml", "jingxigui");
    const auto monsters = armaturesOf(host(), "flash/jingxigui/skeleton.xml", "jingxigui");
    ASSERT_EQ(pets.size(), 1u);
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_EQ(pets[0]->getAnimation()->getCurrentMovementID(), "jxgchibang");
    EXPECT_NE(monsters[0]->getAnimation()->getCurrentMovementID(), "jxgchibang");
    EXPECT_TRUE(showsOnlyFrom(*pets[0], "animation/jingxigui/jingxigui.png"));
    EXPECT_TRUE(showsOnlyFrom(*monsters[0], "flash/jingxigui/jingxigui.png"));
    EXPECT_EQ(errorsNaming(log, "jingxigui"), std::vector<std::string>());
}

} // namespace
} // namespace qh
