// Finds asset files through ordered search paths under the asset root: the
// language folder ("CH" or "EN") first, then "common".
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qh {

class FileUtils {
public:
    static FileUtils& shared();

    /// Folder that holds the search-path folders; defaults to $QH_ASSET_ROOT or "assets".
    void setAssetRoot(const std::string& root);
    /// Back to the default root, with no search paths and nothing remembered.
    void reset();
    const std::string& getAssetRoot() const { return root_; }
    /// Appends a folder (relative to the root, or absolute) behind those already present.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return paths_; }

    /// Full path of the first match in search-path order, or "" when there is none.
    /// Names with ".." segments are refused, so lookups stay under the search paths.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    /// Whole file as bytes, or nothing (with a log line) when it cannot be found or read.
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    /// Reads a file by full path; nothing (with a log line) on failure.
    static std::optional<std::string> readFile(const std::string& fullPath);

    /// Whether a file name that a data file gives stays inside the asset folders: relative to
    /// them, with no ".." part. Only code may name a file elsewhere.
    static bool isAssetName(const std::string& name);
    /// The same, logging `<namedBy>: file "<name>" leaves the asset folders; not read` for a name
    /// that does not, so the designer learns which file to mend.
    static bool acceptDataName(const std::string& name, const std::string& namedBy);
    /// The log text of a refused name, for readers that place it in their own lines.
    static std::string refusal(const std::string& name);

private:
    FileUtils();
    std::string root_;
    std::vector<std::string> paths_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

} // namespace qh
