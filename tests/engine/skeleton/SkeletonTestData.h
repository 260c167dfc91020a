// Where the skeleton tests find tests/data/skeleton.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/skeleton/ArmatureDataManager.h"

namespace qh::test {

// QH_TEST_DATA gives the data root when it is set and not empty. Otherwise tests/data is resolved
// against the working directory, so the run must start from the folder that holds it.
inline std::string skeletonData(const std::string& name) {
    const char* root = std::getenv("QH_TEST_DATA");
    std::string base = root && *root ? root : std::filesystem::absolute("tests/data").string();
    return base + "/skeleton/" + name;
}

} // namespace qh::test
