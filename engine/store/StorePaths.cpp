#include "engine/store/StorePaths.h"

#include "engine/base/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qh {

namespace {

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // Without HOME (a service, a stripped environment) the password entry still knows.
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

} // namespace

std::string StorePaths::dataDirectory() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quarryhook";
    std::string home = homeDirectory();
    if (home.empty()) {
        Log::error("store: no home directory; keeping the profile in the current directory");
        return "quarryhook";
    }
    return home + "/.local/share/quarryhook";
}

std::string StorePaths::profilePath() {
    std::string dir = dataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::error("store: cannot create the data folder %s: %s", dir.c_str(), ec.message().c_str());
    return dir + "/profile.sqlite";
}

} // namespace qh
