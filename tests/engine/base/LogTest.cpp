/*
 * Checks the capture helpers other tests rely on: LogCapture keeps lines of every level used here
 * but counts errors apart, and AssertCapture turns a failed assertion into a count.
 */
#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace qh {
namespace {

TEST(LogTest, CaptureSeesLevelsAndFormatting) {
    LogCapture capture;
    Log::debug("Player setGate %d", 3);
    Log::error("layout %s: bad", "shop.lyti");
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.countErrors("layout shop.lyti: bad"), 1);
    EXPECT_EQ(capture.countErrors("Player"), 0);
    EXPECT_TRUE(capture.contains("setGate 3"));
}

TEST(LogTest, AssertCaptureRecordsAndReturns) {
    AssertCapture asserts;
    LogCapture capture;
    // Under the capture a failed assertion returns, so the checks below are reached.
    QH_ASSERT(1 + 1 == 3, "arithmetic");
    EXPECT_EQ(asserts.failures(), 1);
    EXPECT_TRUE(capture.contains("arithmetic"));
}

} // namespace
} // namespace qh
