/*
 * Pins which texts the base64 decoder accepts and which it refuses, through two tables of inputs.
 */
#include "engine/tilemap/Base64.h"

#include <gtest/gtest.h>

namespace qh {
namespace {

TEST(Base64Test, DecodesPaddedGroupsAndSkipsWhitespace) {
    struct Case {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {" T W\n\tF u\r\n", "Man"},
        {"TWFuTWFu", "ManMan"},
        {"TW\nE=", "Ma"},
        {"TWE", "Ma"},
        {"TQ", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        ASSERT_TRUE(Base64::decode(c.text, out));
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(Base64Test, RefusesStrayCharactersAndBadPadding) {
    // A last group of one character holds 6 bits, less than a byte, so "T" and "TWFuT" fail,
    // whereas "TQ" with 12 bits gives one byte.
    for (const char* text : {"T", "TWFuT", "T===", "TW=u", "=TWF", "TWFu!", "TWFu=", "TW==TWFu", "TWE=="}) {
        SCOPED_TRACE(text);
        std::string out;
        EXPECT_FALSE(Base64::decode(text, out));
    }
}

} // namespace
} // namespace qh
