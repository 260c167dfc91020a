/*
 * Loads skeleton files once per path and hands out their armatures as shared, constant data.
 * Adding a file finds and reads its text, lets the file reader parse it with a callback that loads
 * the sprite sheet, and registers the result only when all of that worked. Look-ups never load
 * anything.
 */
#include "engine/skeleton/ArmatureDataManager.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/skeleton/ArmatureFileReader.h"

namespace qh {

ArmatureDataManager& ArmatureDataManager::shared() {
    static ArmatureDataManager manager;
    return manager;
}

bool ArmatureDataManager::addArmatureFile(const std::string& path) {
    if (hasArmatureFile(path)) return true;
    std::string full = FileUtils::shared().fullPathForFilename(path);
    if (full.empty()) {
        Log::error("skeleton %s: file not found", path.c_str());
        return false;
    }
    std::optional<std::string> text = FileUtils::readFile(full);
    if (!text) {
        Log::error("skeleton %s: file cannot be read", path.c_str());
        return false;
    }
    // The folder keeps its slash, so the sheet's name can be appended: "a/b.xml" gives "a/", and
    // "b.xml" gives an empty folder.
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    ArmatureFileReader reader(path);
    auto armatures = reader.read(*text, [&folder, &path](const std::string& sheet) {
        // The name check runs first, so a refused name never reaches the cache.
        return FileUtils::acceptDataName(sheet, "skeleton " + path) &&
               SpriteFrameCache::shared().addSpriteFramesWithFile(folder + sheet);
    });
    if (!armatures) return false;
    // The entry is made only after success, so a failed file can be tried again.
    auto& entry = files_[path];
    for (ArmatureData& a : *armatures) entry.push_back(std::make_shared<const ArmatureData>(std::move(a)));
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& path,
                                                                         const std::string& name) const {
    auto it = files_.find(path);
    if (it == files_.end()) return nullptr;
    for (const auto& a : it->second) {
        if (a->name == name) return a;
    }
    return nullptr;
}

} // namespace qh
