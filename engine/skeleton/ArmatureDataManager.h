// The registry of loaded skeleton files. Data is kept per file path, because
// different files use the same armature names; look-ups take the file and the name.
#pragma once

#include "engine/skeleton/ArmatureData.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qh {

class ArmatureDataManager {
public:
    /// The registry the engine uses.
    static ArmatureDataManager& shared();

    /// Reads a skeleton file (found through the search paths, or a full path) and the sprite sheet
    /// it names, beside it. True when the file is registered (bad parts skipped with error lines);
    /// false with an error line when it is missing or unusable. A registered file is not read again.
    bool addArmatureFile(const std::string& path);
    /// True once a file is registered under exactly this path.
    bool hasArmatureFile(const std::string& path) const { return files_.count(path) > 0; }
    /// The armature of that name in that file, or null.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& path, const std::string& name) const;
    /// Forgets a file; armatures built from it keep their data.
    void removeArmatureFile(const std::string& path) { files_.erase(path); }
    /// Forgets every file.
    void removeAll() { files_.clear(); }

private:
    std::unordered_map<std::string, std::vector<std::shared_ptr<const ArmatureData>>> files_;
};

} // namespace qh
