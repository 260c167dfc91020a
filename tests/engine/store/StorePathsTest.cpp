/*
 * Checks where the engine keeps its profile and that the folder exists once it has been asked for.
 * HOME and XDG_DATA_HOME are pointed into a temporary directory through scoped overrides, and the
 * old environment returns when a scope ends.
 */
#include <gtest/gtest.h>

#include "engine/store/StorePaths.h"
#include "support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace qh {
namespace {

/// Sets (or, with null, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorePathsTest, ProfileLivesInTheUserDataFolder) {
    TempDirectory dir;
    struct Case {
        const char* xdg;
        std::string expected;
    } cases[] = {
        {nullptr, dir.path() + "/home/.local/share/quarryhook"},
        {"relative/ignored", dir.path() + "/home/.local/share/quarryhook"},
        {"", dir.path() + "/home/.local/share/quarryhook"},
        {"XDG", dir.path() + "/xdg/quarryhook"},
    };
    std::string home = dir.path() + "/home";
    std::string xdg = dir.path() + "/xdg";
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "unset");
        // The "XDG" entry is a marker, swapped here for the temporary absolute path; a null passes
        // through and unsets the variable.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg && std::string(c.xdg) == "XDG" ? xdg.c_str() : c.xdg);
        EXPECT_EQ(StorePaths::dataDirectory(), c.expected);
        EXPECT_EQ(StorePaths::profilePath(), c.expected + "/profile.sqlite");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

} // namespace
} // namespace qh
