// Where the test fixtures live: $QH_TEST_DATA (set by CTest), else the source tree.
#pragma once

#include <cstdlib>
#include <string>

namespace qh {

inline std::string testDataDir() {
    const char* env = std::getenv("QH_TEST_DATA");
    return env && *env ? env : QH_TEST_DATA_DIR;
}

inline std::string testAssets() { return testDataDir() + "/assets"; }

} // namespace qh
