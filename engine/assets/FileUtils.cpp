/*
 * Resolves asset names to full paths by trying the search folders in order, and reads whole files
 * as bytes. Results are remembered, misses included, so each change of the root or the folders
 * must empty the cache. Names that come from data files have a stricter check of their own, which
 * looks at the text of the name and not at the disk.
 */
#include "engine/assets/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace qh {

namespace fs = std::filesystem;

FileUtils& FileUtils::shared() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    const char* env = std::getenv("QH_ASSET_ROOT");
    // A variable that is set but empty counts as unset.
    root_ = env && *env ? env : "assets";
    paths_.clear();
    cache_.clear();
}

void FileUtils::setAssetRoot(const std::string& root) {
    root_ = root;
    cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    paths_.push_back(path);
    cache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    paths_ = paths;
    cache_.clear();
}

namespace {
bool hasParentSegment(const std::string& name) {
    // Whole path components are compared, so "a/../b.png" is caught while "a..b.png" passes.
    for (const auto& part : fs::path(name)) {
        if (part == "..") return true;
    }
    return false;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
} // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // A remembered empty path is a hit too: a file created after a failed lookup stays unfound
    // until the cache is emptied.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string found;
    if (hasParentSegment(name)) {
        Log::error("FileUtils: refused asset name \"%s\" (leaves the asset folders)", name.c_str());
    } else if (fs::path(name).is_absolute()) {
        // An absolute name bypasses the root and the search folders; acceptDataName refuses such
        // names when they come from data.
        if (isRegularFile(name)) found = name;
    } else {
        for (const std::string& dir : paths_) {
            // With root "assets" and folder "CH", "a.png" is tried as "assets/CH/a.png"; an
            // absolute folder ignores the root.
            fs::path base = fs::path(dir).is_absolute() ? fs::path(dir) : fs::path(root_) / dir;
            fs::path candidate = base / name;
            if (isRegularFile(candidate)) {
                found = candidate.string();
                break;
            }
        }
    }
    // Refused names are stored as well, so repeated lookups log the refusal once until the cache
    // is next emptied.
    cache_[name] = found;
    return found;
}

bool FileUtils::isAssetName(const std::string& name) {
    return !name.empty() && !fs::path(name).is_absolute() && !hasParentSegment(name);
}

std::string FileUtils::refusal(const std::string& name) {
    return "file \"" + name + "\" leaves the asset folders; not read";
}

bool FileUtils::acceptDataName(const std::string& name, const std::string& namedBy) {
    if (isAssetName(name)) return true;
    Log::error("%s: %s", namedBy.c_str(), refusal(name).c_str());
    return false;
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath) {
    // Binary mode keeps the bytes as they are, with no line-ending translation on Windows.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Log::error("FileUtils: cannot open \"%s\"", fullPath.c_str());
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit of the output stream, not the bad bit of the input, so it
    // yields an empty string rather than nothing.
    if (in.bad()) {
        Log::error("FileUtils: cannot read \"%s\"", fullPath.c_str());
        return std::nullopt;
    }
    return out.str();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        Log::error("FileUtils: file not found \"%s\"", name.c_str());
        return std::nullopt;
    }
    return readFile(path);
}

} // namespace qh
