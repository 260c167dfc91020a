/*
 * Holds a row of sprites and shows them one after another each time advance is called. build fills
 * the row and rewind restarts it with the first picture shown. frameIndex_ stays inside the row
 * because advance wraps it to 0 at the end.
 */
#include "Classes/hook/FrameRow.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Sprite.h"

namespace qh {

std::vector<std::string> FrameRow::numberedFiles(const char* pattern, int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        char name[128];
        // Numbers start at 1 while frame indexes start at 0, so index 3 is file 4. A name longer
        // than 127 characters is cut.
        std::snprintf(name, sizeof name, pattern, i);
        files.emplace_back(name);
    }
    return files;
}

void FrameRow::build(Node& owner, const std::vector<std::string>& files, std::initializer_list<int> shown) {
    for (size_t i = 0; i < files.size(); ++i) {
        Sprite* frame = Sprite::create(files[i]);
        if (!frame) continue;
        frame->setPosition(0, 0);
        // The listed indexes count the given files, including those that could not be loaded.
        frame->setVisible(std::find(shown.begin(), shown.end(), static_cast<int>(i)) != shown.end());
        owner.addChild(frame);
        frames_.emplace_back(frame);
    }
    frameIndex_ = 0;
}

bool FrameRow::advance() {
    // An empty row ends at once, so a caller waiting for the end does not wait for ever.
    if (frames_.empty()) return true;
    frames_[frameIndex_]->setVisible(false);
    ++frameIndex_;
    if (frameIndex_ >= getFrameCount()) {
        // With four frames the first three calls answer false and the fourth true. Frame 0 stays
        // hidden here, so without a rewind the next call shows frame 1.
        frameIndex_ = 0;
        return true;
    }
    frames_[frameIndex_]->setVisible(true);
    return false;
}

void FrameRow::hideAll() {
    for (const RefPtr<Sprite>& frame : frames_) frame->setVisible(false);
}

void FrameRow::rewind() {
    hideAll();
    frameIndex_ = 0;
    if (!frames_.empty()) frames_.front()->setVisible(true);
}

Sprite* FrameRow::frameAt(int index) const {
    return index >= 0 && index < getFrameCount() ? frames_[index].get() : nullptr;
}

} // namespace qh
