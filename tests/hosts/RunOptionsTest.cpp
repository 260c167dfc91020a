/*
 * Passes argument lists to the command line parser and checks the options it returns. A good list
 * gives a filled result; a bad one gives an empty result and a message in the error string.
 */
#include <gtest/gtest.h>

#include "hosts/common/RunOptions.h"

namespace qh {
namespace {

// Options that take a frame and a file are split at the colon, so 10:a.png means frame 10 and file
// a.png. Giving --snapshot twice adds to the list instead of replacing the first.
TEST(RunOptionsTest, ReadsEveryOption) {
    std::string error;
    auto o = RunOptions::parse(
        {"--headless", "--frames",    "120",        "--seed",     "42",     "--lang",   "CH",       "--store", "s.db",
         "--snapshot", "10:a.png",    "--snapshot", "20:b.png",   "--dump", "5:t.json", "--input",  "in.txt",  "--log",
         "l.txt",      "--purchases", "decline",    "--autoplay", "--gate", "90",       "--window", "1023x613"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->language, Language::Chinese);
    EXPECT_EQ(o->storePath, "s.db");
    ASSERT_EQ(o->snapshots.size(), 2u);
    EXPECT_EQ(o->snapshots[1].frame, 20);
    EXPECT_EQ(o->snapshots[1].file, "b.png");
    EXPECT_EQ(o->dumps[0].file, "t.json");
    EXPECT_EQ(o->purchases, "decline");
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->gate, 90);
    EXPECT_EQ(o->windowWidth, 1023);
    EXPECT_EQ(o->windowHeight, 613);
    // An empty list is valid and leaves the defaults.
    auto plain = RunOptions::parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->windowWidth, 0) << "fitted to the display unless asked";
}

// The lists pin the limits: a gate of 90 is accepted above, while 0 and 91 are refused here, and
// the seed is too large for 32 bits.
TEST(RunOptionsTest, RejectsBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--seed", "99999999999"},
        {"--lang", "FR"},
        {"--snapshot", "10"},
        {"--snapshot", "x:a.png"},
        {"--snapshot", "10:"},
        {"--purchases", "maybe"},
        {"--gate", "0"},
        {"--gate", "91"},
        {"--gate"},
        {"--window", "1024"},
        {"--window", "1024x"},
        {"--window", "x600"},
        {"--window", "0x600"},
        {"--window", "1024x99999"},
        {"--window", "1024X600"},
        {"--window", "-5x600"},
        {"--bogus"},
    };
    for (const auto& args : bad) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(RunOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace qh
