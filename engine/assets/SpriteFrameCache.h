// Sprite frames by name, filled from sprite-sheet plists. A frame keeps its
// texture alive; a purge frees only frames nothing else holds.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace qh {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    ~SpriteFrameCache();

    /// Loads every frame of a sheet plist (its texture named in the plist, or the plist's
    /// name with ".png"); false with a log line when the sheet cannot be read. Loading a sheet
    /// a second time does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame, or null.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    void removeSpriteFrameByName(const std::string& name);
    /// Frees the frames nothing but the cache uses.
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    /// Looks a name up as it stands, with no string made for it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, SpriteFrame*, NameHash, std::equal_to<>> frames_;
    std::unordered_set<std::string> loadedSheets_;
};

} // namespace qh
