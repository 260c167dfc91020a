/*
 * Looks up the asset folder afresh on each call, then lists or reads files by paths relative to
 * it.
 */
#include "bench/support/BenchAssets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qh {

namespace fs = std::filesystem;

std::string BenchAssets::root() {
    const char* env = std::getenv("QH_ASSET_ROOT");
    // A variable set to an empty string counts as unset.
    return env && *env ? env : QH_BENCH_ASSET_ROOT;
}

std::vector<std::string> BenchAssets::find(const std::string& extension) {
    std::vector<std::string> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(root(), ec), end;
    // An unreadable root gives an empty list, and an error midway ends the walk with the paths
    // found so far.
    for (; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            found.push_back(it->path().lexically_relative(root()).generic_string());
    }
    // Directory iteration order is unspecified.
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> BenchAssets::read(const std::string& relativePath) {
    std::ifstream in(fs::path(root()) / relativePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it yields an empty string, not
    // nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::string BenchAssets::missing(const std::string& what) {
    return "no " + what + " under the asset folder \"" + root() + "\" (set QH_ASSET_ROOT to the game's assets)";
}

} // namespace qh
