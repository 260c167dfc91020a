/*
 * Applies the rules fixed at construction: whether a screen hides on entry, and whether it then
 * reports to its loading screen or starts itself. A screen change builds a loading screen and the
 * next screen, queues the second in the first and replaces the running scene. While an overlay is
 * up, the screen beneath blocks its input and shows one dim layer that it keeps for reuse.
 */
#include "Classes/shell/ScreenLayer.h"

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ScreenNavigator.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

LayerColor* ScreenLayer::createDimLayer() { return LayerColor::create(Color4B{0, 0, 0, 200}); }

ScreenLayer::ScreenLayer() : ScreenLayer(Rules{}) {}

ScreenLayer::ScreenLayer(Rules rules) : rules_(rules), blocked_(rules.builtBlocked) {}

// The completion handler holds a bare this, and the manager may have other holders that outlive
// the screen, so the handler must be cleared here.
ScreenLayer::~ScreenLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
}

void ScreenLayer::releaseLoadedArt() {
    ArmatureDataManager::shared().removeAll();
    TextureCache::shared().removeAllTextures();
    SpriteFrameCache::shared().removeAllSpriteFrames();
}

bool ScreenLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    // A wrong member is reported under the screen's class, which names the layout at fault.
    bindMember(object, animationManager_, name, className());
    return true;
}

void ScreenLayer::onEnter() {
    Layer::onEnter();
    // A screen that was already started stays visible when it enters a scene again.
    if (started_) return;
    if (rules_.hide == HideRule::UntilStarted || (rules_.hide == HideRule::UntilStartedBehindLoading && loadingLayer_))
        setVisible(false);
}

void ScreenLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    switch (rules_.enter) {
    case EnterRule::Nothing: break;
    case EnterRule::ReportOrStart:
        if (!reportToLoadingLayer()) startSelf();
        break;
    case EnterRule::Report:
        if (!reportToLoadingLayer())
            Log::error("%s::onEnterTransitionDidFinish  no loading screen to report to", className());
        break;
    case EnterRule::ReportIfAny: reportToLoadingLayer(); break;
    }
}

void ScreenLayer::setLoadingLayer(LoadingLayer* loading) {
    loadingLayer_ = loading;
    if (!loading && rules_.showWithoutLoading) setVisible(true);
}

LoadingLayer* ScreenLayer::getLoadingLayer() const { return loadingLayer_.get(); }

bool ScreenLayer::changeScreenThroughLoading(int type, const std::function<Layer*(LoadingLayer*)>& build) {
    ScreenNavigator* navigator = ScreenNavigator::get();
    LoadingLayer* loading = navigator ? navigator->getLoadingLayer() : nullptr;
    Layer* next = loading ? build(loading) : nullptr;
    // Neither the queue nor the running scene is touched until both screens exist. The next screen
    // is queued before the scene is replaced, so the loading screen already has its hand-over set
    // when it enters.
    if (!next) return false;
    loading->addLoadingLayer(0, next);
    loading->setNextLayer(type, next);
    ScreenNavigator::replaceScene(loading);
    return true;
}

bool ScreenLayer::changeScreenThroughLoading(int type) {
    ScreenNavigator* navigator = ScreenNavigator::get();
    return navigator && changeScreenThroughLoading(type, [navigator, type](LoadingLayer* loading) -> Layer* {
               return navigator->buildScreen(type, loading);
           });
}

void ScreenLayer::keepAnimationManager(AnimationManager* manager) {
    // This clears the handler even when the same manager is passed again, so
    // keepAnimationManagerAndListen sets its handler after this call.
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
}

void ScreenLayer::keepAnimationManagerAndListen(AnimationManager* manager) {
    keepAnimationManager(manager);
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

bool ScreenLayer::reportToLoadingLayer() {
    LoadingLayer* loading = loadingLayer_.get();
    if (!loading) return false;
    loading->appendFinishLayerNum(1);
    return true;
}

void ScreenLayer::showAsStarted() {
    started_ = true;
    setVisible(true);
}

// The dim layer is made on first use and held by reference, so it survives removal from the scene
// and serves again. The parent tests let a repeated call pass without adding or removing it twice,
// and the input flag changes even when there is no dim layer.
void ScreenLayer::dimAndBlock(bool dim) {
    if (dim) {
        if (!dimLayer_) dimLayer_ = createDimLayer();
        if (dimLayer_ && !dimLayer_->getParent()) ScreenNavigator::addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        ScreenNavigator::removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

LayerColor* ScreenLayer::addHiddenDimNode() {
    LayerColor* dim = createDimLayer();
    dim->setVisible(false);
    addChild(dim, 100);
    return dim;
}

// Looks up each tag among the children of the node found before it: {3, 7} hides child 7 of child
// 3. A missing step hides nothing; an empty list hides the screen itself.
void ScreenLayer::hideNodeByTags(std::initializer_list<int> tags) {
    Node* node = this;
    for (int tag : tags) {
        node = node->getChildByTag(tag);
        if (!node) return;
    }
    node->setVisible(false);
}

} // namespace qh
