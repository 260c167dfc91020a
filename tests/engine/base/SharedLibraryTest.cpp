// A library opened at its first use: found functions are the library's own, and a missing
// library or function is said once, naming its user, and leaves the caller able to go on without.
#include "engine/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

#include <cstdlib>
#include <cstring>

namespace qh {
namespace {

TEST(SharedLibraryTest, FindsTheLibrarysFunctionsAndSaysOnceWhatIsMissing) {
    LogCapture logs;
    SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.open("test"));
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc.find(length, "strlen"));
    EXPECT_EQ(length("four"), 4u);
    int (*none)(int) = [](int x) { return x; };
    EXPECT_FALSE(libc.find(none, "qh_no_such_function"));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(logs.countErrors("test: libc.so.6 has no function qh_no_such_function"), 1);

    SharedLibrary missing("libqh-no-such-library.so.1");
    for (int call = 0; call < 2; ++call) EXPECT_FALSE(missing.open("sound"));
    EXPECT_FALSE(missing.find(length, "strlen"));
    EXPECT_EQ(length, nullptr);
    EXPECT_EQ(logs.countErrors("sound: cannot load libqh-no-such-library.so.1"), 1);
    EXPECT_EQ(logs.errors().size(), 2u);
}

} // namespace
} // namespace qh
