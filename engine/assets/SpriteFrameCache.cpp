/*
 * Loads sprite sheets into a map of named frames and holds one reference to each entry's frame.
 * addSpriteFramesWithFile reads the plist, gets the picture from TextureCache, reports frames that
 * do not fit it, and stores the frames through addSpriteFrame. The set of loaded sheets makes
 * repeated loads cheap; the two bulk removals empty it, so that a sheet can bring its frames back.
 */
#include "engine/assets/SpriteFrameCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/SpriteSheetData.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrame.h"

namespace qh {

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache c;
    return c;
}

SpriteFrameCache::~SpriteFrameCache() { removeAllSpriteFrames(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released: adding the same frame again under its name would
    // otherwise drop what may be its last reference.
    frame->retain();
    frame->setName(name);
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

// The frame is borrowed; a caller that needs it beyond a removal or replacement must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet whose frames are gone can be loaded again.
    loadedSheets_.clear();
}

void SpriteFrameCache::removeAllSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    loadedSheets_.clear();
}

namespace {
// The picture is looked for beside the plist: "ui/menu.plist" gives "ui/menu.png" when no texture
// is named, and "ui/atlas.png" when the plist names "atlas.png".
std::string sheetTextureName(const std::string& plist, const std::string& textureFile) {
    if (textureFile.empty()) {
        size_t dot = plist.find_last_of('.');
        return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
    size_t slash = plist.find_last_of('/');
    return slash == std::string::npos ? textureFile : plist.substr(0, slash + 1) + textureFile;
}


/// Says once for a sheet that frames lie outside its picture: drawn, they show nothing or a
/// neighbour, and a skeleton built of them turns invisible without a word.
void reportFramesOutside(const std::string& plist, const SpriteSheetData& sheet, const Texture* texture) {
    // A placeholder's size need not be that of the real picture, so measuring frames against it
    // would tell nothing.
    if (!texture || texture->isPlaceholder()) return;
    const Size picture = texture->size();
    int outside = 0;
    std::string first;
    for (const auto& [name, f] : sheet.frames) {
        // A rotated frame lies on its side in the sheet: a rect of 30 x 50 covers 50 x 30 pixels
        // there.
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        // Touching the edge is allowed: on a picture 100 wide, x 90 with width 10 fits and x 91
        // does not.
        if (f.rect.origin.x >= 0 && f.rect.origin.y >= 0 && f.rect.origin.x + w <= picture.width &&
            f.rect.origin.y + h <= picture.height)
            continue;
        if (outside++ == 0) first = name;
    }
    if (outside == 0) return;
    Log::error("sprite sheet %s: %d frame%s (the first \"%s\") lie%s outside its %d x %d px picture \"%s\"",
               plist.c_str(), outside, outside == 1 ? "" : "s", first.c_str(), outside == 1 ? "s" : "",
               int(picture.width), int(picture.height), texture->name().c_str());
}
} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (loadedSheets_.count(plist)) return true;
    std::string path = FileUtils::shared().fullPathForFilename(plist);
    if (path.empty()) {
        Log::error("SpriteFrameCache: missing sheet \"%s\"", plist.c_str());
        return false;
    }
    PlistResult read = PlistReader::readFile(path);
    if (!read.ok) return false;
    std::optional<SpriteSheetData> sheet = SpriteSheetData::fromPlist(read.root, plist);
    if (!sheet) return false;
    // This name comes from the sheet's data, so it is checked before it becomes part of a path.
    if (!sheet->textureFileName.empty() && !FileUtils::acceptDataName(sheet->textureFileName, "sprite sheet " + plist))
        return false;
    Texture* texture = TextureCache::shared().addImage(sheetTextureName(plist, sheet->textureFileName));
    reportFramesOutside(plist, *sheet, texture);
    for (const auto& [name, f] : sheet->frames) {
        addSpriteFrame(SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize), name);
    }
    // Marked only at the end, so that a load that failed earlier is tried afresh at the next call.
    loadedSheets_.insert(plist);
    return true;
}

} // namespace qh
