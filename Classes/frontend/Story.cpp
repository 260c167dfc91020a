#include "Classes/frontend/Story.h"

#include <new>

#include "Classes/shell/LoadingLayer.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"

namespace qh {

Story* Story::create() {
    auto* layer = new (std::nothrow) Story();
    if (layer) layer->autorelease();
    return layer;
}

Story::~Story() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    Log::debug("Story::~Story");
}

std::string Story::sequenceOfEpisode(int storyId) {
    if (storyId == -999) return "cartoon1";
    if (storyId >= 1 && storyId <= 5) return "cartoon" + std::to_string(storyId + 1);
    if (storyId == 999) return "cartoon7";
    return {};
}

bool Story::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    bindMember(object, animationManager_, name);
    return true;
}

void Story::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (LoadingLayer* loading = loadingLayer_.get()) loading->appendFinishLayerNum(1);
    else startSelf();
}

void Story::setId(int storyId) {
    storyId_ = storyId;
    setTouchEnabled(true);
}

void Story::setLoadingLayer(LoadingLayer* loading) { loadingLayer_ = loading; }

void Story::setAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

void Story::setNextLayer(int type, Layer* layer) {
    nextLayerType_ = type;
    nextLayer_ = layer;
}

void Story::startSelf() {
    setVisible(true);
    std::string sequence = sequenceOfEpisode(storyId_);
    if (sequence.empty()) {
        Log::error("Story::startSelf  storyId = %d  is no episode", storyId_);
        return;
    }
    if (animationManager_) animationManager_->runAnimationsForSequenceNamed(sequence);
}

} // namespace qh
