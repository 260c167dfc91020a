// Where the benchmarks find the game's asset files: $QH_ASSET_ROOT when it is
// set, else the source tree's assets folder, so a benchmark times the real
// files from whatever folder it is started in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qh {

class BenchAssets {
public:
    /// The folder holding "CH", "EN" and "common".
    static std::string root();
    /// Paths relative to the root of every file with this extension (".lyti") below it, sorted.
    static std::vector<std::string> find(const std::string& extension);
    /// The whole text of a file relative to the root, or nothing when it cannot be read.
    static std::optional<std::string> read(const std::string& relativePath);
    /// The error a benchmark reports when it finds nothing to time.
    static std::string missing(const std::string& what);
};

} // namespace qh
