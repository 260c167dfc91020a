/*
 * Builds a table of picture sizes from JSON catalogues and answers lookups by name. The first
 * lookup triggers the load, which walks the search paths set at that moment and hands each
 * catalogue's text to the parser. Rows already present survive a merge, so the order of reading
 * decides between duplicates. Clearing the table makes the next lookup load again.
 */
#include "engine/assets/AssetCatalogue.h"

#include <json/json.h>

#include <filesystem>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/ThrowGuard.h"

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
    // Set before reading, so a missing or bad catalogue is not tried again at each lookup. Search
    // paths added later are not read until clear() has been called.
    loaded_ = true;
    // Every search path may hold a catalogue; an earlier path (the language folder) wins a row.
    const FileUtils& files = FileUtils::shared();
    for (const std::string& dir : files.getSearchPaths()) {
        std::filesystem::path base = std::filesystem::path(dir).is_absolute()
                                         ? std::filesystem::path(dir)
                                         : std::filesystem::path(files.getAssetRoot()) / dir;
        std::error_code ec;
        std::filesystem::path path = base / "catalogue.json";
        // A folder without a catalogue is normal and skipped without a log line; the error_code
        // form also keeps file system errors from throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (auto text = FileUtils::readFile(path.string())) parse(*text, path.string());
    }
}

namespace {

using Rows = std::unordered_map<std::string, Size>;

bool isPictureSize(const Json::Value& v) {
    // The shape is tested from left to right, so elements are indexed only once the value is known
    // to be an array of two.
    if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric()) return false;
    double w = v[0].asDouble(), h = v[1].asDouble();
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

// The rows of a parsed catalogue; false with a log line when its shape is not a catalogue's.
bool readRows(const Json::Value& root, const std::string& source, Rows& rows) {
    if (!root.isObject() || !root["pictures"].isObject()) {
        Log::error("AssetCatalogue %s: no \"pictures\" object at the root", source.c_str());
        return false;
    }
    const Json::Value& pictures = root["pictures"];
    for (const std::string& name : pictures.getMemberNames()) {
        const Json::Value& v = pictures[name];
        if (!isPictureSize(v)) {
            Log::error("AssetCatalogue %s: picture \"%s\": size must be [width, height] in 1..4096", source.c_str(),
                       name.c_str());
            // A bad row costs only itself; the other rows of the file still count.
            continue;
        }
        rows.emplace(name, Size(v[0].asFloat(), v[1].asFloat()));
    }
    return true;
}

} // namespace

// Merging never overwrites: if "a.png" is already 10 x 10, a later text that gives 20 x 20 leaves
// it so and still returns true.
bool AssetCatalogue::parse(const std::string& text, const std::string& source) {
    Rows rows;
    bool ok = false;
    std::string errors;
    // JsonCpp reports some problems by throwing, such as nesting that is too deep. The guard hands
    // the exception back as text, so it is logged like any other bad input.
    std::optional<std::string> thrown = ThrowGuard::run([&] {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            Log::error("AssetCatalogue %s: malformed JSON: %s", source.c_str(), errors.c_str());
            return;
        }
        ok = readRows(root, source, rows);
    });
    if (thrown) {
        Log::error("AssetCatalogue %s: not read: %s", source.c_str(), thrown->c_str());
        return false;
    }
    // Rows are taken only from a file read to its end, so a failed one counts as empty.
    if (ok) sizes_.merge(rows);
    return ok;
}

std::optional<Size> AssetCatalogue::pictureSize(const std::string& name) {
    // Text given to parse() earlier does not count as loading, so its rows stay and win over those
    // read here.
    load();
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

} // namespace qh
