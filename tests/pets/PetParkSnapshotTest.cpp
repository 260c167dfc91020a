// Pictures of the pet park, written to $QH_SNAPSHOT_DIR (or the test's temporary
// folder) for a look: an egg, a young pet and a grown cheering pet side by side,
// first with the young pet selected and its care row open, then with the
// cheering pet selected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pets/PetParkFixture.h"

namespace qh {
namespace {

class PetParkSnapshotTest : public PetParkTest {
protected:
    void snapshot(const std::string& name) {
        const char* dir = std::getenv("QH_SNAPSHOT_DIR");
        const std::string path = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + name + ".png";
        ASSERT_TRUE(host().snapshot(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
};

TEST_F(PetParkSnapshotTest, AnEggAYoungPetAndAGrownCheeringPet) {
    ownGrownPet(1);
    Player::getInstance()->setSelectPet(1);
    ownPet(3, 12);
    setProp(7, 23);
    setProp(8, 105);
    PetParkLayer* park = enterPark();
    care(park, kLingGanDaWang);
    host().step(30);
    snapshot("petpark_young_selected");
    tapPet(park, kJingXiGui);
    host().step(30);
    snapshot("petpark_cheering_selected");
    EXPECT_TRUE(pet(park, kJingXiGui)->getIsCheer());
    EXPECT_EQ(pet(park, kYuMianGongZhu)->getLifeStatus(), Pet::kEgg);
}

} // namespace
} // namespace qh
