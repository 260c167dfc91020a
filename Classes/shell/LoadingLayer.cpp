/*
 * Loops an animation while the next screen is added behind it, and decides when that screen may
 * take over. Timeline callbacks and pass ends add queued screens and move a pass counter; the
 * hand-over needs a positive counter, as many reports as queued screens, and no pictures left to
 * decode. A timer bypasses all three conditions. Whichever path comes first sets the report count
 * to -1, which blocks the others.
 */
#include "Classes/shell/LoadingLayer.h"

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/assets/PicturePreloader.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace qh {

namespace {
constexpr int kQueueCapacity = 10;
constexpr const char* kSequence = "loading";
// The two scheduled tasks are named so that handOver can cancel each of them.
constexpr const char* kTimeoutKey = "LoadingLayer.timeout";
constexpr const char* kPicturesKey = "LoadingLayer.pictures";
} // namespace

// The hand-over waits for callback 1 or 2 of the first pass, with equal chance.
LoadingLayer::LoadingLayer() : passCounter_(0 - (Random::shared().next() % 2 + 1)) {}

LoadingLayer::~LoadingLayer() { Log::debug("LoadingLayer: ~LoadingLayer"); }

std::string LoadingLayer::tipPicture(int tipId) {
    if (tipId < 1 || tipId > kTipCount) {
        Log::error("LoadingLayer::tipPicture  tipId = %d  not 1..%d", tipId, kTipCount);
        return {};
    }
    return asset::numbered(asset::pictures<"load/ing%d.png", 1, kTipCount>(), tipId);
}

void LoadingLayer::onEnterTransitionDidFinish() {
    Log::debug("LoadingLayer: onEnterTransitionDidFinish");
    ScreenLayer::onEnterTransitionDidFinish();
}

// An unknown callback name yields an empty function.
std::function<void()> LoadingLayer::resolveCallback(const std::string& name) {
    if (name == "calFinish1") return [this] { calFinish1(); };
    if (name == "calFinish2") return [this] { calFinish2(); };
    if (name == "calFinish3") return [this] { calFinish3(); };
    if (name == "calFinish4") return [this] { calFinish4(); };
    return {};
}

void LoadingLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    // The remainder runs from 0 to 14, so adding 1 gives a tip id that tipPicture accepts.
    tipId_ = Random::shared().next() % kTipCount + 1;
    if (Node* holder = getChildByTag(kTipHolderTag)) {
        holder->addChild(Sprite::create(tipPicture(tipId_)));
    } else {
        Log::error("LoadingLayer::setAnimationManager  the layout has no node with tag %d for the tip picture",
                   kTipHolderTag);
    }
    if (manager && manager->hasSequence(kSequence)) {
        manager->runAnimationsForSequenceNamed(kSequence);
    } else {
        Log::error("LoadingLayer: loading.lyti has no \"%s\" timeline; handing over after %.0f s", kSequence,
                   kHandOverTimeout);
    }
    // Started even when the timeline runs, because a queued screen that never reports would also
    // hold up the hand-over.
    scheduleOnce([this](float) { handOverAfterTimeout(); }, kHandOverTimeout, kTimeoutKey);
    // The next screen is built behind this one: its pictures decode over these frames, from the one
    // after the frame that built it.
    setUpFrame_ = Director::getInstance().getTotalFrames();
    schedule([this](float) { preparePictures(); }, kPicturesKey);
}

void LoadingLayer::addLoadingLayer(int, Layer* screen) {
    if (!screen) {
        Log::error("LoadingLayer::addLoadingLayer  no screen to queue");
        return;
    }
    // Room for ten screens is set aside at the first call; the queue can still grow past that.
    if (queue_.capacity() < kQueueCapacity) queue_.reserve(kQueueCapacity);
    queue_.emplace_back(screen);
}

// The screen is held weakly here; the counted reference that keeps it alive is the one in queue_.
void LoadingLayer::setNextLayer(int type, Layer* screen) {
    nextLayerType_ = type;
    nextLayer_ = screen;
}

// Only counts. The total is compared with the queue at the next callback, the next end of a pass,
// or when the awaited pictures are done.
void LoadingLayer::appendFinishLayerNum(int n) {
    if (finishLayerNum_ < 0) return; // handed over: late reports change nothing
    finishLayerNum_ += n;
}

// The queued screen is added before the check, so a report it makes while being added already
// counts.
void LoadingLayer::calFinish(int n) {
    ++callbacksThisPass_;
    addNextQueued();
    // Arms the hand-over when the awaited callback comes. With the counter at -2, calFinish1
    // changes nothing and calFinish2 sets it to 1; once positive, it can match no callback.
    if (passCounter_ == -n) passCounter_ = 1;
    checkHandOver();
}

void LoadingLayer::addNextQueued() {
    if (addIndex_ >= queue_.size()) return;
    // The index moves on before the screen is added, so a nested call cannot add the same screen
    // again.
    Layer* screen = queue_[addIndex_++].get();
    ScreenNavigator::addLayerToRunningScene(screen);
    screen->setLocalZOrder(-1);
}

void LoadingLayer::doAnimationCompleted() {
    if (!animationManager_ || animationManager_->getLastCompletedSequenceName() != kSequence) return;
    // Must run before the counter is raised below, since the report reads the awaited callback's
    // number from it.
    if (passes_++ == 0) reportFirstPass();
    animationManager_->runAnimationsForSequenceNamed(kSequence);
    // Without the callbacks that add them, the waiting screens come in at the end of the pass.
    while (addIndex_ < queue_.size()) addNextQueued();
    callbacksThisPass_ = 0;
    // Arms the hand-over without callbacks too: from -1 the ends of passes give 0 and then 1, so
    // the second end arms it; from -2 it takes a third.
    ++passCounter_;
    checkHandOver();
}

void LoadingLayer::reportFirstPass() const {
    if (passCounter_ > 0) return;
    Log::error("LoadingLayer: the first pass of \"%s\" in loading.lyti did not call \"calFinish%d\"%s; handing over "
               "at a later end of the pass",
               kSequence, -passCounter_, callbacksThisPass_ == 0 ? " nor any other callback" : "");
}

void LoadingLayer::preparePictures() {
    if (Director::getInstance().getTotalFrames() == setUpFrame_) return;
    PicturePreloader::prepareWithin(PicturePreloader::kFramePixelBudget);
    // Retries only a hand-over that was put off for pictures; otherwise the callbacks and pass
    // ends do the checking.
    if (waitingForPictures_ && !PicturePreloader::hasPending()) checkHandOver();
}

void LoadingLayer::checkHandOver() {
    // An empty queue matches zero reports, so the counter alone decides then. After the hand-over
    // the count is -1, which equals no queue size.
    if (passCounter_ <= 0 || finishLayerNum_ != static_cast<int>(queue_.size())) return;
    // The next screen shows with its pictures ready, not decoding them all in its first frame.
    waitingForPictures_ = PicturePreloader::hasPending();
    if (waitingForPictures_) return;
    handOver();
}

// Adds the screens still waiting before handing over, so the next screen is in the scene even if
// no callback ever came.
void LoadingLayer::handOverAfterTimeout() {
    if (finishLayerNum_ < 0) return;
    Log::error("LoadingLayer: no hand-over after %.0f s (pass counter %d, %d of %zu queued screens reported); "
               "handing over to ScreenType %d now",
               kHandOverTimeout, passCounter_, finishLayerNum_, queue_.size(), nextLayerType_);
    while (addIndex_ < queue_.size()) addNextQueued();
    handOver();
}

void LoadingLayer::handOver() {
    // Marked first: the hand-over removes this screen, and nothing may hand over twice.
    finishLayerNum_ = -1;
    unschedule(kTimeoutKey);
    unschedule(kPicturesKey);
    Log::debug("LoadingLayer: hand-over to ScreenType %d", nextLayerType_);
    RefPtr<LoadingLayer> self(this); // alive to the end of its own removal
    ScreenNavigator* navigator = ScreenNavigator::get();
    // Without a navigator the next screen is not started, but this one is still removed.
    if (!navigator) {
        Log::error("LoadingLayer: no screen navigator is registered; ScreenType %d not started", nextLayerType_);
        ScreenNavigator::removeLayerToRunningScene(this);
        return;
    }
    navigator->removeLayerToRunningSceneAndSetNextLayer(this, nextLayerType_, nextLayer_.get());
}

} // namespace qh
