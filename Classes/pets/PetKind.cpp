/*
 * Keeps the constant table of the four pet kinds, finds a row by its element, and builds the three
 * resource paths, which all derive from the row's skeleton name.
 */
#include "Classes/pets/PetKind.h"

#include "Classes/shell/AssetNames.h"

namespace qh {

namespace {

// ofElement returns the first row that matches, so an elementId may appear only once; 1, 3, 4 and
// 5 are taken and 2 has no row.
constexpr PetKind kKinds[] = {
    {1,
     "jingxigui",
     asset::picture<"pets/pet_dan3.png">(),
     "jxgnaizui",
     "jxgmaimeng",
     {-5, -22},
     {-10, -15},
     asset::picture<"talk/talk_32.png">(),
     asset::picture<"talk/talk_28.png">()},
    {3,
     "linggandawang",
     asset::picture<"pets/pet_dan4.png">(),
     "lgdwnaizui",
     "lgdwmaimeng",
     {-28, -32},
     {-40, -30},
     asset::picture<"talk/talk_33.png">(),
     asset::picture<"talk/talk_29.png">()},
    {4,
     "yumiangongzhu",
     asset::picture<"pets/pet_dan2.png">(),
     "ymnaizui",
     "ymmaimeng",
     {-18, -28},
     {-25, -30},
     asset::picture<"talk/talk_34.png">(),
     asset::picture<"talk/talk_30.png">()},
    {5,
     "niumowang",
     asset::picture<"pets/pet_dan1.png">(),
     "nmwnaizui",
     "nmwmaimeng",
     {-22, -20},
     {-33, -20},
     asset::picture<"talk/talk_35.png">(),
     asset::picture<"talk/talk_31.png">()},
};

// For the first row and the name "skeleton.xml" this gives "animation/jingxigui/skeleton.xml".
std::string inFolder(const PetKind& kind, const std::string& name) {
    return std::string("animation/") + kind.skeleton + "/" + name;
}

} // namespace

std::string PetKind::skeletonFile() const { return inFolder(*this, "skeleton.xml"); }
std::string PetKind::sheetFile() const { return inFolder(*this, std::string(skeleton) + ".plist"); }
std::string PetKind::pictureFile() const { return inFolder(*this, std::string(skeleton) + ".png"); }

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const PetKind* PetKind::ofElement(int elementId) {
    for (const PetKind& kind : kKinds) {
        if (kind.elementId == elementId) return &kind;
    }
    return nullptr;
}

} // namespace qh
