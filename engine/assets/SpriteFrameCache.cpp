#include "engine/assets/SpriteFrameCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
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
    frame->retain();
    frame->setName(name);
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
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

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (loadedSheets_.count(plist)) return true;
    Log::error("SpriteFrameCache: cannot read sheet \"%s\" (sheet reading not available)", plist.c_str());
    return false;
}

} // namespace qh
