// Test entry: the environment every test expects (quiet SDL drivers, the asset
// and fixture folders), and log lines kept quiet unless QH_TEST_LOG is set.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    // Defaults only: a value set by whoever runs the test wins.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QH_ASSET_ROOT", QH_TEST_ASSET_ROOT, 0);
    setenv("QH_TEST_DATA", QH_TEST_DATA_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    qh::Log::setEcho(std::getenv("QH_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
