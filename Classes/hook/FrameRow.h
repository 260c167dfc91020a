// A row of picture frames played by hand: one sprite per picture, children of
// the owner at its origin, one advanced at a time. The owner keeps the clock.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace qh {

class FrameRow {
public:
    /// "pattern" with %d replaced by 1..count.
    static std::vector<std::string> numberedFiles(const char* pattern, int count);

    /// Adds a sprite of each file to the owner; only the frames whose indexes are listed start shown.
    void build(Node& owner, const std::vector<std::string>& files, std::initializer_list<int> shown);
    /// Hides the current frame and moves on; at the end of the row goes back to frame 0, shows
    /// nothing and answers true.
    bool advance();
    /// Hides every frame.
    void hideAll();
    /// Back to frame 0, shown alone.
    void rewind();

    int getFrameIndex() const { return frameIndex_; }
    int getFrameCount() const { return static_cast<int>(frames_.size()); }
    /// The frame's sprite, or null outside the row.
    Sprite* frameAt(int index) const;

private:
    std::vector<RefPtr<Sprite>> frames_;
    int frameIndex_ = 0;
};

} // namespace qh
