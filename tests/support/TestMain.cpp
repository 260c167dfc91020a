// Test entry: log lines stay quiet unless QH_TEST_LOG is set, so failures read cleanly.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qh::Log::setEcho(std::getenv("QH_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
