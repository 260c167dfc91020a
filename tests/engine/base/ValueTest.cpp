/*
 * Checks that Value converts between its types without failing: what can't be converted gives the
 * caller's fallback, and a lookup that finds nothing gives a none value.
 */
#include <gtest/gtest.h>

#include "engine/base/Value.h"

namespace qh {
namespace {

// The fallback of -1 shows where a conversion was refused. 2.5 is cut to 2, while 1e300 doesn't
// fit an int and falls back, though it stays valid as a double. The text "true" is a bool but not
// a number.
TEST(ValueTest, LenientConversions) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    } cases[] = {
        {Value(7), 7, 7.0, true, "7"},
        {Value(2.5), 2, 2.5, true, "2.5"},
        {Value("12"), 12, 12.0, true, "12"},
        {Value("true"), -1, -1.0, true, "true"},
        {Value("abc"), -1, -1.0, false, "abc"},
        {Value(false), 0, 0.0, false, "false"},
        {Value(1e300), -1, 1e300, true, "1e+300"},
        {Value(), -1, -1.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(-1), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(-1), c.asDouble);
        EXPECT_EQ(c.value.asBool(false), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, MapLookupOfMissingKeyIsNone) {
    Value v(ValueMap{{"ID", Value(8)}, {"list", Value(ValueVector{Value(1), Value("x")})}});
    EXPECT_EQ(v["ID"].asInt(), 8);
    EXPECT_TRUE(v["missing"].isNone());
    EXPECT_EQ(v["list"].asVector().size(), 2u);
    // Indexing something that isn't a map also gives none, so chained lookups need no type check
    // at each step.
    EXPECT_TRUE(Value(3)["ID"].isNone());
}

} // namespace
} // namespace qh
