#include "engine/assets/AssetCatalogue.h"

#include <json/json.h>

#include <filesystem>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace qh {

AssetCatalogue& AssetCatalogue::shared() {
    static AssetCatalogue c;
    return c;
}

void AssetCatalogue::clear() {
    sizes_.clear();
    loaded_ = false;
}

void AssetCatalogue::load() {
    if (loaded_) return;
    loaded_ = true;
    // Every search path may hold a catalogue; an earlier path (the language folder) wins a row.
    const FileUtils& files = FileUtils::shared();
    for (const std::string& dir : files.getSearchPaths()) {
        std::filesystem::path base = std::filesystem::path(dir).is_absolute()
                                         ? std::filesystem::path(dir)
                                         : std::filesystem::path(files.getAssetRoot()) / dir;
        std::error_code ec;
        std::filesystem::path path = base / "catalogue.json";
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (auto text = FileUtils::readFile(path.string())) parse(*text, path.string());
    }
}

bool AssetCatalogue::parse(const std::string& text, const std::string& source) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        Log::error("AssetCatalogue %s: malformed JSON: %s", source.c_str(), errors.c_str());
        return false;
    }
    const Json::Value& pictures = root["pictures"];
    if (!pictures.isObject()) {
        Log::error("AssetCatalogue %s: no \"pictures\" object", source.c_str());
        return false;
    }
    for (const std::string& name : pictures.getMemberNames()) {
        const Json::Value& v = pictures[name];
        if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric() || v[0].asDouble() <= 0 ||
            v[1].asDouble() <= 0 || v[0].asDouble() > 4096 || v[1].asDouble() > 4096) {
            Log::error("AssetCatalogue %s: picture \"%s\": size must be [width, height] in 1..4096", source.c_str(),
                       name.c_str());
            continue;
        }
        sizes_.emplace(name, Size(v[0].asFloat(), v[1].asFloat()));
    }
    return true;
}

std::optional<Size> AssetCatalogue::pictureSize(const std::string& name) {
    load();
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

} // namespace qh
