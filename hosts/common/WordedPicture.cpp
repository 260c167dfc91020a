/*
 * Tells whether a picture differs by language by resolving its name to a full path and looking
 * there for a whole folder name, slashes included.
 */
#include "hosts/common/WordedPicture.h"

#include "engine/assets/FileUtils.h"

namespace qh {

namespace {

constexpr const char* kLanguageFolders[] = {"/CH/", "/EN/"};

} // namespace

bool WordedPicture::isWorded(const std::string& picture) {
    const std::string path = FileUtils::shared().fullPathForFilename(picture);
    for (const char* folder : kLanguageFolders)
        if (path.find(folder) != std::string::npos) return true;
    return false;
}

} // namespace qh
