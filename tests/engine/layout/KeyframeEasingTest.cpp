/*
 * Checks the easing curves that keyframes can name: their exact end values, sample points of their
 * shape, and how names and default rates are looked up. The names under test come from the class's
 * own list, so a new curve is covered by the end-point test as soon as it is listed.
 */
#include "engine/layout/KeyframeEasing.h"

#include <sstream>

#include <gtest/gtest.h>

namespace qh {
namespace {

std::vector<std::string> allNames() {
    std::vector<std::string> names;
    // The list is text separated by commas; std::ws eats the blanks in front of a name, which
    // would otherwise become part of it.
    std::stringstream list(KeyframeEasing::knownNames());
    for (std::string name; std::getline(list >> std::ws, name, ',');) names.push_back(name);
    return names;
}

TEST(KeyframeEasingTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    std::vector<std::string> names = allNames();
    // Guards the splitting too: an empty or misread list would let the loop pass without testing
    // anything.
    EXPECT_EQ(names.size(), 20u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto easing = KeyframeEasing::fromName(name);
        ASSERT_TRUE(easing);
        // Compared exactly, since a keyframe's value has to land without a rounding rest. Times
        // outside 0 to 1 are clamped to the ends.
        EXPECT_EQ(easing->apply(0), 0.0f);
        EXPECT_EQ(easing->apply(1), 1.0f);
        EXPECT_EQ(easing->apply(-3), 0.0f);
        EXPECT_EQ(easing->apply(7), 1.0f);
        // Continuous near both ends (no jump but the instant one's at 1).
        if (name != "instant") {
            EXPECT_NEAR(easing->apply(1e-4f), 0, 0.01) << "start";
            EXPECT_NEAR(easing->apply(1 - 1e-4f), 1, 0.01) << "end";
        }
    }
}

TEST(KeyframeEasingTest, CurvesHaveTheirShape) {
    // A rate of 0 selects the default. "in" raises t to the rate: 0.5 gives 0.25 by default and
    // 0.125 with rate 3. "inOut" at 0.25 is half of 0.5 squared, 0.125.
    struct Case {
        const char* name;
        float rate;
        float t;
        float expected;
    } cases[] = {
        {"linear", 0, 0.3f, 0.3f},       {"instant", 0, 0.99f, 0},         {"in", 0, 0.5f, 0.25f},
        {"in", 3, 0.5f, 0.125f},         {"out", 0, 0.5f, 0.75f},          {"inOut", 0, 0.25f, 0.125f},
        {"inOut", 0, 0.75f, 0.875f},     {"sineIn", 0, 0.5f, 0.29289f},    {"sineOut", 0, 0.5f, 0.70711f},
        {"sineInOut", 0, 0.5f, 0.5f},    {"backIn", 0, 0.5f, -0.0877f},    {"backOut", 0, 0.5f, 1.0877f},
        {"bounceOut", 0, 0.5f, 0.7656f}, {"bounceIn", 0, 0.5f, 0.2344f},   {"expoIn", 0, 0.5f, 0.0303f},
        {"expoInOut", 0, 0.5f, 0.5f},    {"elasticOut", 0, 0.5f, 1.0156f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto easing = KeyframeEasing::fromName(c.name, c.rate);
        ASSERT_TRUE(easing);
        EXPECT_NEAR(easing->apply(c.t), c.expected, 1e-3);
    }
}

TEST(KeyframeEasingTest, UnknownNamesAndDefaultRates) {
    EXPECT_FALSE(KeyframeEasing::fromName("easeIn"));
    EXPECT_FALSE(KeyframeEasing::fromName(""));
    EXPECT_FLOAT_EQ(KeyframeEasing::fromName("in")->rate(), KeyframeEasing::kDefaultRate);
    // For the elastic curves the rate is a period, with a default of its own.
    EXPECT_FLOAT_EQ(KeyframeEasing::fromName("elasticOut")->rate(), KeyframeEasing::kDefaultPeriod);
    EXPECT_FLOAT_EQ(KeyframeEasing::fromName("out", 4)->rate(), 4);
}

} // namespace
} // namespace qh
