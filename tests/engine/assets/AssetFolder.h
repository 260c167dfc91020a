// A fresh folder of asset files for one test, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qh {

class AssetFolder {
public:
    AssetFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qh-assets-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~AssetFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::string& path() const { return path_; }
    /// Writes the file (and the folders on its way) and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path file = std::filesystem::path(path_) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::string path_;
};

} // namespace qh
