// A fresh folder of asset files for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDirectory.h"

namespace qh {

class AssetFolder {
public:
    const std::string& path() const { return dir_.path(); }
    /// Writes the file (and the folders on its way) and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path file = std::filesystem::path(path()) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    TempDirectory dir_{"qh-assets"};
};

} // namespace qh
