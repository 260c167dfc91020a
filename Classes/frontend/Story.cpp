#include "Classes/frontend/Story.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

Story::Story() : ScreenLayer({.enter = EnterRule::ReportOrStart}) {}

Story::~Story() { Log::debug("Story::~Story"); }

std::string Story::sequenceOfEpisode(int storyId) {
    if (storyId == -999) return "cartoon1";
    if (storyId >= 1 && storyId <= 5) return "cartoon" + std::to_string(storyId + 1);
    if (storyId == 999) return "cartoon7";
    return {};
}

void Story::setId(int storyId) {
    storyId_ = storyId;
    setTouchEnabled(true);
}

void Story::startSelf() {
    showAsStarted();
    std::string sequence = sequenceOfEpisode(storyId_);
    if (sequence.empty()) {
        Log::error("Story::startSelf  storyId = %d  is no episode", storyId_);
        return;
    }
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(sequence);
}

} // namespace qh
